// The transparent label: its text over whatever the window's surface shows behind it.
#include "../program.h"
#include "../properties.h"
#include "controls.h"

namespace {
// Registered by RegisterControlClasses below; Create fails without it.
constexpr char kLabelClass[] = "VisualRunTimeLabel";

class TransparentLabel final : public Control {
 public:
  using Control::Control;

  // The object pointer travels as the creation parameter and is stored by Procedure at
  // WM_NCCREATE.
  bool Create() override {
    const TransparentLabelSettings& settings = *description_.label;
    text_ = CopyText(settings.text);
    font_.Reset(CreateDescribedFont(settings.font));
    const DWORD style = WS_CHILD | (description_.tabStop ? WS_TABSTOP : 0);
    handle_.Reset(CreateWindowExA(0, kLabelClass, text_.c_str(), style, description_.left, description_.top,
                                  description_.width, description_.height, window_.Handle(), nullptr,
                                  ProgramInstance(), this));
    return Handle() != nullptr;
  }

  // Returns a fresh copy, so the caller never holds text_ itself.
  Text ReadText(int propertyNumber) override { return propertyNumber == property::kText ? CopyText(text_.c_str()) : Text(); }

  // Invalidating repaints the label with the new text; unlike the edit box, no change event is
  // raised.
  void WriteText(int propertyNumber, const char* value) override {
    if (propertyNumber != property::kText) return;
    text_ = CopyText(value);
    InvalidateRect(Handle(), nullptr, TRUE);
  }

  // Messages arriving before WM_NCCREATE find no pointer stored, so self is null and they get
  // default handling.
  static LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      SetWindowLongPtrA(handle, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<TransparentLabel*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
    switch (message) {
      case WM_ERASEBKGND:
        return 1;  // the parent's surface is painted behind the text in WM_PAINT
      case WM_PAINT:
        if (self) {
          PAINTSTRUCT paint;
          HDC dc = BeginPaint(handle, &paint);
          self->Paint(handle, dc);
          EndPaint(handle, &paint);
          return 0;
        }
        break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
  }

 private:
  // Shifting the viewport by the label's offset in the parent makes the parent's WM_PRINTCLIENT
  // drawing line up: a label at (16, 8) moves the origin to (-16, -8), so the parent's point (16,
  // 8) lands at the label's (0, 0).
  void Paint(HWND handle, HDC dc) {
    // What the window shows behind the label, so it looks transparent.
    HWND parent = GetParent(handle);
    POINT origin = {0, 0};
    MapWindowPoints(handle, parent, &origin, 1);
    POINT previous;
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
    SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    // With no text, only the parent's surface is shown.
    if (text_.Empty()) return;
    const TransparentLabelSettings& settings = *description_.label;
    RECT client;
    GetClientRect(handle, &client);
    HGDIOBJ oldFont = SelectObject(dc, font_.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(settings.textColour.red, settings.textColour.green, settings.textColour.blue));
    // One line, vertically centred; DT_NOCLIP lets text run past the client area.
    DrawTextA(dc, text_.c_str(), -1, &client, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    SelectObject(dc, oldFont);
  }

  Text text_;
  UniqueGdiObject<HFONT> font_;
};
}  // namespace

// The class has no background brush, since Paint draws the parent's surface itself.
void RegisterControlClasses() {
  WNDCLASSA labelClass = {};
  labelClass.lpfnWndProc = TransparentLabel::Procedure;
  labelClass.hInstance = ProgramInstance();
  labelClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  labelClass.lpszClassName = kLabelClass;
  RegisterClassA(&labelClass);
}

std::unique_ptr<Control> MakeTransparentLabel(LoadedWindow& window, const ControlDescription& description) {
  return std::make_unique<TransparentLabel>(window, description);
}
