#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// "line L, column C" (both from 1) of a byte offset into a text, as a parse error reports
/// an offset and designers want a place they can find in their editor.
std::string LineColumn(std::string_view text, size_t byteOffset);

}  // namespace eng
