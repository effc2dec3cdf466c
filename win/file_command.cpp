#include "win/file_command.h"

#include <cstdio>
#include <string>

#include "core/scene/message_value.h"
#include "core/scene/scene_file.h"
#include "core/scene_text/text_form.h"
#include "win/error_box.h"
#include "win/record_alloc.h"

namespace {

struct FileKindText {
    const char* word;    // in the dialog title: "Load Scene", "Save Scene"
    const char* filter;  // description and pattern pairs, each string ending in a zero
};

// The filter strings carry their own terminating zeros; the literal adds the last one. The
// text form's filter follows the binary kind's own two.
#define TEXT_FILTER "Text files (*.yaml;*.yml;*.json)\0*.yaml;*.yml;*.json\0"
constexpr FileKindText KIND_TEXTS[] = {
    {"Scene", "Scenes (*.sc )\0*.sc\0All files (*.*)\0*.*\0" TEXT_FILTER},
    {"Object", "Objects (*.ob )\0*.ob\0All files (*.*)\0*.*\0" TEXT_FILTER},
    {"Texture", "Textures (*.tx )\0*.tx\0All files (*.*)\0*.*\0" TEXT_FILTER},
    {"Colortable", "Colors (*.co )\0*.co\0All files (*.*)\0*.*\0" TEXT_FILTER},
};
#undef TEXT_FILTER

// The file kinds of the text form, by the command's kind 1 to 4.
constexpr SceneFileKind FILE_KINDS[] = {SceneFileKind::Scene, SceneFileKind::Object,
                                        SceneFileKind::TextureList, SceneFileKind::ColourTable};

void ShowFileError(const std::string& text) { ShowErrorBox(text.c_str()); }

std::string CannotOpen(const std::string& path) {
    return "Could not open " + QuotedName(path) + " !";
}

// Runs the file dialog; true when the user chose a file, whose path is then in path.
bool AskFileName(const FileKindText& text, bool save, char (&path)[256]) {
    char fileTitle[256] = {};
    char title[64];
    std::snprintf(title, sizeof title, save ? "Save %s" : "Load %s", text.word);

    OPENFILENAME ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = 0;
    ofn.lpstrFilter = text.filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrFileTitle = fileTitle;
    ofn.nMaxFileTitle = sizeof fileTitle;
    ofn.lpstrInitialDir = nullptr;
    ofn.lpstrDefExt = nullptr;
    ofn.lpstrTitle = title;
    ofn.Flags = save ? OFN_OVERWRITEPROMPT : (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    return (save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn)) != 0;
}

}  // namespace

void* FileCommand(HWND /*hwnd*/, const void* record, int kind, RecordAllocator& alloc, bool* saved,
                  std::string* binaryFile) {
    if (saved) *saved = false;
    if (binaryFile) binaryFile->clear();
    const int what = kind & ~FILE_SAVE;
    const bool save = (kind & FILE_SAVE) != 0;
    if (what < FILE_SCENE || what > FILE_COLORS) return nullptr;
    // Nothing to save: no dialog (callers gray or refuse the command before this).
    if (save && !record) return nullptr;

    char path[256] = {};
    if (!AskFileName(KIND_TEXTS[what - 1], save, path)) return nullptr;

    const SceneFileKind fileKind = FILE_KINDS[what - 1];
    std::string message;
    if (save) {
        // Text for the names .yaml, .yml and .json (JSON for .json), binary for every other. The
        // file is replaced only once the new one is complete: a failed save leaves it as it was.
        const SaveResult result =
            SaveFileOfKind(path, SaveFormOfName(path), fileKind, record, &message);
        if (result == SaveResult::CannotCreate) message = CannotOpen(path);
        if (result != SaveResult::Saved) ShowFileError(message);
        if (saved) *saved = result == SaveResult::Saved;
        return nullptr;
    }

    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        ShowFileError(CannotOpen(path));
        return nullptr;
    }
    // Either form is read. A reader delivers the whole structure or nothing: on failure it has
    // released every record it read.
    const bool binary = FormOfFile(path, file) == SceneFileForm::Binary;
    void* loaded = ReadFileOfKind(alloc, file, path, fileKind, &message);
    std::fclose(file);
    if (!loaded) ShowFileError(message);
    if (loaded && binary && binaryFile) *binaryFile = path;
    return loaded;
}

void* FileCommand(HWND hwnd, const void* record, int kind) {
    return FileCommand(hwnd, record, kind, RecordAlloc());
}

SCENE* LoadSceneFile(HWND hwnd, std::string* binaryFile) {
    return static_cast<SCENE*>(
        FileCommand(hwnd, nullptr, FILE_SCENE, RecordAlloc(), nullptr, binaryFile));
}
ED_OBJ* LoadObjectFile(HWND hwnd) {
    return static_cast<ED_OBJ*>(FileCommand(hwnd, nullptr, FILE_OBJECT));
}
TEX* LoadTextureFile(HWND hwnd) {
    return static_cast<TEX*>(FileCommand(hwnd, nullptr, FILE_TEXTURE));
}
COL* LoadColourFile(HWND hwnd) {
    return static_cast<COL*>(FileCommand(hwnd, nullptr, FILE_COLORS));
}
bool SaveSceneFile(HWND hwnd, const SCENE* scene) {
    bool saved = false;
    FileCommand(hwnd, scene, FILE_SCENE | FILE_SAVE, RecordAlloc(), &saved);
    return saved;
}
void SaveObjectFile(HWND hwnd, const ED_OBJ* object) {
    FileCommand(hwnd, object, FILE_OBJECT | FILE_SAVE);
}
void SaveTextureFile(HWND hwnd, const TEX* first) {
    FileCommand(hwnd, first, FILE_TEXTURE | FILE_SAVE);
}
void SaveColourFile(HWND hwnd, const COL* first) {
    FileCommand(hwnd, first, FILE_COLORS | FILE_SAVE);
}
