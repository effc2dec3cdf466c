#pragma once

// Number fields of the workbench's dialogs.

#include "platform/win16/win16.h"

// Shows value in the field with "%5.4lf" (-200 shows as -200.0000).
void SetFieldNumber(HWND dialog, int fieldId, double value);

// Reads at most 18 characters of the field as a single-precision number and stores it widened
// to a double (0.1 becomes 0.100000001490116). Text that does not start with a number leaves
// *value as it was.
void GetFieldNumber(HWND dialog, int fieldId, double* value);
