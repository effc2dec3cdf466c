#pragma once

// The tail a stopped run leaves behind the pixel rows of its TGA picture, in the form of the
// TGA 2.0 extension area and footer: the 495-byte extension area, whose four comment lines hold
// the picture record as "key: text" lines and whose software field names lumo, then the 26-byte
// footer that points to it. Readers that know nothing of the tail see the picture as usual.
// A complete picture has no tail.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/picture/picture_record.h"

constexpr std::size_t TGA_EXTENSION_SIZE = 495;
constexpr std::size_t TGA_FOOTER_SIZE = 26;
constexpr std::size_t TGA_TAIL_SIZE = TGA_EXTENSION_SIZE + TGA_FOOTER_SIZE;

// The extension area and footer for an extension area that starts at extensionOffset (right
// behind the last pixel row). Comment lines hold at most 80 characters: a longer scene name is
// cut short there.
std::vector<std::uint8_t> TgaTail(const PictureRecord& record, std::uint32_t extensionOffset);

enum class TgaTailKind {
    None,     // the file ends without a footer
    Lumo,     // lumo's tail, record read
    Foreign,  // a footer, but not lumo's tail where the rows end, or it does not read
};

// What the last bytes of a file say: tail holds the file's last TGA_TAIL_SIZE bytes (fewer
// when the file is shorter), and extensionOffset is where the rows of the picture end.
TgaTailKind ReadTgaTail(const std::vector<std::uint8_t>& tail, std::uint64_t fileSize,
                        std::uint64_t extensionOffset, PictureRecord* record);
