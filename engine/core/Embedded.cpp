/*
 * Keeps one process-wide map from path to file bytes, which Register fills and Find and List read.
 * The map holds views, so the bytes must outlive it.
 */
#include "engine/core/Embedded.h"

#include <algorithm>
#include <map>

namespace eng {
namespace {
std::map<std::string, std::string_view, std::less<>>& Files() {
  static std::map<std::string, std::string_view, std::less<>> files;
  return files;
}
}  // namespace

void Embedded::Register(const EmbeddedFile* files) {
  for (; files && files->path; ++files) Files()[files->path] = files->bytes;
}

std::optional<std::string_view> Embedded::Find(std::string_view path) {
  auto it = Files().find(path);
  if (it == Files().end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> Embedded::List(std::string_view prefix) {
  std::vector<std::string> out;
  // Map order makes the result sorted; an empty prefix matches every path.
  for (auto& [path, bytes] : Files())
    if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
  return out;
}

}  // namespace eng
