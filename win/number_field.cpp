#include "win/number_field.h"

#include <cstdio>

void SetFieldNumber(HWND dialog, int fieldId, double value) {
    // snprintf cuts a value too wide for the 20-character field instead of running past it.
    char text[20];
    std::snprintf(text, sizeof text, "%5.4lf", value);
    SetDlgItemText(dialog, fieldId, text);
}

void GetFieldNumber(HWND dialog, int fieldId, double* value) {
    char text[19] = {};
    GetDlgItemText(dialog, fieldId, text, sizeof text);
    // The field is read in single precision, as typed values always were; text that is not a
    // number changes nothing.
    float number;
    if (std::sscanf(text, "%f", &number) == 1) *value = number;
}
