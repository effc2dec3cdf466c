#pragma once

// The entries of the texture dialog's function list, in list order. The position in the list
// and the function code differ from "Chess 1" on, so a code is always matched against the
// entry's item data, never against its position.

#include <cstdint>

struct FunctionEntry {
    const char* text;
    std::uint16_t code;
};

constexpr int FUNCTION_ENTRY_COUNT = 12;
extern const FunctionEntry FUNCTION_ENTRIES[FUNCTION_ENTRY_COUNT];

// List position of the entry carrying code, or -1 when no entry carries it.
int FunctionListPosition(std::uint16_t code);
