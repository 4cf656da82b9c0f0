// Windows and controls built from the descriptions (run-time internals).
#pragma once
#include <windows.h>
#include <memory>
#include <vector>

#include "description.h"
#include "owners.h"
#include "text.h"

class LoadedWindow;
class SkinSurface;

class Control {
 public:
  Control(LoadedWindow& window, const ControlDescription& description) : window_(window), description_(description) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Creates the control's child window, hidden. False when it cannot be made.
  virtual bool Create() = 0;
  // Messages the parent window receives on the control's behalf (colours, notifications).
  virtual bool OnParentMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
  virtual Text ReadText(int /*propertyNumber*/) { return Text(); }
  virtual void WriteText(int /*propertyNumber*/, const char* /*value*/) {}

  HWND Handle() const { return handle_.Get(); }
  const ControlDescription& Description() const { return description_; }
  LoadedWindow& Window() const { return window_; }
  // Raises one of this control's events through the dispatcher.
  bool Raise(int eventNumber, int argument = 0) const;

 protected:
  // A plain child window that stands for a control the kit draws (never shown).
  bool CreatePlaceholder();

  LoadedWindow& window_;
  const ControlDescription& description_;
  UniqueWindow handle_;
};

class LoadedWindow {
 public:
  explicit LoadedWindow(const WindowDescription& description);
  ~LoadedWindow();
  LoadedWindow(const LoadedWindow&) = delete;
  LoadedWindow& operator=(const LoadedWindow&) = delete;

  // Creates the window and its controls, hidden, stacked and shown as described.
  bool Build();
  void Show();
  void Destroy();

  HWND Handle() const { return handle_; }
  bool Alive() const { return handle_ != nullptr; }
  const WindowDescription& Description() const { return description_; }
  Control* FindControl(std::uint32_t id) const;
  SkinSurface& Surface();

  static void RegisterClasses();

 private:
  static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  std::unique_ptr<Control> MakeControl(const ControlDescription& description);

  const WindowDescription& description_;
  HWND handle_ = nullptr;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  std::unique_ptr<SkinSurface> surface_;
  std::vector<std::unique_ptr<Control>> controls_;  // list order
};

// The loaded window that holds this window handle (itself or a descendant), or null.
LoadedWindow* LoadedWindowContaining(HWND window);
// The control behind a reference; the run-time error when it is not loaded.
Control& ResolveControl(std::uint32_t windowId, std::uint32_t controlId);
// Called by a loaded window once its handle is gone.
void OnLoadedWindowGone();
// A font made from a description, with the run time's fixed character set and quality.
HFONT CreateDescribedFont(const FontSpec& font);
