#pragma once
#include <array>
#include <string_view>

namespace content {

// Every card the bar can hold, in the bar's order: the heroes the drag preview knows, the
// sun-per-skill hero, then the six weapon cards. Each has a template "Prefabs/UI/Card/" + key
// whose root object is named by the key.
inline constexpr std::array<std::string_view, 18> kBattleCards = {
    "HeroCard_Tovrin_Orlune",  "HeroCard_Drossel_Ismere",  "HeroCard_Stavik_Brakka",  "HeroCard_Nessim_Duvessa",
    "HeroCard_Ambrel_Gulvane", "HeroCard_Ruvvet_Pyrelle",  "HeroCard_Fentrel_Umbrin", "HeroCard_Sorrel_Pellory",
    "HeroCard_Corvin_Velsha",  "HeroCard_Brindle_Eskavel", "HeroCard_Harrow_Rudmar",  "HeroCard_Quillon",
    "WeaponCard_太刀",         "WeaponCard_长剑",          "WeaponCard_阔刀",         "WeaponCard_火铳",
    "WeaponCard_Volkan",       "WeaponCard_Garrow"};

// Card size and the distance between card centres in the bar, in canvas units: eighteen
// cards, the sun counter and the shovel fit left of the pause button. The bar is kept low so
// that the top row's tall enemies stay in view below it.
inline constexpr float kCardWidth = 78;
inline constexpr float kCardHeight = 122;
inline constexpr float kCardSpacing = 82;

}  // namespace content

namespace content {
// The bar's height, in canvas units from the top of the screen to its lower edge.
inline constexpr float kCardBarBottom = 6 + kCardHeight + 18;
}  // namespace content
