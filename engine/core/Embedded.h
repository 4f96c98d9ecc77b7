#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// One designer data file compiled into the executable, by path relative to content/.
struct EmbeddedFile {
  const char* path;
  std::string_view bytes;
};

/// Index of the data files compiled into the executable.
class Embedded {
 public:
  /// Adds a null-path-terminated table of files; later tables override earlier paths.
  static void Register(const EmbeddedFile* files);
  /// The bytes of the file at path, or none.
  static std::optional<std::string_view> Find(std::string_view path);
  /// Every registered path that starts with prefix, sorted.
  static std::vector<std::string> List(std::string_view prefix);
};

}  // namespace eng
