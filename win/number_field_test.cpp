/*
 * Writes numbers into a dialog's edit field and reads them back, one test for each direction. The
 * fixture registers a dialog template with a single edit control and creates the dialog anew for
 * each test. Each test then runs a table of cases through that one field, so a case replaces the
 * text left by the one before.
 */
#include "win/number_field.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/win16/harness.h"
#include "testing/workbench/workbench_fixture.h"

namespace {

constexpr int FIELD = 100;

const DIALOGITEM_DATA fieldItems[] = {
    {"EDIT", FIELD, "", 4, 4, 80, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
};
const DIALOG_DATA fieldDialog = {0,
                                 0,
                                 100,
                                 20,
                                 WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                 "Field",
                                 8,
                                 "MS Sans Serif",
                                 fieldItems,
                                 int(std::size(fieldItems))};

// TRUE on WM_INITDIALOG lets the dialog manager set the initial focus; FALSE leaves the other
// messages to its default handling.
BOOL FieldDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class NumberFieldTest : public HarnessTest {
  protected:
    void SetUp() override {
        HarnessTest::SetUp();
        RegisterDialogResource("NumberFieldTest", &fieldDialog);
        dialog = CreateDialog(instance, "NumberFieldTest", 0, FieldDialogProc);
        ASSERT_NE(dialog, 0);
    }
    std::string FieldText() { return harness::Text(GetDlgItem(dialog, FIELD)); }

    HWND dialog = 0;
};

TEST_F(NumberFieldTest, ShowsFourDecimals) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {-200, "-200.0000"},
        {90, "90.0000"},
        {0, "0.0000"},
        {0.1, "0.1000"},
        {1.23456, "1.2346"},
        {-0.00004, "-0.0000"},
        // Wider than the 20-character buffer: cut to 19 characters, never past it.
        {1e17, "100000000000000000."},
    };
    for (const auto& c : cases) {
        // In full, 1e17 is 18 digits, a point and four zeros, 23 characters; the 19 that fit end
        // with the point.
        SetFieldNumber(dialog, FIELD, c.value);
        EXPECT_EQ(FieldText(), c.text) << c.value;
    }
}

TEST_F(NumberFieldTest, ReadsSinglePrecisionAndKeepsTheValueForText) {
    const struct {
        const char* text;
        double before;
        double after;
    } cases[] = {
        {"0.1", 7, 0.100000001490116119384765625},
        {"45", 7, 45},
        {"  -2.5e1", 7, -25},
        {"12abc", 7, 12},
        {"abc", 7, 7},
        {"", 7, 7},
        // Only the first 18 characters are read: the trailing 9 is dropped.
        {"1234567890123456789", 7, std::strtof("123456789012345678", nullptr)},
    };
    for (const auto& c : cases) {
        SetDlgItemText(dialog, FIELD, c.text);
        // Starting at 7, which no numeric case yields, tells a value left alone from one that was
        // stored.
        double value = c.before;
        GetFieldNumber(dialog, FIELD, &value);
        // The comparison is exact: 0.1 must come back as the nearest float widened to double,
        // which differs from the double 0.1.
        EXPECT_EQ(value, c.after) << '"' << c.text << '"';
    }
}

}  // namespace
