/*
 * Checks ObjectDialogId against a table of type codes, among them unknown codes and a quadric with
 * an AND NOT bit, which must get the plain quadric's dialog.
 */
#include "win/editor/dialog_commands.h"

#include <gtest/gtest.h>

#include "win/resources/lumodlg.h"

namespace {

TEST(ObjectDialogId, EveryTypeCodeHasADialog) {
    const std::pair<std::uint16_t, int> cases[] = {
        {TYPE_SPHERE, DLG_SPHERE},
        {TYPE_PLANE, DLG_PLANE},
        {TYPE_QUADRIC, DLG_QUADRIC},
        {TYPE_LIGHT, DLG_LIGHT},
        {TYPE_TUBE, DLG_OBJECT},
        {0, DLG_OBJECT},
        {7, DLG_OBJECT},
        {TypeCode(TYPE_QUADRIC | OP_AND_NOT), DLG_QUADRIC},
    };
    for (auto [code, dialog] : cases) EXPECT_EQ(dialog, ObjectDialogId(code)) << code;
}

}  // namespace
