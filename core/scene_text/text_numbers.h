#pragma once

// Numbers of the text form. Doubles are written as the shortest text that reads back as the
// same double (std::to_chars), so every conversion between the two forms is exact; the
// values that are not finite are written .inf, -.inf and .nan, as YAML spells them.

#include <cstdint>
#include <string>
#include <string_view>

enum class NumberParse {
    Ok,
    NotANumber,  // the text is no number in the YAML core schema's spelling
    OutOfRange,  // a number, but not one the field can hold
};

std::string FormatDouble(double value);

// A YAML core-schema float or integer ("1", "-2.5e3", ".5", "1.", ".inf", "-.Inf", ".nan").
// A number beyond the range of a double (1e400, 1e-400) is OutOfRange rather than infinity
// or zero. Hexadecimal and octal integers are not taken for doubles.
NumberParse ParseDouble(std::string_view text, double* value);

// A 16-bit word: a decimal integer or 0x followed by hexadecimal digits, 0 to 65535.
NumberParse ParseWord(std::string_view text, std::uint16_t* value);
