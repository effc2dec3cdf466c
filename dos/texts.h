#pragma once

// The fixed texts of lumo: the banner every run starts with and the usage text.

// Bright text on blue, then the credit and an empty line.
extern const char BANNER[];

// Printed line by line for the usage.
extern const char* const USAGE_LINES[];
