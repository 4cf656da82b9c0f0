// GDI+ as the kit uses it: the flat functions, taken from the system folder's gdiplus.dll while the
// kit runs. The program names no DLL in its import table that Windows might look for beside it.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <utility>

namespace gdiplus {
using namespace Gdiplus;
using namespace Gdiplus::DllExports;

#define SKIN_GDIPLUS_FUNCTIONS(X)                                                                     \
  X(GdiplusStartup) X(GdiplusShutdown)                                                                   \
  X(GdipCreateBitmapFromStream) X(GdipCreateBitmapFromScan0) X(GdipDisposeImage)                          \
  X(GdipGetImageWidth) X(GdipGetImageHeight) X(GdipBitmapLockBits) X(GdipBitmapUnlockBits)               \
  X(GdipGetImageGraphicsContext) X(GdipDeleteGraphics) X(GdipSetInterpolationMode)                       \
  X(GdipSetPixelOffsetMode) X(GdipDrawImageRectRectI) X(GdipCreateImageAttributes)                       \
  X(GdipDisposeImageAttributes) X(GdipSetImageAttributesWrapMode) X(GdipSetTextRenderingHint)            \
  X(GdipCreateFontFamilyFromName) X(GdipDeleteFontFamily) X(GdipCreateFont) X(GdipDeleteFont)            \
  X(GdipCreateStringFormat) X(GdipDeleteStringFormat) X(GdipSetStringFormatAlign)                        \
  X(GdipSetStringFormatLineAlign) X(GdipCreateSolidFill) X(GdipDeleteBrush) X(GdipDrawString)

struct Functions {
#define SKIN_GDIPLUS_POINTER(name) decltype(&::gdiplus::name) name = nullptr;
  SKIN_GDIPLUS_FUNCTIONS(SKIN_GDIPLUS_POINTER)
#undef SKIN_GDIPLUS_POINTER
};

// Loads gdiplus.dll and starts GDI+; false (and nothing held) when either fails.
bool Start();
// Shuts GDI+ down and lets the DLL go; every GDI+ object must be gone by then.
void Stop();
// The functions while GDI+ runs, else null: the kit then draws no image and no caption.
const Functions* Api();

// One GDI+ object, given back through its Functions member when the owner goes.
template <typename T, auto Release>
class Owner {
 public:
  Owner() = default;
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;
  ~Owner() {
    if (object_ && Api()) (Api()->*Release)(object_);
  }
  T* Get() const { return object_; }
  T** Receive() { return &object_; }

 private:
  T* object_ = nullptr;
};

using BitmapOwner = Owner<GpBitmap, &Functions::GdipDisposeImage>;
using GraphicsOwner = Owner<GpGraphics, &Functions::GdipDeleteGraphics>;
using ImageAttributesOwner = Owner<GpImageAttributes, &Functions::GdipDisposeImageAttributes>;
using FontFamilyOwner = Owner<GpFontFamily, &Functions::GdipDeleteFontFamily>;
using FontOwner = Owner<GpFont, &Functions::GdipDeleteFont>;
using StringFormatOwner = Owner<GpStringFormat, &Functions::GdipDeleteStringFormat>;
using SolidFillOwner = Owner<GpSolidFill, &Functions::GdipDeleteBrush>;
}  // namespace gdiplus
