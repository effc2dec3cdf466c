#include "win/tracer/save_picture.h"

#include <vector>

#include "core/picture/tga_writer.h"

namespace {

constexpr char FILTER[] = "TGA-Files (*.tga)\0*.tga\0Alle (*.*)\0*.*\0";
constexpr DWORD NAME_BUFFER_SIZE = 256;
// What GetPixel gives for a point outside the context's bitmap.
constexpr COLORREF NO_PIXEL = 0xFFFFFFFF;

TgaStatus WritePicture(const char* fileName, const TRACESTATE* state) {
    const int width = state->width;
    const int height = state->height;
    TgaWriter writer;
    TgaStatus status = writer.Create(fileName, state->width, state->height);
    if (status != TgaStatus::Ok) return status;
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
        status = writer.WriteRow(row.data(), width);
        if (status != TgaStatus::Ok) break;
    }
    const TgaStatus closed = writer.Close();
    return status != TgaStatus::Ok ? status : closed;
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

    switch (WritePicture(fileName, state)) {
        case TgaStatus::CannotCreate:
            MessageBox(0, "Konnte File nicht oeffnen !", fileName, MB_TASKMODAL);
            break;
        case TgaStatus::WriteFailed:
            // The bytes did not all reach the file (disk full, device error): never report
            // such a file as saved.
            MessageBox(0, "Fehler beim Schreiben !", fileName, MB_TASKMODAL | MB_ICONEXCLAMATION);
            break;
        case TgaStatus::Ok:
            MessageBox(0, "Erfolgreich gespeichert", fileName, MB_TASKMODAL);
            break;
    }
}
