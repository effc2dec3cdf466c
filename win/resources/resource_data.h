#pragma once

// The data of the resource files of this folder, one object per file, named for its file
// (dialog_200.cpp holds DIALOG_200). resources.cpp lists them in the workbench's table.

#include "platform/win16/win16.h"

extern const MENUITEM_DATA MAIN_MENU[];
extern const MENUITEM_DATA EDIT_MENU[];
extern const MENUITEM_DATA TRACE_MENU[];

extern const ACCEL EDIT_ACCELERATORS[];

extern const DIALOG_DATA DIALOG_100;
extern const DIALOG_DATA DIALOG_200;
extern const DIALOG_DATA DIALOG_300;
extern const DIALOG_DATA DIALOG_400;
extern const DIALOG_DATA DIALOG_500;
extern const DIALOG_DATA DIALOG_600;
extern const DIALOG_DATA DIALOG_700;
extern const DIALOG_DATA DIALOG_800;
extern const DIALOG_DATA DIALOG_900;
extern const DIALOG_DATA DIALOG_1000;
extern const DIALOG_DATA DIALOG_1100;
extern const DIALOG_DATA DIALOG_1200;

extern const IMAGE_DATA BITMAP_ED_MOV_D;
extern const IMAGE_DATA BITMAP_ED_MOV_I;
extern const IMAGE_DATA BITMAP_ED_MOV_L;
extern const IMAGE_DATA BITMAP_ED_MOV_O;
extern const IMAGE_DATA BITMAP_ED_MOV_R;
extern const IMAGE_DATA BITMAP_ED_MOV_U;
extern const IMAGE_DATA BITMAP_ED_ROT_XN;
extern const IMAGE_DATA BITMAP_ED_ROT_XP;
extern const IMAGE_DATA BITMAP_ED_ROT_YN;
extern const IMAGE_DATA BITMAP_ED_ROT_YP;
extern const IMAGE_DATA BITMAP_ED_ROT_ZN;
extern const IMAGE_DATA BITMAP_ED_ROT_ZP;

extern const IMAGE_DATA ICON_LUMO;
extern const IMAGE_DATA ICON_LUMO_EDIT;
extern const IMAGE_DATA ICON_LUMO_TRACE;
