#include "win/tracer/save_picture.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "core/file_io/file_replacement.h"
#include "core/picture/picture_format.h"

namespace {

constexpr char FILTER[] = "TGA-Files (*.tga)\0*.tga\0Alle (*.*)\0*.*\0";
constexpr DWORD NAME_BUFFER_SIZE = 256;
// What GetPixel gives for a point outside the context's bitmap.
constexpr COLORREF NO_PIXEL = 0xFFFFFFFF;

// Writes the picture as a TGA under the file name (whatever its ending), replacing a file there
// only once every byte is on the disk: whatever fails, a picture saved before under that name
// stays as it was.
PictureStatus WritePicture(const char* fileName, const TRACESTATE* state) {
    const int width = state->width;
    const int height = state->height;
    PictureRecord record;
    record.width = width;
    record.height = height;
    PictureStatus status = PictureStatus::Ok;
    const std::unique_ptr<PictureFile> file =
        CreatePictureFile(TGA_FORMAT, fileName, record, PictureReplacement::WhenComplete, &status);
    if (file == nullptr) return status;
    std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(width));
    for (int line = height - 1; line >= 0; --line) {
        for (int i = 0; i < width; ++i) {
            // A picture bitmap smaller than the picture size (a new one could not be made
            // at Trace) has nothing traced beyond its edges: those pixels are black.
            COLORREF c = GetPixel(state->memDC, i, line);
            if (c == NO_PIXEL) c = RGB(0, 0, 0);
            row[3 * i] = GetBValue(c);
            row[3 * i + 1] = GetGValue(c);
            row[3 * i + 2] = GetRValue(c);
        }
        status = file->WriteRow(row.data());
        // The new file goes with the picture file, and the old one stays.
        if (status != PictureStatus::Ok) return status;
    }
    // The complete picture takes the place of the old file.
    return file->End(height);
}

}  // namespace

void SavePictureTGA(HWND hwnd, const TRACESTATE* state) {
    char fileName[NAME_BUFFER_SIZE] = "";
    char fileTitle[NAME_BUFFER_SIZE] = "";
    OPENFILENAME ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = 0;
    ofn.lpstrFilter = FILTER;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = fileName;
    ofn.nMaxFile = NAME_BUFFER_SIZE;
    ofn.lpstrFileTitle = fileTitle;
    ofn.nMaxFileTitle = NAME_BUFFER_SIZE;
    ofn.Flags = OFN_OVERWRITEPROMPT;
    if (!GetSaveFileName(&ofn)) return;
    // The program kept dispatching while the dialog was open; a window destroyed meanwhile
    // has no picture left to save.
    if (!IsWindow(hwnd)) return;

    const PictureStatus status = WritePicture(fileName, state);
    switch (status) {
        case PictureStatus::CannotCreate:
            MessageBox(0, "Konnte File nicht oeffnen !", fileName, MB_TASKMODAL);
            break;
        case PictureStatus::WriteFailed:
        case PictureStatus::NoMemory:
            // The bytes did not all reach the file (disk full, device error): never report
            // such a file as saved.
            MessageBox(0, "Fehler beim Schreiben !", fileName, MB_TASKMODAL | MB_ICONEXCLAMATION);
            break;
        case PictureStatus::FolderNotWritable:
        case PictureStatus::NotReplaced: {
            const ReplaceStatus why = status == PictureStatus::NotReplaced
                                          ? ReplaceStatus::NotReplaced
                                          : ReplaceStatus::FolderNotWritable;
            MessageBox(0, DescribeReplaceStatus(why, fileName).c_str(), fileName,
                       MB_TASKMODAL | MB_ICONEXCLAMATION);
            break;
        }
        case PictureStatus::Ok:
            MessageBox(0, "Erfolgreich gespeichert", fileName, MB_TASKMODAL);
            break;
    }
}
