/*
 * Works the object parameter dialogs, and the texture and colour dialogs opened from them, and
 * checks what ends up in the object record. Each test queues its steps first and then calls Run,
 * which opens the dialog, lets the steps drive it and returns when it ends. Texts read from the
 * controls are carried out in locals captured by reference, because the controls are gone by the
 * time they are compared. Objects come from MakeObject and stay in the fixture's list, which frees
 * them at teardown.
 */
#include "win/dialogs/object_dialog.h"

#include <gtest/gtest.h>

#include "win/dialogs/dialog_test_support.h"
#include "win/resources/lumodlg.h"

namespace {

using ObjectDialogTest = DialogTest;

TEST_F(ObjectDialogTest, TypedNumberIsStoredInSinglePrecisionAndShownAgain) {
    ED_OBJ* sphere = MakeObject(TYPE_SPHERE);
    TypeInto("Sphere", IDC_OBJ_POS_X, "0.1");
    ClickButton("Sphere", IDC_OBJ_OK);
    EXPECT_EQ(Run(DLG_SPHERE, OBJECTPARAMPROC, &sphere), 0);
    // The stored value is 0.1 rounded to single precision and widened again, about 0.1000000015,
    // so it differs from the double 0.1.
    EXPECT_EQ(sphere->pos.x, static_cast<double>(0.1f));
    EXPECT_NE(sphere->pos.x, 0.1);

    // A second opening fills the field from the record; four decimals hide the rounding.
    std::string shown;
    Check("Sphere", [&](HWND d) { shown = FieldText(d, IDC_OBJ_POS_X); });
    ClickButton("Sphere", IDC_OBJ_OK);
    Run(DLG_SPHERE, OBJECTPARAMPROC, &sphere);
    EXPECT_EQ(shown, "0.1000");
}

// TypeInto ends with a Tab, so each field has lost the focus, and been read back, before Cancel is
// clicked. That is why 2.5 stays, while "abc" leaves the 7 in place.
TEST_F(ObjectDialogTest, CancelKeepsTheChangedRadiusAndTextThatIsNoNumberKeepsTheValue) {
    ED_OBJ* sphere = MakeObject(TYPE_SPHERE);
    sphere->pos.y = 7;
    TypeInto("Sphere", IDC_OBJ_SIZE_X, "2.5");
    TypeInto("Sphere", IDC_OBJ_POS_Y, "abc");
    ClickButton("Sphere", IDC_OBJ_CANCEL);
    EXPECT_EQ(Run(DLG_SPHERE, OBJECTPARAMPROC, &sphere), 0);
    EXPECT_EQ(sphere->size.x, 2.5);
    EXPECT_EQ(sphere->pos.y, 7);
}

// Windows turns Escape in a dialog into a WM_COMMAND with IDCANCEL, whereas the dialog procedure
// closes only on its own two button ids.
TEST_F(ObjectDialogTest, EscapeDoesNotCloseTheDialog) {
    ED_OBJ* plane = MakeObject(TYPE_PLANE);
    harness::QueueStep([] { harness::Focus(GetDlgItem(Dialog("Plane"), IDC_OBJ_POS_X)); });
    harness::QueueStep([] { harness::PressKey(VK_ESCAPE); });
    // Set only by the check queued between Escape and OK, so it stays false if the dialog is no
    // longer there to be examined.
    bool stillOpen = false;
    Check("Plane", [&](HWND d) { stillOpen = IsWindowVisible(d); });
    ClickButton("Plane", IDC_OBJ_OK);
    EXPECT_EQ(Run(DLG_PLANE, OBJECTPARAMPROC, &plane), 0);
    EXPECT_TRUE(stillOpen);
}

// The fields each template shows for its type, and what the plane's and tube's extra groups
// hold.
TEST_F(ObjectDialogTest, FieldsFollowTheTypeCode) {
    struct Case {
        std::uint16_t type;
        int templateId;
        const char* caption;
        bool rotation;
        bool size;
    };
    const Case cases[] = {
        {TYPE_SPHERE, DLG_SPHERE, "Sphere", false, true},
        {TYPE_PLANE, DLG_PLANE, "Plane", true, true},
        {TYPE_TUBE, DLG_OBJECT, "Objectparameter", true, true},
        {TYPE_LIGHT, DLG_LIGHT, "Light", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ED_OBJ* o = MakeObject(c.type);
        // Every component differs, so a text shows which one it came from: position Z gives 3,
        // rotation Y 20, size X 4 and size Z 6.
        o->pos = {1, 2, 3};
        o->rot = {10, 20, 30};
        o->size = {4, 5, 6};
        std::string pos, rot, size, sizeZ;
        Check(c.caption, [&](HWND d) {
            pos = FieldText(d, IDC_OBJ_POS_Z);
            rot = FieldText(d, IDC_OBJ_ROT_Y);
            size = FieldText(d, IDC_OBJ_SIZE_X);
            sizeZ = FieldText(d, IDC_OBJ_SIZE_Z);
        });
        ClickButton(c.caption, IDC_OBJ_OK);
        EXPECT_EQ(Run(c.templateId, OBJECTPARAMPROC, &o), 0);
        EXPECT_EQ(pos, "3.0000");
        // Where the type does not show a group the text is empty, although the object holds 20 and
        // 4 there.
        EXPECT_EQ(rot, c.rotation ? "20.0000" : "");
        EXPECT_EQ(size, c.size ? "4.0000" : "");
        // The sphere's disabled Y and Z still show the size.
        EXPECT_EQ(sizeZ, c.size ? "6.0000" : "");
    }
}

// Each field of each template shows and stores its own value of the object. The sphere's
// radius Y and Z are disabled, so only its X is typed into.
TEST_F(ObjectDialogTest, EveryFieldEditsItsOwnValue) {
    struct Case {
        std::uint16_t type;
        int templateId;
        const char* caption;
        bool rotation;
        int sizes;  // size fields that take input
    };
    const Case cases[] = {
        {TYPE_SPHERE, DLG_SPHERE, "Sphere", false, 1},
        {TYPE_PLANE, DLG_PLANE, "Plane", true, 3},
        {TYPE_TUBE, DLG_OBJECT, "Objectparameter", true, 3},
        {TYPE_LIGHT, DLG_LIGHT, "Light", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ED_OBJ* o = MakeObject(c.type);
        std::vector<Binding> bindings = {
            {IDC_OBJ_POS_X, &o->pos.x}, {IDC_OBJ_POS_Y, &o->pos.y}, {IDC_OBJ_POS_Z, &o->pos.z}};
        if (c.rotation) {
            bindings.insert(bindings.end(), {{IDC_OBJ_ROT_X, &o->rot.x},
                                             {IDC_OBJ_ROT_Y, &o->rot.y},
                                             {IDC_OBJ_ROT_Z, &o->rot.z}});
        }
        // The first c.sizes entries are bound: one for the sphere, three for plane and tube, none
        // for the light. The sphere thus has four bindings, and its size X, the fourth, must open
        // as 4.5000 and end as -9.
        const Binding sizes[] = {{IDC_OBJ_SIZE_X, &o->size.x},
                                 {IDC_OBJ_SIZE_Y, &o->size.y},
                                 {IDC_OBJ_SIZE_Z, &o->size.z}};
        bindings.insert(bindings.end(), sizes, sizes + c.sizes);
        ExpectBindings(c.caption, bindings, IDC_OBJ_OK,
                       [&] { return Run(c.templateId, OBJECTPARAMPROC, &o); });
    }
}

// Also for a quadric that is an AND operand (bit 12 of its type word set).
TEST_F(ObjectDialogTest, QuadricCoefficientsInAndOut) {
    // Same order as the coefficients array below, since index i pairs a field with its value. The
    // letters skip from h to j.
    const int ids[] = {IDC_QUAD_A, IDC_QUAD_B, IDC_QUAD_C, IDC_QUAD_D, IDC_QUAD_E,
                       IDC_QUAD_F, IDC_QUAD_G, IDC_QUAD_H, IDC_QUAD_J, IDC_QUAD_K};
    for (std::uint16_t type : {TYPE_QUADRIC, std::uint16_t(TYPE_QUADRIC | OP_AND)}) {
        SCOPED_TRACE(type);
        // Created as a plain quadric, which brings its coefficient block; the operand bit is added
        // afterwards. The dialog must take the type through TypeCode, or the second pass would
        // find the coefficient fields empty.
        ED_OBJ* q = MakeObject(TYPE_QUADRIC);
        q->type = type;
        QUADRIC& c = *q->quadric;
        double* coefficients[] = {&c.a, &c.b, &c.c, &c.d, &c.e, &c.f, &c.g, &c.h, &c.j, &c.k};
        // Coefficient a opens as 0.5000 and ends as -10, and k opens as 9.5000 and ends as -100,
        // so two swapped fields would show up in either direction.
        for (int i = 0; i < 10; ++i) *coefficients[i] = i + 0.5;
        std::string shown[10];
        Check("Quadric", [&](HWND d) {
            for (int i = 0; i < 10; ++i) shown[i] = FieldText(d, ids[i]);
        });
        for (int i = 0; i < 10; ++i) TypeInto("Quadric", ids[i], std::to_string(-10 * (i + 1)));
        ClickButton("Quadric", IDC_OBJ_OK);
        EXPECT_EQ(Run(DLG_QUADRIC, OBJECTPARAMPROC, &q), 0);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(shown[i], Shown(i + 0.5)) << "field " << ids[i];
            EXPECT_EQ(*coefficients[i], -10.0 * (i + 1)) << "field " << ids[i];
        }
        EXPECT_EQ(q->size.x, 1);  // the size fields are not the coefficients
    }
}

// The light's button opens the colour dialog from within the light's own command handling. The
// colour steps therefore run first, and the light's OK is reached only after the inner dialog has
// closed.
TEST_F(ObjectDialogTest, LightColorOpensTheColourTableOfItsFirstLayer) {
    ED_OBJ* light = MakeObject(TYPE_LIGHT);
    // Changes the first stop of the first layer, the record the colour dialog is expected to show
    // and edit.
    light->tex->cols->g = 128;
    ClickButton("Light", IDC_OBJ_TEXTURE);
    std::string green;
    Check("Colortable", [&](HWND d) { green = FieldText(d, IDC_COLOR_G); });
    TypeInto("Colortable", IDC_COLOR_B, "7");
    ClickButton("Colortable", IDC_COLOR_OK);
    ClickButton("Light", IDC_OBJ_OK);
    EXPECT_EQ(Run(DLG_LIGHT, OBJECTPARAMPROC, &light), 0);
    EXPECT_EQ(green, "128.0000");
    EXPECT_EQ(light->tex->cols->b, 7);
}

// The texture dialog gets the address of the object's own layer pointer, so the ambient value
// typed there is in the plane without any copying back. 0.75 is exact in binary, so it can be
// compared directly.
TEST_F(ObjectDialogTest, TextureButtonOpensTheTextureDialogOnTheObjectsLayers) {
    ED_OBJ* plane = MakeObject(TYPE_PLANE);
    ClickButton("Plane", IDC_OBJ_TEXTURE);
    TypeInto("Texture", IDC_TEX_AMBIENT, "0.75");
    ClickButton("Texture", IDC_TEX_OK);
    ClickButton("Plane", IDC_OBJ_OK);
    EXPECT_EQ(Run(DLG_PLANE, OBJECTPARAMPROC, &plane), 0);
    EXPECT_EQ(plane->tex->ambient, 0.75);
}

// Each dialog opened without its record names itself and the record type, and ends with -1.
TEST_F(ObjectDialogTest, DialogsWithoutTheirRecordSayWhichAndEnd) {
    struct Case {
        int templateId;
        DLGPROC proc;
        const char* text;
    };
    const Case cases[] = {
        {DLG_SPHERE, OBJECTPARAMPROC,
         "WM_INITDIALOG( ObjectParamProc() ): (**ED_OBJ)lParam == NULL !"},
        {DLG_TEXTURE, TEXTUREPARAMPROC,
         "WM_INITDIALOG( TextureParamProc() ): (**TEX)lParam == NULL !"},
        {DLG_NOISE, NOISEPARAMPROC, "WM_INITDIALOG( NoiseParamProc() ): (**TEX)lParam == NULL !"},
        {DLG_COLOR, COLORPARAMPROC, "WM_INITDIALOG( ColorParamProc() ): (**COL)lParam == NULL !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Drops the box of the previous case, so that OnlyMessageBox sees just the one from this
        // case.
        harness::ClearShownDialogs();
        // The answer has to be ready before Run, because the box comes up while the dialog is
        // still being initialised. No closing click is queued, as the dialog ends by itself.
        harness::AnswerMessageBox(IDOK);
        // The address passed is valid and only the pointer stored there is null, which is the
        // condition the message reports.
        void* none = nullptr;
        EXPECT_EQ(Run(c.templateId, c.proc, &none), -1);
        harness::ShownDialog box = OnlyMessageBox();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, "ERROR");
        EXPECT_EQ(box.style, UINT(MB_OK | MB_SYSTEMMODAL));  // no icon
    }
}

TEST_F(ObjectDialogTest, LightWithoutALayerGetsTheEmptyTableMessage) {
    ED_OBJ* light = MakeObject(TYPE_LIGHT);
    // With tex null, the light passes the colour dialog the address of an empty local table
    // pointer.
    ReleaseTextureList(RecordAlloc(), &light->tex);
    harness::AnswerMessageBox(IDOK);
    ClickButton("Light", IDC_OBJ_TEXTURE);
    ClickButton("Light", IDC_OBJ_OK);
    // The colour dialog ends by itself, but its result is not passed on: the light stays open
    // until its own OK and still returns 0.
    EXPECT_EQ(Run(DLG_LIGHT, OBJECTPARAMPROC, &light), 0);
    EXPECT_EQ(OnlyMessageBox().text, "WM_INITDIALOG( ColorParamProc() ): (**COL)lParam == NULL !");
}

}  // namespace
