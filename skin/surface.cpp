/*
 * Draws a window's skinned surface itself and turns mouse input into button looks and clicks.
 * Mouse messages go to the click tracker. RefreshLooks then compares each button's tracked look
 * with what is shown, and either invalidates the button's place or starts a fade timer. WM_PAINT
 * composes the frame background and every button picture off screen and copies the result to the
 * window in one transfer. Button pictures at rest are cached per look, while a fading button is
 * composed again on each timer tick.
 */
#include "surface.h"

#include <windowsx.h>

#include "fitting.h"

namespace {
// Fade timers of the window: the first id plus the button's index.
constexpr UINT_PTR kFirstFadeTimer = 0x5E10;

SIZE SizeOf(const RECT& place) { return SIZE{place.right - place.left, place.bottom - place.top}; }
}  // namespace

SkinSurface::SkinSurface(HWND window) : window_(window) {}
SkinSurface::~SkinSurface() = default;

// The outer rectangle is read before the styles change and is set back with SWP_FRAMECHANGED. The
// window keeps its place and size while its non-client frame is recomputed, so the whole window
// becomes client area. Only a pointer to frame is kept, so it must outlive the surface.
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

// settings is kept by pointer and must outlive the surface. A button's index in the vector is its
// id for the tracker, for hit tests and for its fade timer.
void SkinSurface::AddButton(RECT place, const SkinnedButtonSettings& settings, std::function<void(int)> raise) {
  buttons_.push_back(Button{place, &settings, std::move(raise), Look::Normal, CrossFade{}, {}, {}});
}

// The point is in client coordinates. The first button whose rectangle holds it wins, so where
// buttons overlap the earlier one is hit.
int SkinSurface::HitTest(POINT point) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (PtInRect(&buttons_[i].place, point)) return static_cast<int>(i);
  return ClickTracker::kNone;
}

void SkinSurface::RefreshLooks() {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    Button& button = buttons_[i];
    const Look look = tracker_.LookOf(static_cast<int>(i));
    // A cross-fading button never uses shown: the fade keeps its own looks, and a timer is set
    // only when Change returns true.
    if (button.settings->lookChange == LookChange::CrossFade) {
      // The timer's ticks draw the fade; the change itself shows nothing yet.
      if (button.fade.Change(look)) SetTimer(window_, kFirstFadeTimer + i, CrossFade::kTickMilliseconds, nullptr);
      continue;
    }
    // An unchanged look is skipped, so moves inside one button do not redraw it.
    if (look == button.shown) continue;
    button.shown = look;
    InvalidateRect(window_, &button.place, FALSE);
  }
  // UpdateWindow paints the invalidated places now instead of waiting until the message queue is
  // empty.
  UpdateWindow(window_);
}

bool SkinSurface::OnFadeTimer(WPARAM timer) {
  // Only ids from kFirstFadeTimer up to one less than kFirstFadeTimer plus the button count are
  // ours. With three buttons that is the first id and the two after it; other timers go back to
  // the window.
  if (timer < kFirstFadeTimer || timer >= kFirstFadeTimer + buttons_.size()) return false;
  Button& button = buttons_[timer - kFirstFadeTimer];
  // The timer is killed once Tick returns false, but the place is still invalidated and painted
  // once more on that tick.
  if (!button.fade.Tick()) KillTimer(window_, timer);
  InvalidateRect(window_, &button.place, FALSE);
  UpdateWindow(window_);
  return true;
}

// The enum's value indexes the skin's look images. The result is null when the button has no skin
// or Fitted gives nothing.
const Pixels* SkinSurface::LookPicture(const Button& button, Look look) {
  if (!button.settings->skin) return nullptr;
  return painter_.Fitted(button.settings->skin->looks[static_cast<int>(look)], SizeOf(button.place));
}

Pixels SkinSurface::Compose(const Button& button, Look look, const Look* fadingFrom, int step) {
  const SIZE size = SizeOf(button.place);
  const Pixels none(size.cx, size.cy);  // an empty look place, or an image that cannot be decoded
  const Pixels* target = LookPicture(button, look);
  // A missing picture becomes a fully transparent one of the button's size, so a fade to or from
  // an empty look still mixes two pictures of one size.
  Pixels picture = target ? *target : none;
  if (fadingFrom) {
    const Pixels* base = LookPicture(button, *fadingFrom);
    // The looks are mixed before the caption is drawn, so the caption stays at full strength
    // during a fade.
    picture = MixPremultiplied(base ? *base : none, picture, step);
  }
  // The insets always come from the first look, so the caption keeps one place whatever look is
  // shown.
  const Margins insets = button.settings->skin ? button.settings->skin->looks[0].captionInsets : Margins{};
  SkinPainter::DrawCaption(picture, button.settings->caption, button.settings->captionStyle, insets);
  return picture;
}

