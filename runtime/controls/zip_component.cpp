// The ZIP component: an invisible control whose method extracts archives and reports progress.
#include "../zip_component.h"

#include "../program.h"
#include "../zip/extract.h"
#include "controls.h"

namespace {
class ZipComponent final : public Control {
 public:
  using Control::Control;
  bool Create() override { return CreatePlaceholder(); }
};
}  // namespace

std::unique_ptr<Control> MakeZipComponent(LoadedWindow& window, const ControlDescription& description) {
  return std::make_unique<ZipComponent>(window, description);
}

int ExtractAll(ControlRef component, const char* zipPath, const char* targetFolder) {
  Control& control = ResolveControl(component.windowId, component.controlId);
  // Progress reaches a handler only while the component's window exists.
  return ExtractArchive(zipPath, targetFolder, [&control](int percent) {
    if (!IsWindow(control.Handle())) return true;
    const bool goOn = control.Raise(event::kProgress, percent);
    return goOn || !IsWindow(control.Handle());
  });
}
