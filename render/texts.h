#pragma once

// The fixed texts of lumo: the banner every run starts with and the usage text, whose option
// lines other programs tracing the same pictures (lumo-mpi) take over.

// Bright text on blue, then the credit and an empty line.
extern const char BANNER[];

// Printed line by line for the usage.
extern const char* const USAGE_LINES[];

// The usage lines of the options every such program takes, and the contact lines at its end.
extern const char USAGE_SIZE[];
extern const char USAGE_ASPECT[];
extern const char USAGE_OUTPUT[];
extern const char USAGE_SAMPLES[];
extern const char USAGE_CONTINUE[];
extern const char USAGE_CONTACT[];  // three lines
