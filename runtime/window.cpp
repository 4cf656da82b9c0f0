/*
 * Builds a top-level window and its controls from a window description and routes the window's
 * messages. Build creates the native window, and its WM_NCCREATE ties the handle to this object;
 * Build then makes the controls and fixes their stacking and visibility. Messages go first to the
 * skin surface, if one exists, and then to the controls for colour and command messages. Closing
 * always destroys the window, and WM_NCDESTROY clears the handle and reports the loss.
 */
#include "window.h"

#include "../skin/surface.h"
#include "controls/controls.h"
#include "program.h"

namespace {
constexpr char kWindowClass[] = "VisualRunTimeWindow";
constexpr DWORD kRequestedStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;  // fixed frame, no system menu
}  // namespace

bool Control::Raise(int eventNumber, int argument) const {
  return RaiseEvent(window_.Description().id, description_.id, eventNumber, argument);
}

bool Control::CreatePlaceholder() {
  // WS_VISIBLE is left out, so the placeholder stays hidden; only its place, size and tab stop
  // come from the description.
  const DWORD style = WS_CHILD | (description_.tabStop ? WS_TABSTOP : 0);
  handle_.Reset(CreateWindowExA(0, "STATIC", "", style, description_.left, description_.top, description_.width,
                                description_.height, window_.Handle(), nullptr, ProgramInstance(), nullptr));
  return handle_.Get() != nullptr;
}

LoadedWindow::LoadedWindow(const WindowDescription& description) : description_(description) {}

LoadedWindow::~LoadedWindow() { Destroy(); }

void LoadedWindow::RegisterClasses() {
  WNDCLASSA windowClass = {};
  windowClass.style = CS_DBLCLKS;  // the second press of a double click is no press
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = ProgramInstance();
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassA(&windowClass);
  RegisterControlClasses();
}

SkinSurface& LoadedWindow::Surface() {
  if (!surface_) surface_ = std::make_unique<SkinSurface>(handle_);
  return *surface_;
}

Control* LoadedWindow::FindControl(std::uint32_t id) const {
  // While the window is built, the controls not yet made are empty places.
  for (const auto& control : controls_)
    if (control && control->Description().id == id) return control.get();
  return nullptr;
}

bool LoadedWindow::Build() {
  // The window is centred on the primary screen: a width of 400 on a 1024-pixel screen gives left
  // = 312.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - description_.width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - description_.height) / 2;
  const DWORD style = description_.caption ? kRequestedStyle : (WS_POPUP | WS_CLIPCHILDREN);
  if (!CreateWindowExA(0, kWindowClass, description_.title, style, left, top, description_.width,
                       description_.height, nullptr, nullptr, ProgramInstance(), this))
    return false;
  RECT outer;
  GetWindowRect(handle_, &outer);
  // The description gives the outer size; if Windows produced another size for this style, the
  // window is resized to match and keeps its position.
  if (outer.right - outer.left != description_.width || outer.bottom - outer.top != description_.height)
    SetWindowPos(handle_, nullptr, 0, 0, description_.width, description_.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (description_.iconResource) {
    // One resource is loaded at both sizes, one for each icon slot; the icons are owned here and
    // destroyed in Destroy.
    bigIcon_ = static_cast<HICON>(LoadImageA(ProgramInstance(), description_.iconResource, IMAGE_ICON, 32, 32, 0));
    smallIcon_ = static_cast<HICON>(LoadImageA(ProgramInstance(), description_.iconResource, IMAGE_ICON, 16, 16, 0));
    SendMessageA(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    SendMessageA(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
  }

  // Created in reverse list order, each hidden.
  controls_.resize(description_.controls.size());
  // Counting down makes later entries first, so while a control is being created, FindControl sees
  // only the controls after it in the list.
  for (std::size_t i = description_.controls.size(); i-- > 0;) {
    controls_[i] = MakeControl(description_.controls[i]);
    // An unknown kind or a failed child window fails the whole build; the controls made so far
    // stay in controls_ until Destroy.
    if (!controls_[i] || !controls_[i]->Create()) return false;
  }
  // Stacked in list order: the first on top, each further one below the one before.
  HWND above = HWND_TOP;
  for (const auto& control : controls_) {
    // Each control goes below the one before it: for a list A, B, C the order from top to bottom
    // is A, B, C.
    SetWindowPos(control->Handle(), above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = control->Handle();
  }
  for (const auto& control : controls_) {
    const ControlDescription& d = control->Description();
    // Only edit boxes and transparent labels are shown as real windows, without activation; every
    // other kind stays a hidden placeholder.
    const bool ownWindow = d.kind == ControlKind::EditBox || d.kind == ControlKind::TransparentLabel;
    ShowWindow(control->Handle(), ownWindow && d.visible ? SW_SHOWNA : SW_HIDE);
  }
  return true;
}

void LoadedWindow::Show() { ShowWindow(handle_, SW_SHOW); }

void LoadedWindow::Destroy() {
  // DestroyWindow sends WM_NCDESTROY, which sets handle_ to null before the controls are released.
  if (handle_) DestroyWindow(handle_);
  controls_.clear();
  surface_.reset();
  if (bigIcon_) DestroyIcon(std::exchange(bigIcon_, nullptr));
  if (smallIcon_) DestroyIcon(std::exchange(smallIcon_, nullptr));
}

std::unique_ptr<Control> LoadedWindow::MakeControl(const ControlDescription& description) {
  switch (description.kind) {
    case ControlKind::ZipComponent: return MakeZipComponent(*this, description);
    case ControlKind::SkinnedButton: return MakeSkinnedButton(*this, description);
    case ControlKind::SkinnedFrame: return MakeSkinnedFrame(*this, description);
    case ControlKind::EditBox: return MakeEditBox(*this, description);
    case ControlKind::TransparentLabel: return MakeTransparentLabel(*this, description);
  }
  return nullptr;
}

LRESULT CALLBACK LoadedWindow::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // lpCreateParams carries the this that Build passed to CreateWindowExA; storing the handle
    // here lets later creation messages use handle_ before CreateWindowExA returns.
    auto* window = static_cast<LoadedWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    window->handle_ = handle;
    SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<LoadedWindow*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
  // Messages that come before WM_NCCREATE, and those that come after WM_NCDESTROY has cleared the
  // slot, find no object and go to the default procedure.
  if (!window) return DefWindowProcA(handle, message, wParam, lParam);
  return window->HandleMessage(message, wParam, lParam);
}

LRESULT LoadedWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The skin surface sees every message first and may consume it, supplying the result.
  if (surface_ && surface_->HandleMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_COMMAND:
      for (const auto& control : controls_)
        if (control && control->OnParentMessage(message, wParam, lParam, result)) return result;
      break;
    case WM_CLOSE:
      // Nothing may refuse the close: the close-query events have no handler to say no.
      DestroyWindow(handle_);
      return 0;
    case WM_NCDESTROY: {
      HWND gone = std::exchange(handle_, nullptr);
      // The slot is cleared first, so any further message for this handle goes to the default
      // procedure instead of this object.
      SetWindowLongPtrA(gone, GWLP_USERDATA, 0);
      const LRESULT cleanedUp = DefWindowProcA(gone, message, wParam, lParam);
      OnLoadedWindowGone();
      return cleanedUp;
    }
  }
  return DefWindowProcA(handle_, message, wParam, lParam);
}

HFONT CreateDescribedFont(const FontSpec& font) {
  return CreateFontA(font.height, 0, 0, 0, font.weight, font.italic, font.underline, font.strikeOut, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, font.face);
}
