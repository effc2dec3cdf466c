#pragma once

// A workbench started headless with the real parameter dialogs, on the shared fixture of
// testing/workbench/, and helpers that script a modal dialog: each helper queues one step,
// which runs when the dialog's loop is idle.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win16/harness.h"
#include "testing/workbench/workbench_fixture.h"
#include "win/dialogs/colour_dialog.h"
#include "win/dialogs/dialog_procs.h"
#include "win/dialogs/noise_dialog.h"
#include "win/dialogs/object_dialog.h"
#include "win/dialogs/texture_dialog.h"
#include "win/new_records.h"
#include "win/number_field.h"
#include "win/record_alloc.h"
#include "win/workbench.h"

class DialogTest : public WorkbenchFixture {
  protected:
    DialogTest() : WorkbenchFixture(Procs()) {}
    void TearDown() override {
        while (objects) ReleaseObject(RecordAlloc(), &objects, objects);
        WorkbenchFixture::TearDown();
    }

    // A new object with the workbench's defaults, kept in this test's own list.
    ED_OBJ* MakeObject(std::uint16_t type) {
        ED_OBJ* o = NewObject(&objects, type);
        EXPECT_NE(o, nullptr);
        return o;
    }

    // Runs dialog templateId modally on param; the queued steps drive it.
    int Run(int templateId, DLGPROC proc, void* param) {
        return DialogBoxParam(Workbench().hInst, MAKEINTRESOURCE(templateId), project, proc,
                              reinterpret_cast<LPARAM>(param));
    }

    // Steps on the open dialog with that caption.
    static HWND Dialog(const char* caption) {
        HWND dialog = harness::FindTopWindow(nullptr, caption);
        EXPECT_NE(dialog, 0) << "no dialog \"" << caption << "\" open";
        return dialog;
    }
    // As a user would: focus the field (the field left may refill the dialog), clear it, type,
    // and move the focus on, so that the field loses it.
    static void TypeInto(const char* caption, int id, const std::string& text) {
        harness::QueueStep([=] { harness::Focus(GetDlgItem(Dialog(caption), id)); });
        harness::QueueStep([=] {
            HWND field = GetDlgItem(Dialog(caption), id);
            SetWindowText(field, "");
            harness::TypeText(field, text);
        });
        harness::QueueStep([] { harness::PressKey(VK_TAB); });
    }
    static void ClickButton(const char* caption, int id) {
        harness::QueueStep([=] { harness::Click(GetDlgItem(Dialog(caption), id), 3, 3); });
    }
    template <class Fn>
    static void Check(const char* caption, Fn check) {
        harness::QueueStep([=] { check(Dialog(caption)); });
    }
    // Where a child window's client area lies in the dialog's client coordinates.
    static RECT PlacedRect(HWND dialog, HWND child) {
        RECT rc;
        GetClientRect(child, &rc);
        POINT origin = {0, 0};
        ClientToScreen(child, &origin);
        ScreenToClient(dialog, &origin);
        return {origin.x, origin.y, origin.x + rc.right, origin.y + rc.bottom};
    }
    static RECT PlacedRect(HWND dialog, int id) {
        return PlacedRect(dialog, GetDlgItem(dialog, id));
    }
    static std::string FieldText(HWND dialog, int id) {
        return harness::Text(GetDlgItem(dialog, id));
    }
    // What SetFieldNumber shows for value.
    static std::string Shown(double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%5.4lf", value);
        return text;
    }

    // A number field and the record value it edits.
    struct Binding {
        int id;
        double* value;
    };
    // Runs the dialog with run() and checks every binding both ways: the field shows the value
    // the record held (each value distinct), and a number typed into the field ends up in that
    // value and no other.
    void ExpectBindings(const char* caption, const std::vector<Binding>& bindings, int okId,
                        const std::function<int()>& run) {
        const int n = static_cast<int>(bindings.size());
        for (int i = 0; i < n; ++i) *bindings[i].value = 1.5 + i;
        auto shown = std::make_shared<std::vector<std::string>>(n);
        Check(caption, [=](HWND d) {
            for (int i = 0; i < n; ++i) (*shown)[i] = FieldText(d, bindings[i].id);
        });
        for (int i = 0; i < n; ++i) {
            TypeInto(caption, bindings[i].id, std::to_string(-2.25 * (i + 1)));
        }
        ClickButton(caption, okId);
        EXPECT_EQ(run(), 0);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ((*shown)[i], Shown(1.5 + i)) << "field " << bindings[i].id;
            EXPECT_EQ(*bindings[i].value, -2.25 * (i + 1)) << "field " << bindings[i].id;
        }
    }

    ED_OBJ* objects = nullptr;

  private:
    static WorkbenchProcs Procs() {
        WorkbenchProcs procs = ShellOnlyProcs();
        AddDialogProcs(procs);
        return procs;
    }
};
