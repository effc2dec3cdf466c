// Procedure instances: every procedure is called directly, so an instance is the procedure.

#include "platform/win16/win16.h"

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }
void FreeProcInstance(FARPROC) {}
