// Xlib's headers define names (None, Bool) that clash with the test framework's, so reading
// a window back from the X server lives apart. Xlib is loaded as the test runs: nothing else
// in the tests links it.
#include "XWindowPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace testsupport {

bool ReadXWindow(void* display, unsigned long drawable, int w, int h, std::vector<uint32_t>& out) {
  using GetImage = XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
  static void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  auto getImage = x11 ? reinterpret_cast<GetImage>(dlsym(x11, "XGetImage")) : nullptr;
  if (!getImage || !display || w <= 0 || h <= 0) return false;
  XImage* image = getImage(static_cast<Display*>(display), drawable, 0, 0, static_cast<unsigned>(w),
                           static_cast<unsigned>(h), ~0ul, ZPixmap);
  if (!image) return false;
  out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out[static_cast<size_t>(y) * w + x] = static_cast<uint32_t>(XGetPixel(image, x, y));
  XDestroyImage(image);
  return true;
}

}  // namespace testsupport
