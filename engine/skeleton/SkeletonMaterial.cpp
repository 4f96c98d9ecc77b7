/*
 * Stores colours and numbers in two separate maps, so one name can hold a value in each. Setters
 * add or overwrite, and getters fall back without storing anything.
 */
#include "engine/skeleton/SkeletonMaterial.h"

namespace eng {

SkeletonMaterial::SkeletonMaterial(std::string name) : name(std::move(name)) {
  colors_[kFillColor] = Color::White();
  floats_[kFillPhase] = 0;
}

void SkeletonMaterial::SetColor(std::string_view property, Color value) {
  auto it = colors_.find(property);
  // The lookup takes the view as it is; a string is built only for a new name.
  if (it != colors_.end())
    it->second = value;
  else
    colors_.emplace(std::string(property), value);
}

void SkeletonMaterial::SetFloat(std::string_view property, float value) {
  auto it = floats_.find(property);
  if (it != floats_.end())
    it->second = value;
  else
    floats_.emplace(std::string(property), value);
}

Color SkeletonMaterial::GetColor(std::string_view property, Color fallback) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

float SkeletonMaterial::GetFloat(std::string_view property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

bool SkeletonMaterial::HasProperty(std::string_view property) const {
  return colors_.find(property) != colors_.end() || floats_.find(property) != floats_.end();
}

void SkeletonMaterial::CopyPropertiesFrom(const SkeletonMaterial& other) {
  // Replaces the whole map, so properties that other lacks are dropped.
  colors_ = other.colors_;
  floats_ = other.floats_;
}

float SkeletonMaterial::FillPhase() const {
  float phase = GetFloat(kFillPhase, 0);
  // NaN is unequal to itself and becomes 0, the shapes' own colours; 1.5 clamps to 1.
  return phase == phase ? Mathf::Clamp01(phase) : 0.f;
}

}  // namespace eng
