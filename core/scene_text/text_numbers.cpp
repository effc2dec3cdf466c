/*
 * Converts the numbers of the text form to and from doubles and 16-bit words. std::to_chars and
 * std::from_chars do the conversion, independent of the locale, while the code around them settles
 * which spellings count and tells a wrong spelling from a value that does not fit. The parsers
 * store into *value only when they return Ok, so a caller's default outlives a refusal.
 */
#include "core/scene_text/text_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at the start of text.
std::size_t Digits(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    return n;
}

// [0-9]+ ( . [0-9]* )? | . [0-9]+, then ( [eE] [-+]? [0-9]+ )?, and nothing after it.
bool IsDecimal(std::string_view text) {
    std::size_t whole = Digits(text);
    text.remove_prefix(whole);
    std::size_t fraction = 0;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        fraction = Digits(text);
        text.remove_prefix(fraction);
    }
    // A point needs a digit on at least one side: "1." and ".5" pass, "." and the empty text do
    // not.
    if (whole == 0 && fraction == 0) return false;
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
        std::size_t exponent = Digits(text);
        // An e must be followed by digits: "1e" and "1e+" are refused.
        if (exponent == 0) return false;
        text.remove_prefix(exponent);
    }
    return text.empty();
}

bool OneOf(std::string_view text, std::string_view a, std::string_view b, std::string_view c) {
    return text == a || text == b || text == c;
}

}  // namespace

std::string FormatDouble(double value) {
    if (std::isnan(value)) return ".nan";
    if (std::isinf(value)) return value > 0 ? ".inf" : "-.inf";
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the result needs no check for lack of room.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

NumberParse ParseDouble(std::string_view text, double* value) {
    // Compared before a sign is taken off, so "-.nan" is no number, whereas "-.inf" is one.
    if (OneOf(text, ".nan", ".NaN", ".NAN")) {
        *value = std::numeric_limits<double>::quiet_NaN();
        return NumberParse::Ok;
    }
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (OneOf(body, ".inf", ".Inf", ".INF")) {
        *value = negative ? -std::numeric_limits<double>::infinity()
                          : std::numeric_limits<double>::infinity();
        return NumberParse::Ok;
    }
    // Must come before from_chars, which by itself would also take "inf" and "nan" without the
    // point.
    if (!IsDecimal(body)) return NumberParse::NotANumber;
    // from_chars takes a leading minus but no plus: hand it the minus and the body.
    std::string_view digits = negative ? text.substr(text.size() - body.size() - 1) : body;
    double parsed = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // Covers both ends: 1e400 is too large and 1e-400 too small.
    if (result.ec == std::errc::result_out_of_range) return NumberParse::OutOfRange;
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
        return NumberParse::NotANumber;
    }
    *value = parsed;
    return NumberParse::Ok;
}

NumberParse ParseWord(std::string_view text, std::uint16_t* value) {
    int base = 10;
    // "0x" alone is too short for this branch; it is read as decimal, stops at the x and is
    // refused. A minus is refused as well, since from_chars takes none for an unsigned type.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return NumberParse::NotANumber;
    unsigned long parsed = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), parsed, base);
    // Tested before the range: even on overflow from_chars moves past all the digits, so a long
    // number counts as out of range, but one with a letter behind it as no number.
    if (result.ptr != text.data() + text.size()) return NumberParse::NotANumber;
    if (result.ec == std::errc::result_out_of_range || parsed > 0xFFFF) {
        return NumberParse::OutOfRange;
    }
    if (result.ec != std::errc()) return NumberParse::NotANumber;
    *value = static_cast<std::uint16_t>(parsed);
    return NumberParse::Ok;
}
