/*
 * Compares all 18 header bytes for sizes that exercise both bytes of each field, up to the 16-bit
 * limit.
 */
#include "core/picture/tga_header.h"

#include <gtest/gtest.h>

namespace {

struct HeaderCase {
    std::uint16_t width;
    std::uint16_t height;
    // Written out by hand rather than computed: 320 is 1 * 256 + 64, hence 64, 1.
    std::uint8_t sizeBytes[4];  // bytes 12..15
};

TEST(TgaHeaderTest, SizeLowByteFirstAndFixedFields) {
    const HeaderCase cases[] = {
        {320, 200, {64, 1, 200, 0}},
        {256, 1, {0, 1, 1, 0}},
        {2, 1, {2, 0, 1, 0}},
        {32767, 255, {0xFF, 0x7F, 0xFF, 0}},
        {65535, 65535, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const HeaderCase& c : cases) {
        const TgaHeaderBytes header = TgaHeader(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        for (std::size_t i = 0; i < TGA_HEADER_SIZE; ++i) {
            // Bytes without a case below must be zero, which includes the descriptor byte 17.
            int expected = 0;
            if (i == 2) {
                expected = 2;
            } else if (i >= 12 && i <= 15) {
                expected = c.sizeBytes[i - 12];
            } else if (i == 16) {
                expected = 24;
            }
            EXPECT_EQ(header[i], expected) << "byte " << i;
        }
    }
}

}  // namespace
