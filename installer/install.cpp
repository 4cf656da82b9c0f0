// The install sequence.
#include "installer.h"

void OnInstallClicked() {}
