/*
 * Keeps colours and floats in two separate maps keyed by name, so one name can hold a value in
 * each. Setters go through Put, and getters return the fallback without inserting anything.
 */
#include "engine/render/Material.h"

namespace eng {
namespace {

template <class Map, class V>
void Put(Map& map, std::string_view property, V value) {
  // The maps compare with std::less<>, so a string_view is looked up directly and a std::string is
  // built only for a new name.
  auto it = map.find(property);
  if (it != map.end())
    it->second = value;
  else
    map.emplace(std::string(property), value);
}

}  // namespace

void Material::SetColor(std::string_view property, Color value) { Put(colors_, property, value); }

void Material::SetFloat(std::string_view property, float value) { Put(floats_, property, value); }

Color Material::GetColor(std::string_view property, Color fallback) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

float Material::GetFloat(std::string_view property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

bool Material::HasProperty(std::string_view property) const {
  return colors_.find(property) != colors_.end() || floats_.find(property) != floats_.end();
}

void Material::CopyPropertiesFrom(const Material& other) {
  shader = other.shader;
  // Properties that only this material has stay as they are.
  for (const auto& [k, v] : other.colors_) colors_[k] = v;
  for (const auto& [k, v] : other.floats_) floats_[k] = v;
}

float Material::FillPhase() const {
  float phase = GetFloat(kFillPhase, 0);
  // NaN is unequal to itself, so it becomes 0 before any clamping.
  return phase == phase ? Mathf::Clamp01(phase) : 0.f;
}

}  // namespace eng
