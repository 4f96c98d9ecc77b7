#pragma once
#include <cstdint>
#include <vector>

namespace testsupport {

/// The pixels (0xRRGGBB) the X server shows in a drawable, top row first; false when Xlib or
/// the image is not to be had.
bool ReadXWindow(void* display, unsigned long drawable, int w, int h, std::vector<uint32_t>& out);

}  // namespace testsupport
