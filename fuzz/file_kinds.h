#pragma once

// The four kinds of file, as the checks of reader_checks.cpp handle them: how each is read and
// written in both forms, compared, traced and released, and which SceneFileKind it is.

#include <cstdio>
#include <string>

#include "core/scene/scene_file.h"
#include "core/scene_text/scene_text.h"
#include "core/scene_text/text_form.h"
#include "fuzz/record_compare.h"
#include "fuzz/trace_grid.h"

struct SceneKind {
    using Record = SCENE;
    static constexpr SceneFileKind KIND = SceneFileKind::Scene;
    static SCENE* Read(RecordAllocator& alloc, std::FILE* file, SceneFileError* error) {
        return ReadScene(alloc, file, error);
    }
    static bool Write(std::FILE* file, const SCENE* scene, SceneFileError* error) {
        return WriteScene(file, scene, error);
    }
    static bool WriteText(const SCENE* scene, SceneTextStyle style, std::string* text,
                          SceneFileStatus* refusal) {
        return WriteSceneText(*scene, style, text, refusal);
    }
    static void Compare(const SCENE* a, const SCENE* b, ReadBack form, Faults* faults) {
        CompareScenes(*a, *b, form, faults);
    }
    static void Trace(SCENE* scene, Faults* faults) { TraceScene(scene, faults); }
};

struct ObjectKind {
    using Record = ED_OBJ;
    static constexpr SceneFileKind KIND = SceneFileKind::Object;
    static ED_OBJ* Read(RecordAllocator& alloc, std::FILE* file, SceneFileError* error) {
        return ReadObject(alloc, file, error);
    }
    static bool Write(std::FILE* file, const ED_OBJ* object, SceneFileError* error) {
        return WriteObject(file, object, error);
    }
    static bool WriteText(const ED_OBJ* object, SceneTextStyle style, std::string* text,
                          SceneFileStatus* refusal) {
        return WriteObjectText(*object, style, text, refusal);
    }
    static void Compare(const ED_OBJ* a, const ED_OBJ* b, ReadBack form, Faults* faults) {
        CompareObjects(*a, *b, form, faults);
    }
    static void Trace(ED_OBJ* object, Faults* faults) { TraceObject(object, faults); }
};

struct TextureKind {
    using Record = TEX;
    static constexpr SceneFileKind KIND = SceneFileKind::TextureList;
    static TEX* Read(RecordAllocator& alloc, std::FILE* file, SceneFileError* error) {
        return ReadTextureList(alloc, file, error);
    }
    static bool Write(std::FILE* file, const TEX* first, SceneFileError* error) {
        return WriteTextureList(file, first, error);
    }
    static bool WriteText(const TEX* first, SceneTextStyle style, std::string* text,
                          SceneFileStatus* refusal) {
        return WriteTextureListText(first, style, text, refusal);
    }
    static void Compare(const TEX* a, const TEX* b, ReadBack form, Faults* faults) {
        CompareTextureLists(a, b, form, faults);
    }
    static void Trace(TEX* first, Faults* faults) { TraceTextureList(first, faults); }
};

struct ColourKind {
    using Record = COL;
    static constexpr SceneFileKind KIND = SceneFileKind::ColourTable;
    static COL* Read(RecordAllocator& alloc, std::FILE* file, SceneFileError* error) {
        return ReadColourList(alloc, file, error);
    }
    static bool Write(std::FILE* file, const COL* first, SceneFileError* error) {
        return WriteColourList(file, first, error);
    }
    static bool WriteText(const COL* first, SceneTextStyle style, std::string* text,
                          SceneFileStatus* refusal) {
        return WriteColourListText(first, style, text, refusal);
    }
    static void Compare(const COL* a, const COL* b, ReadBack form, Faults* faults) {
        CompareColourLists(a, b, form, faults);
    }
    static void Trace(COL* first, Faults* faults) { TraceColourList(first, faults); }
};
