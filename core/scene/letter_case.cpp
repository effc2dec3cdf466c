/*
 * Compares names byte by byte through LowerLetter, with the ending test reusing the equality test.
 */
#include "core/scene/letter_case.h"

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerLetter(a[i]) != LowerLetter(b[i])) return false;
    }
    return true;
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
    // The size test comes first: for a longer ending the unsigned difference would wrap and substr
    // would throw.
    return name.size() >= ending.size() &&
           SameIgnoringCase(name.substr(name.size() - ending.size()), ending);
}
