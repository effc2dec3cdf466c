/*
 * Hands the command line and standard streams to the tool.
 */
#include <cstdio>

#include "scene_tool/scene_tool.h"

int main(int argc, char** argv) { return RunSceneTool(argc, argv, stdout, stderr); }
