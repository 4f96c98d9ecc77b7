/*
 * Finds a line and column by counting the newlines before a one-based byte offset.
 */
#include "engine/core/TextPosition.h"

namespace eng {

std::string LineColumn(std::string_view text, size_t byteOffset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < text.size() && i + 1 < byteOffset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace eng
