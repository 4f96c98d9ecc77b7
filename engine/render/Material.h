#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

/// Named colour and float properties that a renderer reads when it draws. The sprite
/// renderer honours "_Color" (a tint) and the fill pair "_FillColor" / "_FillPhase"
/// (0 draws the image, 1 a plain silhouette in the fill colour, values between blend).
class Material {
 public:
  /// The shader the fill pair belongs to; other names just carry properties.
  static constexpr const char* kFillShader = "Sprites/Fill";
  static constexpr const char* kDefaultShader = "Sprites/Default";

  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  std::string name;
  std::string shader = kDefaultShader;

  void SetColor(const std::string& property, Color value) { colors_[property] = value; }
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  /// The property's value, or fallback when it was never set.
  Color GetColor(const std::string& property, Color fallback = Color::White()) const;
  float GetFloat(const std::string& property, float fallback = 0) const;
  bool HasProperty(const std::string& property) const;
  /// Copies every property (and the shader) of other into this material, overwriting.
  void CopyPropertiesFromMaterial(const Material& other);

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
