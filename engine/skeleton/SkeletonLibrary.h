#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

/// Every skeleton the game can show, by name: the embedded files skeletons/<name>.json
/// (names keep sub-folders: "skeletons/hero/A.json" is "hero/A").
class SkeletonLibrary {
 public:
  /// Loads every embedded skeleton file; a broken file is logged as an error with its fault
  /// and left out, the others still load. Returns how many loaded. Safe to call again.
  static int LoadAll();
  /// The named skeleton, or nullptr (logged). Loads the embedded files on first use.
  static std::shared_ptr<const SkeletonData> Get(std::string_view name);
  /// True when a skeleton of that name is loaded (no message when not).
  static bool Has(std::string_view name);
  /// Adds or replaces a skeleton built in code (tests, generated characters).
  static void Add(std::string name, std::shared_ptr<const SkeletonData> data);
  /// Names of the loaded skeletons, sorted.
  static std::vector<std::string> Names();
  /// Forgets everything; the next Get loads the embedded files again.
  static void Clear();
};

}  // namespace eng
