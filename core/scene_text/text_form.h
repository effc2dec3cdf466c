#pragma once

// Which form a file is in, and reading or writing a file of either form, for the programs:
// lumo, lumo-scene and the workbench's file command.
//
// By name: .yaml, .yml and .json are text; .sc, .ob, .tx and .co are binary. Any other name
// is decided by the content: text starts with a printable character (white space and a
// UTF-8 byte-order mark included); every binary file starts with a pointer slot, whose first
// byte the writers make 0 or 1.

#include <cstdio>
#include <string>

#include "core/scene/record_list.h"
#include "core/scene_text/scene_text.h"

enum class SceneFileForm { Binary, Text };

// True for the names that are text whatever they hold (letters compared without case).
bool IsTextFileName(const std::string& name);

// The form of the open file, by its name or else by its first byte; the file is left at the
// position it had.
SceneFileForm FormOfFile(const std::string& name, std::FILE* file);

// The kind a binary file's name suggests: .ob object, .tx texture, .co colour table, anything
// else a scene (a binary file does not say what it holds).
SceneFileKind KindOfBinaryName(const std::string& name);

// Reads a file of the kind from the open file, in its form: the new record, or null with a
// sentence for the user in *message (for binary files the reader's description of the
// damage, for text files "file:line:column: what is wrong").
void* ReadFileOfKind(RecordAllocator& alloc, std::FILE* file, const std::string& name,
                     SceneFileKind kind, std::string* message);

// The same for a file of any kind: a text tells its kind, a binary file's name suggests it.
void* ReadAnyFile(RecordAllocator& alloc, std::FILE* file, const std::string& name,
                  SceneFileKind* kind, std::string* message);

// Releases what a read of the kind delivered (SCENE, ED_OBJ, first TEX, first COL; null is
// nothing).
void ReleaseRecordOfKind(RecordAllocator& alloc, SceneFileKind kind, void* record);

// The form a file is saved in: text for the text names (JSON for .json), binary otherwise.
struct SaveForm {
    SceneFileForm form;
    SceneTextStyle style;
};
SaveForm SaveFormOfName(const std::string& name);

// Writes the record (SCENE, ED_OBJ, first TEX, first COL) to the open file in the form.
// False with a sentence naming the file when the tree is refused or the writing fails.
bool WriteFileOfKind(std::FILE* file, const std::string& name, SaveForm form, SceneFileKind kind,
                     const void* record, std::string* message);

// Saves the record under the name in the form, replacing a file there only once the new one is
// complete (core/file_io): whatever fails, a file that was there is left byte for byte as it
// was. CannotCreate when the name leads to no file that may be written, with the system's
// reason in *message ("Could not create 'a.sc': No such file or directory."), which a caller
// may say in its own words instead; Failed with a sentence naming the file in *message when the
// tree is refused, a write fails (full disk, quota, I/O error) or the file cannot be replaced
// safely.
enum class SaveResult { Saved, CannotCreate, Failed };
SaveResult SaveFileOfKind(const std::string& name, SaveForm form, SceneFileKind kind,
                          const void* record, std::string* message);
