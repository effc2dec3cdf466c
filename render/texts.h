#pragma once

// The fixed texts of the programs tracing lumo's pictures (lumo, lumo-mpi): the banner every run
// starts with and the lines of the usage text they share.

// Bright text on blue, then the credit and an empty line.
extern const char BANNER[];

// The usage lines of the options every such program takes, and the contact lines at its end.
extern const char USAGE_SIZE[];
extern const char USAGE_ASPECT[];
extern const char USAGE_OUTPUT[];
extern const char USAGE_SAMPLES[];
extern const char USAGE_CONTINUE[];
extern const char USAGE_CONTACT[];  // three lines
