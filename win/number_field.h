#pragma once

// Number fields of the workbench's dialogs.

#include <cstddef>

#include "core/scene/records.h"
#include "platform/win16/win16.h"

// Shows value in the field with "%5.4lf" (-200 shows as -200.0000).
void SetFieldNumber(HWND dialog, int fieldId, double value);

// Reads at most 18 characters of the field as a single-precision number and stores it widened
// to a double (0.1 becomes 0.100000001490116). Text that does not start with a number leaves
// *value as it was.
void GetFieldNumber(HWND dialog, int fieldId, double* value);

// One number field of a dialog and the value of a record R it edits: a double member, or one
// component of a VECTOR member. Each dialog lists its fields once, as a table of these, and
// the table serves both filling the fields and reading them back.
template <class R>
struct NumberField {
    constexpr NumberField(int id, double R::*value) : id(id), value(value) {}
    constexpr NumberField(int id, VECTOR R::*vector, double VECTOR::*component)
        : id(id), vector(vector), component(component) {}

    double& In(R& record) const { return vector ? record.*vector.*component : record.*value; }
    const double& In(const R& record) const {
        return vector ? record.*vector.*component : record.*value;
    }

    int id;
    double R::*value = nullptr;
    VECTOR R::*vector = nullptr;
    double VECTOR::*component = nullptr;
};

// Shows the record's values in every field of the table, in table order.
template <class R, std::size_t N>
void ShowNumberFields(HWND dialog, const NumberField<R> (&fields)[N], const R& record) {
    for (const NumberField<R>& field : fields) SetFieldNumber(dialog, field.id, field.In(record));
}

// Reads field id back into the record (as GetFieldNumber does); an id the table does not list
// reads nothing.
template <class R, std::size_t N>
void ReadNumberField(HWND dialog, const NumberField<R> (&fields)[N], int id, R& record) {
    for (const NumberField<R>& field : fields) {
        if (field.id == id) GetFieldNumber(dialog, id, &field.In(record));
    }
}
