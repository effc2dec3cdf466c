#pragma once

// The one file command of the workbench: scenes (.sc), objects (.ob), texture lists (.tx) and
// colour tables (.co), loaded and saved through the common file dialogs.
//
// kind & 7 selects what is stored (FILE_SCENE .. FILE_COLORS); FILE_SAVE (8) asks for saving.
// Load dialogs want an existing file; save dialogs ask before an existing file is replaced.
// A file that cannot be opened, or that is short or damaged, is reported in a message box
// naming the file (caption "ERROR", exclamation icon) and nothing else happens: a failed load
// returns null having released every record it read, so the caller's scene, object, texture
// list or colour table stays as it was. A save replaces an existing file only once the new one
// is complete (core/file_io): a failed save (full disk, quota, I/O error, a tree the writer
// refuses, a folder that takes no new file) is reported and leaves the file as it was.

#include <string>

#include "core/scene/record_list.h"
#include "core/scene/records.h"
#include "platform/win16/win16.h"

constexpr int FILE_SCENE = 1;
constexpr int FILE_OBJECT = 2;
constexpr int FILE_TEXTURE = 3;
constexpr int FILE_COLORS = 4;
constexpr int FILE_SAVE = 8;

// hwnd is the calling window (the dialogs have no owner). record: what to save (SCENE, ED_OBJ,
// first TEX, first COL), ignored for loading. Result: the loaded record, owned by the caller
// and in no list; null after a save, on cancel and on any failure. Records come from alloc.
// saved, when given, tells whether a save wrote the whole record (not after a cancel or a
// failure).
// binaryFile, when given, gets the path of a file loaded from the binary form (and is emptied
// otherwise).
void* FileCommand(HWND hwnd, const void* record, int kind, RecordAllocator& alloc,
                  bool* saved = nullptr, std::string* binaryFile = nullptr);
void* FileCommand(HWND hwnd, const void* record, int kind);

// Typed front ends.
SCENE* LoadSceneFile(HWND hwnd, std::string* binaryFile = nullptr);
ED_OBJ* LoadObjectFile(HWND hwnd);
TEX* LoadTextureFile(HWND hwnd);
COL* LoadColourFile(HWND hwnd);
// True when the chosen file holds the scene (not after a cancel or a failure).
bool SaveSceneFile(HWND hwnd, const SCENE* scene);
void SaveObjectFile(HWND hwnd, const ED_OBJ* object);
void SaveTextureFile(HWND hwnd, const TEX* first);  // first and every layer after it
void SaveColourFile(HWND hwnd, const COL* first);
