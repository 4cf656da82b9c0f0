// The installer's start routine: the run time up, the window shown, the loop run.
#include "installer.h"
#include "program.h"

void InitProgram() {}
void OnProgramEnd() {}

int StartProgram() {
  RunTimeService(service::kStartUp);
  InitProgram();
  RunTimeService(service::kRegisterEndRoutine, OnProgramEnd);
  LoadStartWindow(kInstallerWindowId);
  RunMessageLoop();
  return 0;
}
