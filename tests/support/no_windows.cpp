// For test programs that use the run time's operations without loading a window.
#include "description.h"

std::span<const WindowDescription> ProgramWindowDescriptions() { return {}; }
