#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

/// The properties a skeleton is drawn with, by name, as a shader's would be. The skeleton
/// renderer reads two of them: "_FillColor" (default white) and "_FillPhase" (default 0;
/// 0 draws the shapes' own colours, 1 the plain fill colour, values between blend).
/// Other names are kept, so copying a material copies everything.
class SkeletonMaterial {
 public:
  static constexpr const char* kFillColor = "_FillColor";
  static constexpr const char* kFillPhase = "_FillPhase";

  std::string name;

  explicit SkeletonMaterial(std::string name = "Skeleton");

  void SetColor(std::string_view property, Color value);
  void SetFloat(std::string_view property, float value);
  /// The colour or number of that name, or fallback when the material has none.
  Color GetColor(std::string_view property, Color fallback = Color::White()) const;
  float GetFloat(std::string_view property, float fallback = 0) const;
  bool HasProperty(std::string_view property) const;
  /// Takes every property of other (its name excepted).
  void CopyPropertiesFrom(const SkeletonMaterial& other);

  Color FillColor() const { return GetColor(kFillColor, Color::White()); }
  /// The fill phase clamped to 0..1.
  float FillPhase() const;

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace eng
