// The edit box: a system EDIT control with the run time's colours, font and a single text line
// centred vertically in its height.
#include <cstring>

#include "../program.h"
#include "../properties.h"
#include "controls.h"

namespace {
// Name of the window property holding the EditBox pointer, so the static Subclass finds its
// object.
constexpr char kSelfProperty[] = "VisualRunTimeControl";

COLORREF ToColorRef(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

class EditBox final : public Control {
 public:
  using Control::Control;
  // Puts the system procedure back and drops the property, so a window outliving this object no
  // longer routes messages to Subclass.
  ~EditBox() override {
    if (Handle() && IsWindow(Handle())) {
      SetWindowLongPtrA(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProcedure_));
      RemovePropA(Handle(), kSelfProperty);
    }
  }

  // WS_VISIBLE is never set here; settings only add read-only, border, scroll, tab-stop and
  // disabled styles.
  bool Create() override {
    const EditBoxSettings& settings = *description_.editBox;
    DWORD style = WS_CHILD | ES_LEFT;
    if (settings.autoHorizontalScroll) style |= ES_AUTOHSCROLL;
    if (settings.readOnly) style |= ES_READONLY;
    if (settings.border) style |= WS_BORDER;
    if (description_.tabStop) style |= WS_TABSTOP;
    if (description_.disabled) style |= WS_DISABLED;
    handle_.Reset(CreateWindowExA(0, "EDIT", "", style, description_.left, description_.top, description_.width,
                                  description_.height, window_.Handle(), nullptr, ProgramInstance(), nullptr));
    if (!Handle()) return false;
    font_.Reset(CreateDescribedFont(settings.font));
    background_.Reset(CreateSolidBrush(ToColorRef(settings.backgroundColour)));
    // Subclassed by hand: comctl32 is no DLL the system always takes from its own folder.
    SetPropA(Handle(), kSelfProperty, this);
    // The property is set first, so the very first message reaching Subclass finds its object; the
    // old procedure is kept for CallWindowProcA.
    systemProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
    // The font goes in before the frame is recomputed, because WM_NCCALCSIZE measures a line with
    // font_.
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    SendMessageA(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(settings.maximumLength), 0);
    // The frame is computed again now that the font is known: one line, centred.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The initial text is set without raising the change event, and the selection is collapsed to
    // the start so nothing shows highlighted.
    stored_ = CopyText(settings.text);
    SetTextQuietly(stored_.c_str());
    SendMessageA(Handle(), EM_SETSEL, 0, 0);
    return true;
  }

  // Only the text property is read; other properties, an empty box or a read of zero characters
  // give an empty Text, freeing the buffer in the last case.
  Text ReadText(int propertyNumber) override {
    if (propertyNumber != property::kText) return Text();
    const int length = GetWindowTextLengthA(Handle());
    if (length <= 0) return Text();
    char* text = AllocateText(static_cast<std::size_t>(length) + 1);
    const int got = GetWindowTextA(Handle(), text, length + 1);
    text[got] = '\0';
    if (got == 0) {
      FreeText(text);
      return Text();
    }
    return Text(text);
  }

  // Raises the change event itself, once per write, since the system's own notifications are
  // swallowed in OnParentMessage.
  void WriteText(int propertyNumber, const char* value) override {
    if (propertyNumber != property::kText) return;
    stored_ = CopyText(value);
    SetTextQuietly(stored_.c_str());
    Raise(event::kChange);
  }

  // Sees the parent's messages; returns true with result set only for messages about this box.
  bool OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    switch (message) {
      // A read-only edit asks for its colours with WM_CTLCOLORSTATIC rather than WM_CTLCOLOREDIT,
      // so both are answered alike.
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORSTATIC: {
        if (reinterpret_cast<HWND>(lParam) != Handle()) return false;
        const EditBoxSettings& settings = *description_.editBox;
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, ToColorRef(settings.textColour));
        SetBkColor(dc, ToColorRef(settings.backgroundColour));
        result = reinterpret_cast<LRESULT>(background_.Get());
        return true;
      }
      case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) != Handle()) return false;
        // The system's change notifications of a run-time write are not the control's change event.
        result = 0;
        return true;
    }
    return false;
  }

 private:
  // Sets the text directly; the system's change notification this causes is swallowed by
  // OnParentMessage.
  void SetTextQuietly(const char* text) { SetWindowTextA(Handle(), text); }

  // Height of one text line: the letter W in the box's font.
  int LineHeight() const {
    HDC dc = GetDC(Handle());
    HGDIOBJ old = SelectObject(dc, font_.Get());
    SIZE size = {};
    GetTextExtentPoint32A(dc, "W", 1, &size);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    return size.cy;
  }

  // With a border, or before the font exists, the system procedure handles the frame messages
  // unchanged.
  static LRESULT CALLBACK Subclass(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<EditBox*>(GetPropA(handle, kSelfProperty));
    const EditBoxSettings& settings = *self->description_.editBox;
    switch (message) {
      // Shrinks the client area to one line centred in the box: a 28-pixel box with a 16-pixel
      // line leaves freeSpace 12, so the top moves down 6 and the bottom sits 16 below it, 6 above
      // the box's edge; with no free space the area stays as is.
      case WM_NCCALCSIZE: {
        if (settings.border || !self->font_.Get()) break;
        RECT& area = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
        const int line = self->LineHeight();
        const int freeSpace = (area.bottom - area.top) - line;
        if (freeSpace > 0) {
          area.top += freeSpace / 2;
          area.bottom = area.top + line;
        }
        return 0;
      }
      // Fills the bands left above and below the client area with the background brush; both
      // rectangles are moved to window-relative coordinates, and the client area is clipped out so
      // its text is not painted over.
      case WM_NCPAINT: {
        if (settings.border) break;
        HDC dc = GetWindowDC(handle);
        RECT window, client;
        GetWindowRect(handle, &window);
        GetClientRect(handle, &client);
        MapWindowPoints(handle, nullptr, reinterpret_cast<POINT*>(&client), 2);
        OffsetRect(&client, -window.left, -window.top);
        OffsetRect(&window, -window.left, -window.top);
        ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
        FillRect(dc, &window, self->background_.Get());
        ReleaseDC(handle, dc);
        return 0;
      }
      case WM_NCHITTEST: {
        if (settings.border) break;
        // Screen coordinates are sign-extended through short, since they are negative left of or
        // above the primary monitor.
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ScreenToClient(handle, &point);
        RECT client;
        GetClientRect(handle, &client);
        // Points in the bands around the centred line report HTBORDER, the line itself HTCLIENT.
        return PtInRect(&client, point) ? HTCLIENT : HTBORDER;
      }
      // Returning 1 tells the system the background is already erased.
      case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(handle, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, self->background_.Get());
        return 1;
      }
    }
    return CallWindowProcA(self->systemProcedure_, handle, message, wParam, lParam);
  }

  // Valid once Create has subclassed the window; Subclass forwards every unhandled message to it.
  WNDPROC systemProcedure_ = nullptr;
  UniqueGdiObject<HFONT> font_;
  UniqueGdiObject<HBRUSH> background_;
  // Owns the text last set, from the settings or a run-time write.
  Text stored_;
};
}  // namespace

std::unique_ptr<Control> MakeEditBox(LoadedWindow& window, const ControlDescription& description) {
  return std::make_unique<EditBox>(window, description);
}
