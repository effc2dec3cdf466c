#include "win/tracer/save_picture.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/file_io/file_replacement.h"
#include "core/picture/tga_header.h"

namespace {

constexpr char FILTER[] = "TGA-Files (*.tga)\0*.tga\0Alle (*.*)\0*.*\0";
constexpr DWORD NAME_BUFFER_SIZE = 256;
// What GetPixel gives for a point outside the context's bitmap.
constexpr COLORREF NO_PIXEL = 0xFFFFFFFF;

// Writes the picture under the file name, replacing a file there only once every byte is on
// the disk: whatever fails, a picture saved before under that name stays as it was.
ReplaceStatus WritePicture(const char* fileName, const TRACESTATE* state) {
    const int width = state->width;
    const int height = state->height;
    FileReplacement out;
    const ReplaceStatus begun = out.Begin(fileName);
    if (begun != ReplaceStatus::Ok) return begun;
    const TgaHeaderBytes header = TgaHeader(state->width, state->height);
    bool written = std::fwrite(header.data(), 1, header.size(), out.file()) == header.size();
    std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(width));
    for (int line = height - 1; line >= 0 && written; --line) {
        for (int i = 0; i < width; ++i) {
            // A picture bitmap smaller than the picture size (a new one could not be made
            // at Trace) has nothing traced beyond its edges: those pixels are black.
            COLORREF c = GetPixel(state->memDC, i, line);
            if (c == NO_PIXEL) c = RGB(0, 0, 0);
            row[3 * i] = GetBValue(c);
            row[3 * i + 1] = GetGValue(c);
            row[3 * i + 2] = GetRValue(c);
        }
        written = std::fwrite(row.data(), 1, row.size(), out.file()) == row.size();
    }
    // A failed write is still on the stream: Commit reports it and abandons the new file.
    return out.Commit();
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

    const ReplaceStatus status = WritePicture(fileName, state);
    switch (status) {
        case ReplaceStatus::CannotCreate:
            MessageBox(0, "Konnte File nicht oeffnen !", fileName, MB_TASKMODAL);
            break;
        case ReplaceStatus::WriteFailed:
            // The bytes did not all reach the file (disk full, device error): never report
            // such a file as saved.
            MessageBox(0, "Fehler beim Schreiben !", fileName, MB_TASKMODAL | MB_ICONEXCLAMATION);
            break;
        case ReplaceStatus::FolderNotWritable:
        case ReplaceStatus::NotReplaced:
            MessageBox(0, DescribeReplaceStatus(status, fileName).c_str(), fileName,
                       MB_TASKMODAL | MB_ICONEXCLAMATION);
            break;
        case ReplaceStatus::Ok:
            MessageBox(0, "Erfolgreich gespeichert", fileName, MB_TASKMODAL);
            break;
    }
}
