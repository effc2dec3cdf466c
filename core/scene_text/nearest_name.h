#pragma once

// The known name nearest to a word that is not one, for "did you mean" in messages.

#include <span>
#include <string_view>

// Edit distance (insertions, deletions, substitutions), letters compared without case.
int EditDistance(std::string_view a, std::string_view b);

// The name of names at the smallest edit distance from word; the first of equals. names must
// not be empty.
std::string_view NearestName(std::string_view word, std::span<const std::string_view> names);
