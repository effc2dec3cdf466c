#pragma once

// Values quoted in messages. A message names what it refuses, but a value can be as long as
// the file that holds it: echoed whole, a 100 MB scalar makes a 100 MB message and a message
// box that takes minutes to lay out. So a quoted value keeps its first characters and ends in
// "..." once it is longer than its limit; a value within the limit is quoted as it is.

#include <cstddef>
#include <string>
#include <string_view>

// A word or number of a file (a key, a name, a scalar): a few dozen characters are enough to
// find it in the file.
constexpr std::size_t MESSAGE_VALUE_CHARS = 40;
// A file name: every name a program takes (255 characters at most) stays whole.
constexpr std::size_t MESSAGE_NAME_CHARS = 255;

// value itself when it has at most limit bytes; otherwise its first limit bytes (fewer, so as
// not to split a UTF-8 character) followed by "...".
std::string CutMessageValue(std::string_view value, std::size_t limit = MESSAGE_VALUE_CHARS);

// 'value', cut as above.
std::string QuotedValue(std::string_view value);

// 'name' for a file name, cut at MESSAGE_NAME_CHARS.
std::string QuotedName(std::string_view name);
