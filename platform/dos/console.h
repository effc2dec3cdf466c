#pragma once

// Console output of the command-line programs: formatted text written as it stands (ANSI
// colour escape sequences included) and flushed at once, so progress lines that end in a
// carriage return show while the program works, and characters of the PC code page 437.

#include <cstdio>
#include <string>
#include <string_view>

// Whether a character goes out to the terminal at once or with the next flush.
enum class ConsoleFlush {
    Now,
    Later,
};

enum class ConsoleCharset {
    Bytes,  // code page characters are written as their bytes
    Utf8,   // code page characters are written as the Unicode characters they show
};

class Console {
  public:
    // Writes to out; the charset follows the locale (UTF-8 or not).
    explicit Console(std::FILE* out = stdout);
    Console(std::FILE* out, ConsoleCharset charset);

    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // One character of code page 437, then the given plain text. Later leaves them in the
    // stream's buffer, for output too frequent to flush each piece; the next flush, or the next
    // Print, sends them in order.
    void PutCodePageChar(unsigned char c, const char* after = "",
                         ConsoleFlush flush = ConsoleFlush::Now);
    // Plain text as it stands, in one write to the stream (for output as frequent as a
    // character per record read, whose cost is the call itself).
    void PutText(std::string_view text, ConsoleFlush flush = ConsoleFlush::Now);
    void Flush();

    ConsoleCharset charset() const { return charset_; }

  private:
    std::FILE* out_;
    ConsoleCharset charset_;
};

// The text a code page 437 character is written as. ASCII stands for itself; in UTF-8 the
// box-drawing line 0xC4 becomes U+2500, and any other upper-half byte, which is not valid text
// on its own there, becomes "?".
std::string CodePageCharText(unsigned char c, ConsoleCharset charset);
