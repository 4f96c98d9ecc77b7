#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// The drag preview: shows the selected card's picture under the pointer while the player
// drags it over the field, and drops the selection at the next release (or while the right
// button is held), whether or not a cell or a hero took it. Cells copy its sprite as their
// ghost. Runs after cells and heroes so that they see the selection of the release frame.
class SelectHero : public eng::Component {
 public:
  // The hero keys that have a preview child and a card picture.
  static constexpr std::array<std::string_view, 11> kPreviewKeys = {
      "HeroCard_Tovrin_Orlune",  "HeroCard_Nessim_Duvessa",  "HeroCard_Ambrel_Gulvane", "HeroCard_Stavik_Brakka",
      "HeroCard_Fentrel_Umbrin", "HeroCard_Ruvvet_Pyrelle",  "HeroCard_Drossel_Ismere", "HeroCard_Sorrel_Pellory",
      "HeroCard_Corvin_Velsha",  "HeroCard_Brindle_Eskavel", "HeroCard_Harrow_Rudmar"};

  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  eng::Vector3 mouseWorldPos;
  eng::Ref<eng::GameObject> G_HeroCard_Tovrin_Orlune;
  eng::Ref<eng::GameObject> G_HeroCard_Nessim_Duvessa;
  eng::Ref<eng::GameObject> G_HeroCard_Ambrel_Gulvane;
  eng::Ref<eng::GameObject> G_HeroCard_Stavik_Brakka;
  eng::Ref<eng::GameObject> G_HeroCard_Fentrel_Umbrin;
  eng::Ref<eng::GameObject> G_HeroCard_Ruvvet_Pyrelle;
  eng::Ref<eng::GameObject> G_HeroCard_Drossel_Ismere;
  eng::Ref<eng::GameObject> G_HeroCard_Sorrel_Pellory;
  eng::Ref<eng::GameObject> G_HeroCard_Corvin_Velsha;
  eng::Ref<eng::GameObject> G_HeroCard_Brindle_Eskavel;
  eng::Ref<eng::GameObject> G_HeroCard_Harrow_Rudmar;
  const eng::Sprite* Sprite_HeroCard_Tovrin_Orlune = nullptr;
  const eng::Sprite* Sprite_HeroCard_Nessim_Duvessa = nullptr;
  const eng::Sprite* Sprite_HeroCard_Ambrel_Gulvane = nullptr;
  const eng::Sprite* Sprite_HeroCard_Stavik_Brakka = nullptr;
  const eng::Sprite* Sprite_HeroCard_Fentrel_Umbrin = nullptr;
  const eng::Sprite* Sprite_HeroCard_Ruvvet_Pyrelle = nullptr;
  const eng::Sprite* Sprite_HeroCard_Drossel_Ismere = nullptr;
  const eng::Sprite* Sprite_HeroCard_Sorrel_Pellory = nullptr;
  const eng::Sprite* Sprite_HeroCard_Corvin_Velsha = nullptr;
  const eng::Sprite* Sprite_HeroCard_Brindle_Eskavel = nullptr;
  const eng::Sprite* Sprite_HeroCard_Harrow_Rudmar = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Shows the preview for a card key at the pointer.
  void ShowPlantPreview(const std::string& name);
  // Hides every preview child and returns the one for the key, or nullptr.
  eng::GameObject* GetG(const std::string& name);
  // The card picture for the key ("Sprites/Card/" + key), or nullptr.
  const eng::Sprite* GetSprite(const std::string& name) const;

  // The pointer's world position on the z = 0 plane (the main camera's view of it).
  static eng::Vector3 PointerWorldPosition();

 private:
  struct Slot {
    eng::Ref<eng::GameObject> SelectHero::*child;
    const eng::Sprite* SelectHero::*sprite;
  };
  static const std::array<Slot, kPreviewKeys.size()>& Slots();
  void DropSelection();
};

}  // namespace game
