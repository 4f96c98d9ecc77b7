#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The project's ordered list of sorting layers: renderers on an earlier layer draw first.
/// "Default" always exists. A name that was never registered sorts as "Default" and is
/// reported once.
class SortingLayer {
 public:
  static constexpr const char* kDefault = "Default";

  /// Replaces the list; "Default" is put first when the list lacks it.
  static void SetLayers(const std::vector<std::string>& names);
  /// Makes sure every name exists, keeping the given relative order: a missing name is
  /// inserted right after the name before it in the list (or first), so scenes can add
  /// their own layers without disturbing the ones already registered.
  static void Merge(const std::vector<std::string>& names);
  /// The list, back to front.
  static const std::vector<std::string>& layers();
  /// Position of a layer in the list; unknown names give the position of "Default".
  static int IndexOf(std::string_view name);
  /// True when the name is registered.
  static bool Exists(std::string_view name);
  /// Back to just "Default" (tests).
  static void Reset();
};

}  // namespace eng
