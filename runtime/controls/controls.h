// The control kinds of the run time.
#pragma once
#include <memory>

#include "../window.h"

// Registers the label's window class; it must run before any label's Create, which names that
// class.
void RegisterControlClasses();
// Each factory only builds the object for one description; the window exists after its Create.
std::unique_ptr<Control> MakeZipComponent(LoadedWindow& window, const ControlDescription& description);
std::unique_ptr<Control> MakeSkinnedButton(LoadedWindow& window, const ControlDescription& description);
std::unique_ptr<Control> MakeSkinnedFrame(LoadedWindow& window, const ControlDescription& description);
std::unique_ptr<Control> MakeEditBox(LoadedWindow& window, const ControlDescription& description);
std::unique_ptr<Control> MakeTransparentLabel(LoadedWindow& window, const ControlDescription& description);
