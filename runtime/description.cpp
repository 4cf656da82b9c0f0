#include "description.h"

#include <set>

namespace {
bool SettingsMatchKind(const ControlDescription& control) {
  const int settings = (control.button != nullptr) + (control.frame != nullptr) + (control.editBox != nullptr) +
                       (control.label != nullptr);
  switch (control.kind) {
    case ControlKind::ZipComponent: return settings == 0;
    case ControlKind::SkinnedButton: return settings == 1 && control.button && control.button->skin;
    case ControlKind::SkinnedFrame: return settings == 1 && control.frame && control.frame->skin;
    case ControlKind::EditBox: return settings == 1 && control.editBox;
    case ControlKind::TransparentLabel: return settings == 1 && control.label;
  }
  return false;
}

bool EventsValid(std::span<const EventBinding> events) {
  std::set<int> seen;
  for (const EventBinding& binding : events) {
    if (binding.event < 0 || !seen.insert(binding.event).second) return false;
    // At most one routine; an entry with none binds nothing.
    if (binding.handler != nullptr && binding.logicalHandler != nullptr) return false;
  }
  return true;
}
}  // namespace

const char* ValidateDescriptions(std::span<const WindowDescription> windows) {
  if (windows.empty()) return "no window";
  std::set<std::uint32_t> windowIds;
  for (const WindowDescription& window : windows) {
    if (!windowIds.insert(window.id).second) return "two windows share an id";
    if (!window.title) return "window without title";
    if (window.width < 1 || window.height < 1) return "window without size";
    if (!EventsValid(window.events)) return "window event bindings";
    std::set<std::uint32_t> controlIds{window.entryId};
    for (const ControlDescription& control : window.controls) {
      if (!controlIds.insert(control.id).second) return "two entries share an id";
      if (!control.name || !*control.name) return "control without name";
      if (control.width < 0 || control.height < 0) return "negative control size";
      if (!SettingsMatchKind(control)) return "control settings do not match its kind";
      if (!EventsValid(control.events)) return "control event bindings";
    }
  }
  return nullptr;
}

const WindowDescription* FindWindowDescription(std::span<const WindowDescription> windows, std::uint32_t id) {
  for (const WindowDescription& window : windows)
    if (window.id == id) return &window;
  return nullptr;
}
