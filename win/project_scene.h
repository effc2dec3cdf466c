#pragma once

// Putting a scene into the project and taking it out, and telling the windows that show it:
// the project's editors hear of it with CMD_ATTACH_SCENE or CMD_DETACH_SCENE and then
// CMD_REDRAW, its hierarchy windows with CMD_REDRAW. Neither touches the undo history
// (project_history.h).

#include "core/scene/records.h"
#include "platform/win16/win16.h"

// Puts scene in the place of the project's scene, which is released; enables the scene
// commands.
void PutProjectScene(HWND project, SCENE* scene);

// Detaches the project's editors from its scene and releases it; grays the scene commands.
void CloseProjectScene(HWND project);

// Grays or enables Save, Close, Editor and Tracer together; New, Open, Hierarchy and Exit
// stay enabled.
void EnableSceneCommands(HWND project, bool enable);

// CMD_REDRAW to the project's hierarchy windows.
void RedrawHierarchies(HWND project);
