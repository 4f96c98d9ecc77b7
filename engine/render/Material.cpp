#include "engine/render/Material.h"

namespace eng {

Color Material::GetColor(const std::string& property, Color fallback) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

bool Material::HasProperty(const std::string& property) const {
  return colors_.count(property) || floats_.count(property);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  shader = other.shader;
  for (const auto& [k, v] : other.colors_) colors_[k] = v;
  for (const auto& [k, v] : other.floats_) floats_[k] = v;
}

}  // namespace eng
