#include "core/scene/message_value.h"

namespace {

constexpr bool ContinuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string CutMessageValue(std::string_view value, std::size_t limit) {
    if (value.size() <= limit) return std::string(value);
    std::size_t end = limit;
    // The cut goes before the first byte of the character it would split.
    while (end > 0 && ContinuesCharacter(value[end])) --end;
    return std::string(value.substr(0, end)) + "...";
}

std::string QuotedValue(std::string_view value) { return "'" + CutMessageValue(value) + "'"; }

std::string QuotedName(std::string_view name) {
    return "'" + CutMessageValue(name, MESSAGE_NAME_CHARS) + "'";
}
