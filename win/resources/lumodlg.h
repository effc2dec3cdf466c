#pragma once

// LUMODLG: the numbers shared by the workbench's resources and its window and dialog
// procedures: menu commands, window-to-window commands, dialog template numbers and the ids of
// every dialog control. Plain constants, so resource data and procedures include it alike.

// Commands of the project window (menu MainMenuClass).
constexpr int CMD_PROJECT_NEW = 1060;
constexpr int CMD_PROJECT_CLOSE = 1061;
constexpr int CMD_PROJECT_OPEN = 1062;
constexpr int CMD_PROJECT_SAVE = 1063;
constexpr int CMD_PROJECT_EDITOR = 1065;
constexpr int CMD_PROJECT_TRACER = 1066;
constexpr int CMD_PROJECT_HIERARCHY = 1067;
constexpr int CMD_PROJECT_EXIT = 1068;
// After them: the scene rendered to a picture file in the background.
constexpr int CMD_PROJECT_RENDER = 1069;

// Commands of the tracer window (menu TraceMenuClass); 1005 is posted by the window to itself.
constexpr int CMD_TRACE = 1001;
constexpr int CMD_STOP = 1002;
constexpr int CMD_SAVE_TGA = 1003;
constexpr int CMD_TRACE_CLOSE = 1004;
constexpr int CMD_NEXT_LINE = 1005;
// The live picture: traced on every core, coarse to fine, again after every change.
constexpr int CMD_LIVE_TRACE = 1006;

// Commands of the editor window (menu EditMenuClass): "&Object" popup.
constexpr int CMD_INSERT_SPHERE = 1020;
constexpr int CMD_INSERT_PLANE = 1021;
constexpr int CMD_INSERT_TUBE = 1022;
constexpr int CMD_INSERT_QUADRIC = 1023;
constexpr int CMD_INSERT_LIGHT = 1024;
constexpr int CMD_DELETE = 1033;
constexpr int CMD_AND = 1037;
constexpr int CMD_AND_NOT = 1038;
constexpr int CMD_UNLINK = 1039;
constexpr int CMD_OBJECT_LOAD = 1042;
constexpr int CMD_OBJECT_SAVE = 1043;
constexpr int CMD_PARAMETER = 1044;
constexpr int CMD_TEXTURE = 1045;
// After them: the project's undo history (menu items and the keys of "EditAccelerators").
constexpr int CMD_UNDO = 1046;
constexpr int CMD_REDO = 1047;

// Commands of the editor window: "&Options" popup.
constexpr int CMD_ZDIV = 1027;
constexpr int CMD_GRID = 1028;
constexpr int CMD_DBLBUF = 1029;
constexpr int CMD_VIEW_XY = 1030;
constexpr int CMD_VIEW_ZY = 1031;
constexpr int CMD_VIEW_XZ = 1032;
constexpr int CMD_CAMERA = 1036;

// Commands the project window and the editors send to every editor window.
constexpr int CMD_DETACH_SCENE = 1048;
constexpr int CMD_ATTACH_SCENE = 1049;
constexpr int CMD_REDRAW = 1050;

// Dialog template numbers.
constexpr int DLG_NOISE = 100;
constexpr int DLG_TEXTURE = 200;
constexpr int DLG_STRIP = 300;
constexpr int DLG_OBJECT = 400;  // "Objectparameter": position, rotation, size (tubes)
constexpr int DLG_COLOR = 500;
constexpr int DLG_CAMERA = 600;
constexpr int DLG_SPHERE = 700;
constexpr int DLG_PLANE = 800;
constexpr int DLG_QUADRIC = 900;
constexpr int DLG_LIGHT = 1000;
constexpr int DLG_RENDER = 1100;           // "Render to file": size, antialiasing, file
constexpr int DLG_RENDER_PROGRESS = 1200;  // "Rendering": lines done, time left, "&Stop"

// Dialog 100 "Distortion".
constexpr int IDC_NOISE_FACTOR = 102;
constexpr int IDC_NOISE_CANCEL = 103;
constexpr int IDC_NOISE_OK = 104;
constexpr int IDC_NOISE_ROT_Y = 105;
constexpr int IDC_NOISE_ROT_Z = 106;
constexpr int IDC_NOISE_SIZE_X = 107;
constexpr int IDC_NOISE_SIZE_Y = 108;
constexpr int IDC_NOISE_SIZE_Z = 109;
constexpr int IDC_NOISE_ROT_X = 110;
constexpr int IDC_NOISE_POS_X = 111;
constexpr int IDC_NOISE_POS_Y = 112;
constexpr int IDC_NOISE_POS_Z = 113;
constexpr int IDC_NOISE_DEPTH = 115;
constexpr int IDC_NOISE_NOISE = 120;
constexpr int IDC_NOISE_TURB = 121;
constexpr int IDC_NOISE_OFF = 123;

// Dialog 200 "Texture".
constexpr int IDC_TEX_NEXT = 201;
constexpr int IDC_TEX_PREV = 202;
constexpr int IDC_TEX_MOD_COLOR = 204;
constexpr int IDC_TEX_MOD_NORMAL = 205;
constexpr int IDC_TEX_COLORTABLE = 206;
constexpr int IDC_TEX_DISTORTION = 207;
constexpr int IDC_TEX_POS_X = 208;
constexpr int IDC_TEX_POS_Y = 209;
constexpr int IDC_TEX_POS_Z = 210;
constexpr int IDC_TEX_ROT_Y = 211;
constexpr int IDC_TEX_ROT_Z = 212;
constexpr int IDC_TEX_SIZE_X = 213;
constexpr int IDC_TEX_SIZE_Y = 214;
constexpr int IDC_TEX_SIZE_Z = 215;
constexpr int IDC_TEX_ROT_X = 216;
constexpr int IDC_TEX_FUNCTION = 217;
constexpr int IDC_TEX_REFRACTION = 218;
constexpr int IDC_TEX_REFLECTION = 219;
constexpr int IDC_TEX_AMBIENT = 220;
constexpr int IDC_TEX_DIFFUSE = 221;
constexpr int IDC_TEX_WIDENESS = 222;
constexpr int IDC_TEX_PHONG = 223;
constexpr int IDC_TEX_PH_WIDE = 224;
constexpr int IDC_TEX_LOAD = 225;
constexpr int IDC_TEX_SAVE = 226;
constexpr int IDC_TEX_CANCEL = 227;
constexpr int IDC_TEX_OK = 228;
constexpr int IDC_TEX_PREVIEW = 229;
constexpr int IDC_TEX_NEW = 230;

