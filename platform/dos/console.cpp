/*
 * Writes text to a C stream it does not own, flushing at once unless the caller asks for Later.
 * Code page characters are first turned into text by the charset fixed at construction.
 */
#include "platform/dos/console.h"

#include <cstdarg>

#include "platform/dos/terminal.h"

Console::Console(std::FILE* out)
    : Console(out, LocaleSpeaksUtf8() ? ConsoleCharset::Utf8 : ConsoleCharset::Bytes) {}

Console::Console(std::FILE* out, ConsoleCharset charset) : out_(out), charset_(charset) {}

void Console::Print(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vfprintf(out_, format, args);
    va_end(args);
    std::fflush(out_);
}

void Console::PutCodePageChar(unsigned char c, const char* after, ConsoleFlush flush) {
    std::fputs(CodePageCharText(c, charset_).c_str(), out_);
    std::fputs(after, out_);
    if (flush == ConsoleFlush::Now) {
        std::fflush(out_);
    }
}

// The length is passed on, so the view needs no terminating zero.
void Console::PutText(std::string_view text, ConsoleFlush flush) {
    std::fwrite(text.data(), 1, text.size(), out_);
    if (flush == ConsoleFlush::Now) {
        std::fflush(out_);
    }
}

void Console::Flush() { std::fflush(out_); }

std::string CodePageCharText(unsigned char c, ConsoleCharset charset) {
    // In Utf8, '|' (0x7C) returns here unchanged, while 0xB3 falls through to "?".
    if (c < 0x80 || charset == ConsoleCharset::Bytes) {
        return std::string(1, static_cast<char>(c));
    }
    if (c == 0xC4) {
        return "\xE2\x94\x80";  // U+2500 BOX DRAWINGS LIGHT HORIZONTAL
    }
    return "?";
}