const Pixels& SkinSurface::ButtonPicture(Button& button) {
  // While fading, the picture is composed again on every call and stored in mixed. The returned
  // reference stays valid until the next call for this button.
  if (button.settings->lookChange == LookChange::CrossFade && button.fade.Fading()) {
    const Look base = button.fade.Base();
    button.mixed = Compose(button, button.fade.Target(), &base, button.fade.Step());
    return button.mixed;
  }
  // At rest, a cross-fading button shows the fade's target; any other button shows shown.
  const Look look = button.settings->lookChange == LookChange::CrossFade ? button.fade.Target() : button.shown;
  // A look at rest, caption included, is composed once and shown again from then on.
  Pixels& still = button.stills[static_cast<int>(look)];
  if (still.Empty()) still = Compose(button, look, nullptr, 0);
  return still;
}

void SkinSurface::TrackLeave() {
  if (trackingLeave_) return;
  // Leave tracking is requested only while the flag is clear; WM_MOUSELEAVE clears it, so the next
  // move asks again.
  TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window_, 0};
  trackingLeave_ = TrackMouseEvent(&track) != FALSE;
}

void SkinSurface::Paint(HDC dc) {
  RECT client;
  GetClientRect(window_, &client);
  const int width = client.right, height = client.bottom;
  // A client area with zero width or height draws nothing.
  if (width < 1 || height < 1) return;
  // Composed off screen first, so a look change never flickers through the frame.
  Pixels canvas(width, height);
  if (frame_ && frame_->skin)
    if (const Pixels* background = painter_.Fitted(frame_->skin->looks[0], SIZE{width, height})) canvas = *background;
  // Buttons are laid over in the order they were added, so a later button covers an earlier one
  // where they overlap.
  for (Button& button : buttons_) CompositeOver(canvas, ButtonPicture(button), button.place.left, button.place.top);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, as the canvas
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0, static_cast<UINT>(height),
                    canvas.argb.data(), &info, DIB_RGB_COLORS);
}

bool SkinSurface::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_ERASEBKGND:
      // The erase is reported as done: Paint covers the whole client area, so erasing first would
      // only flicker.
      result = 1;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      Paint(dc);
      EndPaint(window_, &paint);
      result = 0;
      return true;
    }
    case WM_PRINTCLIENT: {
      // WM_PRINTCLIENT brings the target device context in wParam, so the same drawing goes to
      // another DC.
      Paint(reinterpret_cast<HDC>(wParam));
      result = 0;
      return true;
    }
    case WM_TIMER:
      if (!OnFadeTimer(wParam)) return false;
      result = 0;
      return true;
    case WM_NCHITTEST:
      // No title band and no resize border: nothing moves or sizes the window.
      if (!frame_) return false;
      result = HTCLIENT;
      return true;
    case WM_MOUSEMOVE:
      TrackLeave();
      tracker_.Move(HitTest(point));
      RefreshLooks();
      // Mouse messages are reported as unhandled, so the window's own processing still sees them.
      return false;
    case WM_MOUSELEAVE:
      // The system ends leave tracking when it sends WM_MOUSELEAVE, so the flag is cleared for the
      // next move to ask again.
      trackingLeave_ = false;
      tracker_.LeaveSurface();
      RefreshLooks();
      return false;
    case WM_LBUTTONDOWN:
      // Focus moves to the window on a press, so keyboard input follows the click.
      SetFocus(window_);
      TrackLeave();
      tracker_.Press(HitTest(point));
      RefreshLooks();
      return false;
    case WM_LBUTTONDBLCLK:
      SetFocus(window_);
      // The second press of a double click arrives as WM_LBUTTONDBLCLK instead of WM_LBUTTONDOWN,
      // so the tracker is told about it separately.
      tracker_.DoubleClick(HitTest(point));
      RefreshLooks();
      return false;
    case WM_LBUTTONUP: {
      const int clicked = tracker_.Release(HitTest(point));
      // The hover look is on screen before the handler runs.
      RefreshLooks();
      // Release gives the clicked button's index or kNone, and the button's raise is called last,
      // after the redraw.
      if (clicked != ClickTracker::kNone) buttons_[static_cast<std::size_t>(clicked)].raise(event::kClick);
      return false;
    }
  }
  return false;
}
