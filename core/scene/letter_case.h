#pragma once

// Names compared without case: the endings of file names and the words of the text form.
// Only 'A' to 'Z' have a lower case; every other byte stands for itself.

#include <string_view>

constexpr char LowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether a and b hold the same letters, case aside.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// Whether name ends with ending, case aside: "BOX.OB" ends with ".ob".
bool EndsWithIgnoringCase(std::string_view name, std::string_view ending);
