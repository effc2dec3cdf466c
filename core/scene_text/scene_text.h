#pragma once

// The text form of scene (.sc), object (.ob), texture (.tx) and colour-table (.co) files: a
// YAML 1.2 document (JSON included) with every field of every record under a plain-word key,
// read through libyaml's event parser (texts of the common shape, and most JSON, through
// faster parsers that read them alike: text_tree.h) and written with yaml-cpp's emitter.
// docs/scene-format.md describes it for users.
//
// Lists hold their records in the order the text gives them, so a scene read from text is
// traced in the order its objects are written. (A binary file holds object lists the other
// way round: see ReverseObjectLists for converting.)
//
// A read delivers the whole structure or nothing. The records come from the caller's
// allocator only after the whole text has been checked, so a refused text costs the
// allocator nothing; when the allocator fails, everything obtained so far is released.

#include <string>
#include <string_view>

#include "core/scene/record_list.h"
#include "core/scene/records.h"
#include "core/scene/scene_file.h"

// The reader takes documents whose collections and scalars nest at most 500 deep (a guard
// against running out of stack, kept from the YAML reader the text form began with). In a scene
// each object sits two below the one that holds it, three below the top, and has up to six levels
// of its own (textures, a layer, colours, a stop, a colour, a number), so the text form holds
// objects nested at most (500 - 7) / 2 = 246 levels deep: fewer than the binary form's
// MAX_OBJECT_NESTING. The readers and the writers of the text form hold to that limit for every
// kind of file.
constexpr int YAML_MAX_DEPTH = 500;
constexpr int MAX_TEXT_NESTING = (YAML_MAX_DEPTH - 7) / 2;

enum class SceneTextStatus {
    Ok,
    Refused,   // the text is not a valid file of the kind: see line, column and text
    NoMemory,  // memory ran out: the caller's allocator returned null, or the parser's
};

struct SceneTextError {
    SceneTextStatus status = SceneTextStatus::Ok;
    int line = 0;  // 1-based place of the fault in the text
    int column = 0;
    std::string text;  // what is wrong, e.g. "unknown key 'color'; did you mean 'colour'?"
};

// "file:line:column: text" for a refusal, a sentence naming the file otherwise.
std::string DescribeSceneTextError(const SceneTextError& error, const std::string& fileName);

SCENE* ReadSceneText(RecordAllocator& alloc, std::string_view text, SceneTextError* error);
ED_OBJ* ReadObjectText(RecordAllocator& alloc, std::string_view text, SceneTextError* error);
TEX* ReadTextureListText(RecordAllocator& alloc, std::string_view text, SceneTextError* error);
COL* ReadColourListText(RecordAllocator& alloc, std::string_view text, SceneTextError* error);

// The four kinds of file, as a text tells by its top-level key: "object", "textures" or
// "colours" for an object, texture or colour-table file, anything else for a scene.
enum class SceneFileKind { Scene, Object, TextureList, ColourTable };

// Reads a text of whichever kind it is: the new SCENE, ED_OBJ, first TEX or first COL, with
// its kind in *kind; null with *error set on refusal.
void* ReadAnyText(RecordAllocator& alloc, std::string_view text, SceneFileKind* kind,
                  SceneTextError* error);
// Reads a text of the given kind, as the four typed readers above do; a text of another kind
// is refused.
void* ReadTextOfKind(RecordAllocator& alloc, std::string_view text, SceneFileKind kind,
                     SceneTextError* error);

// YAML in block style with short entries on one line, or JSON (every collection in flow
// style, every word double-quoted).
enum class SceneTextStyle { Yaml, Json };

// The text of a structure, or false for a tree that no reader accepts, in which case *text
// is left alone: TreeTooDeep for objects nested deeper than MAX_TEXT_NESTING.
bool WriteSceneText(const SCENE& scene, SceneTextStyle style, std::string* text,
                    SceneFileStatus* refusal);
bool WriteObjectText(const ED_OBJ& object, SceneTextStyle style, std::string* text,
                     SceneFileStatus* refusal);
bool WriteTextureListText(const TEX* first, SceneTextStyle style, std::string* text,
                          SceneFileStatus* refusal);
bool WriteColourListText(const COL* first, SceneTextStyle style, std::string* text,
                         SceneFileStatus* refusal);
