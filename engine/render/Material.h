#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

/// Named colour and float properties that a renderer reads when it draws, as a shader's
/// would be. Sprite renderers honour "_Color" (a tint); sprites and skeletons both honour the
/// fill pair "_FillColor" (default white) and "_FillPhase" (default 0: 0 draws the image or
/// the shapes' own colours, 1 a plain silhouette in the fill colour, values between blend).
/// Other names are kept, so copying a material copies everything.
class Material {
 public:
  /// The shader the fill pair belongs to; other names just carry properties.
  static constexpr const char* kFillShader = "Sprites/Fill";
  static constexpr const char* kDefaultShader = "Sprites/Default";
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kFillColor = "_FillColor";
  static constexpr const char* kFillPhase = "_FillPhase";

  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  std::string name;
  std::string shader = kDefaultShader;

  void SetColor(std::string_view property, Color value);
  void SetFloat(std::string_view property, float value);
  /// The property's value, or fallback when it was never set.
  Color GetColor(std::string_view property, Color fallback = Color::White()) const;
  float GetFloat(std::string_view property, float fallback = 0) const;
  bool HasProperty(std::string_view property) const;
  /// Takes the shader and every property of other, overwriting its own of the same names;
  /// the name stays.
  void CopyPropertiesFrom(const Material& other);

  Color FillColor() const { return GetColor(kFillColor, Color::White()); }
  /// The fill phase clamped to 0..1 (NaN reads as 0).
  float FillPhase() const;

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
