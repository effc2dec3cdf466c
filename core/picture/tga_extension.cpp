#include "core/picture/tga_extension.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Offsets inside the extension area.
constexpr std::size_t EXTENSION_SIZE_FIELD = 0;  // 2 bytes: the area's size, 495
constexpr std::size_t COMMENTS = 43;             // 4 lines of 80 characters and a zero each
constexpr std::size_t COMMENT_LINE = 81;
constexpr std::size_t COMMENT_LINES = 4;
constexpr std::size_t SOFTWARE_ID = 426;       // 40 characters and a zero
constexpr std::size_t SOFTWARE_VERSION = 467;  // 2 bytes version x 100, 1 byte letter
constexpr std::size_t SOFTWARE_ID_SIZE = 41;

// The footer: extension area offset, developer directory offset (none), signature.
constexpr char SIGNATURE[] = "TRUEVISION-XFILE.";  // with its zero, 18 bytes
constexpr std::size_t SIGNATURE_AT = 8;

void PutWord(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLong(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint32_t Long(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// A zero-terminated field of at most size bytes, the zero included.
void PutText(std::uint8_t* at, std::size_t size, const std::string& text) {
    std::memcpy(at, text.data(), std::min(text.size(), size - 1));
}

std::string Text(const std::uint8_t* at, std::size_t size) {
    const auto* begin = reinterpret_cast<const char*>(at);
    return std::string(begin, std::find(begin, begin + size, '\0'));
}

}  // namespace

std::vector<std::uint8_t> TgaTail(const PictureRecord& record, std::uint32_t extensionOffset) {
    std::vector<std::uint8_t> tail(TGA_TAIL_SIZE, 0);
    std::uint8_t* area = tail.data();
    PutWord(area + EXTENSION_SIZE_FIELD, TGA_EXTENSION_SIZE);
    std::size_t line = 0;
    for (const RecordText& t : RecordTexts(record)) {
        if (t.key == KEY_SOFTWARE) {
            continue;  // the software field says it
        }
        if (line < COMMENT_LINES) {
            PutText(area + COMMENTS + line * COMMENT_LINE, COMMENT_LINE, t.key + ": " + t.text);
            ++line;
        }
    }
    PutText(area + SOFTWARE_ID, SOFTWARE_ID_SIZE, RECORD_SOFTWARE);
    PutWord(area + SOFTWARE_VERSION, 0);  // no version number: 0 and a space
    area[SOFTWARE_VERSION + 2] = ' ';
    // Date, job, key colour, pixel aspect, gamma, the offsets and the attributes type stay 0:
    // not given, no alpha.
    std::uint8_t* footer = area + TGA_EXTENSION_SIZE;
    PutLong(footer, extensionOffset);
    std::memcpy(footer + SIGNATURE_AT, SIGNATURE, sizeof SIGNATURE);
    return tail;
}

TgaTailKind ReadTgaTail(const std::vector<std::uint8_t>& tail, std::uint64_t fileSize,
                        std::uint64_t extensionOffset, PictureRecord* record) {
    if (tail.size() < TGA_FOOTER_SIZE) {
        return TgaTailKind::None;
    }
    const std::uint8_t* footer = tail.data() + tail.size() - TGA_FOOTER_SIZE;
    if (std::memcmp(footer + SIGNATURE_AT, SIGNATURE, sizeof SIGNATURE) != 0) {
        return TgaTailKind::None;
    }
    if (tail.size() < TGA_TAIL_SIZE || fileSize != extensionOffset + TGA_TAIL_SIZE ||
        Long(footer) != extensionOffset) {
        return TgaTailKind::Foreign;
    }
    const std::uint8_t* area = tail.data();
    if ((area[0] | area[1] << 8) != static_cast<int>(TGA_EXTENSION_SIZE) ||
        Text(area + SOFTWARE_ID, SOFTWARE_ID_SIZE) != RECORD_SOFTWARE) {
        return TgaTailKind::Foreign;
    }
    std::vector<RecordText> texts = {{KEY_SOFTWARE, RECORD_SOFTWARE}};
    for (std::size_t line = 0; line < COMMENT_LINES; ++line) {
        const std::string text = Text(area + COMMENTS + line * COMMENT_LINE, COMMENT_LINE);
        const std::size_t colon = text.find(": ");
        if (colon != std::string::npos) {
            texts.push_back({text.substr(0, colon), text.substr(colon + 2)});
        }
    }
    return ReadRecordTexts(texts, record) == RecordReading::Read ? TgaTailKind::Lumo
                                                                 : TgaTailKind::Foreign;
}
