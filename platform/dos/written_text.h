#pragma once

// Test support: everything written so far to a temporary file, as text.

#include <cstdio>
#include <string>

inline std::string WrittenText(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(c);
    }
    return text;
}
