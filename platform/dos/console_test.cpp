/*
 * Checks the text chosen for code page characters and the moment console output leaves the
 * stream's buffer. The first test compares strings only, the second reads back a temporary file,
 * and the third watches a pipe, where bytes show up only after a flush.
 */
#include "platform/dos/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/dos/dos_platform_test_support.h"
#include "testing/file_bytes.h"

namespace {

using lumo_test::ReadArrived;

TEST(CodePageCharTextTest, SpinnerCharactersInBothCharsets) {
    struct Case {
        unsigned char c;
        ConsoleCharset charset;
        std::string text;
    };
    // 0xC4 and 0xB3 are tried in both charsets: Bytes passes each through, while Utf8 maps the
    // first and replaces the second.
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

TEST(ConsoleTest, LaterCharactersWaitForTheNextFlushOrPrint) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // With nothing in the pipe a read must return at once, or the checks for "" would hang while
    // the write end is open.
    ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
    std::FILE* out = fdopen(ends[1], "w");
    ASSERT_NE(out, nullptr);
    // Fully buffered, as a file or a pipe is; a terminal's line buffering does not flush on \r
    // either.
    std::setvbuf(out, nullptr, _IOFBF, BUFSIZ);
    Console console(out, ConsoleCharset::Bytes);

    console.PutCodePageChar('|', "\r", ConsoleFlush::Later);
    console.PutCodePageChar('/', "\r", ConsoleFlush::Later);
    // Four bytes sit in the stream's buffer by now, and none may have arrived.
    EXPECT_EQ(ReadArrived(ends[0]), "");
    console.Flush();
    EXPECT_EQ(ReadArrived(ends[0]), "|\r/\r");
    console.PutCodePageChar(0xC4, "\r", ConsoleFlush::Later);
    // Print flushes the whole stream, so the waiting 0xC4 goes out ahead of its own text.
    console.Print("OK.\n");
    EXPECT_EQ(ReadArrived(ends[0]), "\xC4\rOK.\n");
    // The default flush is Now, so no Flush call is needed before reading.
    console.PutCodePageChar('\\', "\r");
    EXPECT_EQ(ReadArrived(ends[0]), "\\\r");
    // Plain text takes the same two ways.
    console.PutText("|\r", ConsoleFlush::Later);
    EXPECT_EQ(ReadArrived(ends[0]), "");
    console.PutText("/\r");
    EXPECT_EQ(ReadArrived(ends[0]), "|\r/\r");
    // fclose also closes ends[1], which fdopen handed to the stream, so only the reading end is
    // left to close.
    std::fclose(out);
    close(ends[0]);
}

}  // namespace