// Dialog 300: the editor's move/rotate strip. Fields show the view position and rotation.
constexpr int IDC_STRIP_POS_X = 301;
constexpr int IDC_STRIP_POS_Y = 302;
constexpr int IDC_STRIP_POS_Z = 303;
constexpr int IDC_STRIP_ROT_X = 304;
constexpr int IDC_STRIP_ROT_Y = 305;
constexpr int IDC_STRIP_ROT_Z = 306;
// Its twelve owner-drawn buttons, in the order of the bitmaps ED_ROT_XP .. ED_MOV_O.
constexpr int IDC_STRIP_ROT_XP = 307;
constexpr int IDC_STRIP_ROT_XN = 308;
constexpr int IDC_STRIP_ROT_YP = 309;
constexpr int IDC_STRIP_ROT_YN = 310;
constexpr int IDC_STRIP_ROT_ZP = 311;
constexpr int IDC_STRIP_ROT_ZN = 312;
constexpr int IDC_STRIP_MOV_L = 313;
constexpr int IDC_STRIP_MOV_R = 314;
constexpr int IDC_STRIP_MOV_U = 315;
constexpr int IDC_STRIP_MOV_D = 316;
constexpr int IDC_STRIP_MOV_I = 317;
constexpr int IDC_STRIP_MOV_O = 318;
constexpr int IDC_STRIP_FIRST_BUTTON = IDC_STRIP_ROT_XP;
constexpr int IDC_STRIP_LAST_BUTTON = IDC_STRIP_MOV_O;

// Object dialogs 400, 600, 700, 800, 900 and 1000 share these ids.
constexpr int IDC_OBJ_CANCEL = 401;
constexpr int IDC_OBJ_OK = 402;
constexpr int IDC_OBJ_TEXTURE = 403;  // "&Texture", or "&Color" in dialog 1000
constexpr int IDC_OBJ_ROT_Y = 404;
constexpr int IDC_OBJ_ROT_Z = 405;
constexpr int IDC_OBJ_SIZE_X = 406;
constexpr int IDC_OBJ_SIZE_Y = 407;
constexpr int IDC_OBJ_SIZE_Z = 408;
constexpr int IDC_OBJ_POS_X = 409;
constexpr int IDC_OBJ_POS_Y = 410;
constexpr int IDC_OBJ_POS_Z = 411;
constexpr int IDC_OBJ_ROT_X = 412;
// The "Aspect-Ratio" field of dialog 600 "Camera", the one control no other object dialog has.
constexpr int IDC_OBJ_ASPECT = 413;
// Quadric coefficients of dialog 900 and their group box "Parameter".
constexpr int IDC_QUAD_D = 902;
constexpr int IDC_QUAD_G = 903;
constexpr int IDC_QUAD_E = 905;
constexpr int IDC_QUAD_H = 906;
constexpr int IDC_QUAD_F = 908;
constexpr int IDC_QUAD_J = 909;
constexpr int IDC_QUAD_GROUP = 910;
constexpr int IDC_QUAD_K = 911;
constexpr int IDC_QUAD_C = 913;
constexpr int IDC_QUAD_B = 914;
constexpr int IDC_QUAD_A = 915;

// Dialog 500 "Colortable".
constexpr int IDC_COLOR_A = 501;
constexpr int IDC_COLOR_LOAD = 502;
constexpr int IDC_COLOR_SAVE = 503;
constexpr int IDC_COLOR_CANCEL = 505;
constexpr int IDC_COLOR_OK = 506;
constexpr int IDC_COLOR_NEW = 507;
constexpr int IDC_COLOR_R = 510;
constexpr int IDC_COLOR_G = 511;
constexpr int IDC_COLOR_B = 512;
constexpr int IDC_COLOR_MIX = 513;
constexpr int IDC_COLOR_STRIP = 514;
constexpr int IDC_COLOR_ALPHA_STRIP = 515;
constexpr int IDC_COLOR_MARKERS = 516;
constexpr int IDC_COLOR_ALPHA_MARKERS = 520;
constexpr int IDC_COLOR_SWATCH = 521;
// The three mode radio buttons; their ids are also the dialog's mode values.
constexpr int MODE_MOVE = 517;
constexpr int MODE_INSERT = 518;
constexpr int MODE_DELETE = 519;

// Dialog 1100 "Render to file".
constexpr int IDC_RENDER_WIDTH = 1101;
constexpr int IDC_RENDER_HEIGHT = 1102;
constexpr int IDC_RENDER_SAMPLES = 1103;
constexpr int IDC_RENDER_FILE = 1104;
constexpr int IDC_RENDER_CANCEL = 1105;
constexpr int IDC_RENDER_OK = 1106;

// Dialog 1200 "Rendering".
constexpr int IDC_PROGRESS_LINES = 1201;
constexpr int IDC_PROGRESS_LEFT = 1202;
constexpr int IDC_PROGRESS_STOP = 1203;
