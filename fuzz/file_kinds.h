#pragma once

// The four kinds of file, as the checks of reader_checks.cpp handle them: how each is read and
// written in both forms, compared, traced and released, and which SceneFileKind it is.

#include <cstdio>
#include <string>
#include <type_traits>

#include "core/scene/scene_file.h"
#include "core/scene_text/scene_text.h"
#include "core/scene_text/text_form.h"
#include "fuzz/record_compare.h"
#include "fuzz/trace_grid.h"

// A whole scene or object goes to its text writer and comparer by reference, the first record
// of a list by pointer.
template <class T>
decltype(auto) AsArgument(const T* record) {
    if constexpr (std::is_same_v<T, SCENE> || std::is_same_v<T, ED_OBJ>) {
        return *record;
    } else {
        return record;
    }
}

// One kind of file: its first record's type and the functions that serve it.
template <class T, SceneFileKind K, T* (*READ)(RecordAllocator&, std::FILE*, SceneFileError*),
          bool (*WRITE)(std::FILE*, const T*, SceneFileError*), auto WRITE_TEXT, auto COMPARE,
          void (*TRACE)(T*, Faults*)>
struct FileKind {
    using Record = T;
    static constexpr SceneFileKind KIND = K;
    static T* Read(RecordAllocator& alloc, std::FILE* file, SceneFileError* error) {
        return READ(alloc, file, error);
    }
    static bool Write(std::FILE* file, const T* record, SceneFileError* error) {
        return WRITE(file, record, error);
    }
    static bool WriteText(const T* record, SceneTextStyle style, std::string* text,
                          SceneFileStatus* refusal) {
        return WRITE_TEXT(AsArgument(record), style, text, refusal);
    }
    static void Compare(const T* a, const T* b, ReadBack form, Faults* faults) {
        COMPARE(AsArgument(a), AsArgument(b), form, faults);
    }
    static void Trace(T* record, Faults* faults) { TRACE(record, faults); }
};

using SceneKind = FileKind<SCENE, SceneFileKind::Scene, ReadScene, WriteScene, WriteSceneText,
                           CompareScenes, TraceScene>;
using ObjectKind = FileKind<ED_OBJ, SceneFileKind::Object, ReadObject, WriteObject, WriteObjectText,
                            CompareObjects, TraceObject>;
using TextureKind = FileKind<TEX, SceneFileKind::TextureList, ReadTextureList, WriteTextureList,
                             WriteTextureListText, CompareTextureLists, TraceTextureList>;
using ColourKind = FileKind<COL, SceneFileKind::ColourTable, ReadColourList, WriteColourList,
                            WriteColourListText, CompareColourLists, TraceColourList>;
