// lumo_win16_demo: the demonstration program on a desktop.

#include "platform/win16/demo/demo_program.h"

int main(int argc, char** argv) { return Win16Main(argc, argv, DemoMain); }
