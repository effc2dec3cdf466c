#pragma once

// lumo's usage text, printed line by line: the option lines every program tracing its pictures
// shares (render/texts.h) with those of lumo's own options.

extern const char* const USAGE_LINES[];
