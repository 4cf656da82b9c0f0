#include "surface.h"

#include <windowsx.h>

#include "kit.h"
#include "painter.h"

SkinSurface::SkinSurface(HWND window) : window_(window) {}
SkinSurface::~SkinSurface() = default;

void SkinSurface::SetFrame(const SkinnedFrameSettings& frame) {
  frame_ = &frame;
  RECT outer;
  GetWindowRect(window_, &outer);
  LONG_PTR style = GetWindowLongPtrA(window_, GWL_STYLE);
  style &= ~static_cast<LONG_PTR>(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  SetWindowLongPtrA(window_, GWL_STYLE, style | WS_POPUP);
  LONG_PTR extended = GetWindowLongPtrA(window_, GWL_EXSTYLE);
  extended &= ~static_cast<LONG_PTR>(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
  SetWindowLongPtrA(window_, GWL_EXSTYLE, extended);
  SetWindowPos(window_, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
               SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SkinSurface::AddButton(RECT place, const SkinnedButtonSettings& settings, std::function<void(int)> raise) {
  buttons_.push_back(Button{place, &settings, std::move(raise)});
}

int SkinSurface::HitTest(POINT point) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (PtInRect(&buttons_[i].place, point)) return static_cast<int>(i);
  return ClickTracker::kNone;
}

void SkinSurface::RefreshLooks() {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const Look look = tracker_.LookOf(static_cast<int>(i));
    if (look == buttons_[i].shown) continue;
    buttons_[i].shown = look;
    InvalidateRect(window_, &buttons_[i].place, FALSE);
  }
  UpdateWindow(window_);
}

void SkinSurface::TrackLeave() {
  if (trackingLeave_) return;
  TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window_, 0};
  trackingLeave_ = TrackMouseEvent(&track) != FALSE;
}

void SkinSurface::Paint(HDC dc, const RECT& area) {
  RECT client;
  GetClientRect(window_, &client);
  const int width = client.right, height = client.bottom;
  if (width < 1 || height < 1) return;
  // Drawn off screen first, so a look change never flickers through the frame.
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  if (frame_) DrawFrameSkin(memory, SIZE{width, height}, *frame_);
  for (const Button& button : buttons_) DrawButtonSkin(memory, button.place, *button.settings, button.shown);
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory, area.left, area.top, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

bool SkinSurface::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      Paint(dc, paint.rcPaint);
      EndPaint(window_, &paint);
      result = 0;
      return true;
    }
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(window_, &client);
      Paint(reinterpret_cast<HDC>(wParam), client);
      result = 0;
      return true;
    }
    case WM_NCHITTEST:
      // No title band and no resize border: nothing moves or sizes the window.
      if (!frame_) return false;
      result = HTCLIENT;
      return true;
    case WM_MOUSEMOVE:
      TrackLeave();
      tracker_.Move(HitTest(point));
      RefreshLooks();
      return false;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      tracker_.LeaveSurface();
      RefreshLooks();
      return false;
    case WM_LBUTTONDOWN:
      SetFocus(window_);
      TrackLeave();
      tracker_.Press(HitTest(point));
      RefreshLooks();
      return false;
    case WM_LBUTTONDBLCLK:
      SetFocus(window_);
      tracker_.DoubleClick(HitTest(point));
      RefreshLooks();
      return false;
    case WM_LBUTTONUP: {
      const int clicked = tracker_.Release(HitTest(point));
      // The hover look is on screen before the handler runs.
      RefreshLooks();
      if (clicked != ClickTracker::kNone) buttons_[static_cast<std::size_t>(clicked)].raise(0);
      return false;
    }
  }
  return false;
}
