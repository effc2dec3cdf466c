#include "platform/dos/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "testing/file_bytes.h"

namespace {

TEST(CodePageCharTextTest, SpinnerCharactersInBothCharsets) {
    struct Case {
        unsigned char c;
        ConsoleCharset charset;
        std::string text;
    };
    const Case cases[] = {
        {'|', ConsoleCharset::Utf8, "|"},
        {'\\', ConsoleCharset::Utf8, "\\"},
        {0xC4, ConsoleCharset::Utf8, "\xE2\x94\x80"},
        {0xC4, ConsoleCharset::Bytes, "\xC4"},
        {0xB3, ConsoleCharset::Utf8, "?"},
        {0xB3, ConsoleCharset::Bytes, "\xB3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePageCharText(c.c, c.charset), c.text) << "byte " << int(c.c);
    }
}

TEST(ConsoleTest, PrintsFormattedTextWithEscapesAsItStands) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    Console console(file, ConsoleCharset::Utf8);
    console.Print("\x1b[1;44m%s\x1b[0m", "  x  ");
    console.Print("Line %d of %d.\r", 3, 200);
    console.PutCodePageChar(0xC4, "\r");
    EXPECT_EQ(lumo_test::WrittenText(file), "\x1b[1;44m  x  \x1b[0mLine 3 of 200.\r\xE2\x94\x80\r");
    std::fclose(file);
}

}  // namespace
