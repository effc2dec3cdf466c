/*
 * Builds the header from an array of zeros, setting the type, size and depth bytes and splitting
 * each size low byte first.
 */
#include "core/picture/tga_header.h"

TgaHeaderBytes TgaHeader(std::uint16_t width, std::uint16_t height) {
    TgaHeaderBytes header{};
    header[2] = 2;
    header[12] = static_cast<std::uint8_t>(width & 0xFF);
    header[13] = static_cast<std::uint8_t>(width >> 8);
    header[14] = static_cast<std::uint8_t>(height & 0xFF);
    header[15] = static_cast<std::uint8_t>(height >> 8);
    header[16] = 24;
    header[17] = 0;
    return header;
}
