// Skinned buttons and the skinned frame: child windows that are never shown; the kit draws them
// on the window's own surface.
#include "../../skin/surface.h"
#include "../program.h"
#include "controls.h"

namespace {
class SkinnedButton final : public Control {
 public:
  using Control::Control;
  bool Create() override {
    if (!CreatePlaceholder()) return false;
    const ControlDescription& d = description_;
    const std::uint32_t windowId = window_.Description().id;
    const std::uint32_t controlId = d.id;
    window_.Surface().AddButton(RECT{d.left, d.top, d.left + d.width, d.top + d.height}, *d.button,
                                [windowId, controlId](int eventNumber) { RaiseEvent(windowId, controlId, eventNumber); });
    return true;
  }
};

class SkinnedFrame final : public Control {
 public:
  using Control::Control;
  bool Create() override {
    if (!CreatePlaceholder()) return false;
    window_.Surface().SetFrame(*description_.frame);
    return true;
  }
};
}  // namespace

std::unique_ptr<Control> MakeSkinnedButton(LoadedWindow& window, const ControlDescription& description) {
  return std::make_unique<SkinnedButton>(window, description);
}

std::unique_ptr<Control> MakeSkinnedFrame(LoadedWindow& window, const ControlDescription& description) {
  return std::make_unique<SkinnedFrame>(window, description);
}
