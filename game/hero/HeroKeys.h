#pragma once
#include <string_view>

namespace game {

// Hero keys named in code: the champion switches between its two phase keys, the autoplayer
// picks heroes by key. What a kind does differently is in its HeroKind record, not here.
namespace HeroKeys {
inline constexpr std::string_view Orlune = "HeroCard_Tovrin_Orlune";    // sun producer
inline constexpr std::string_view Ismere = "HeroCard_Drossel_Ismere";   // shooter
inline constexpr std::string_view Brakka = "HeroCard_Stavik_Brakka";    // wall
inline constexpr std::string_view Pyrelle = "HeroCard_Ruvvet_Pyrelle";  // exploder
inline constexpr std::string_view Gulvane = "HeroCard_Ambrel_Gulvane";  // lobber
inline constexpr std::string_view Duvessa = "HeroCard_Nessim_Duvessa";  // homing shooter
inline constexpr std::string_view Umbrin = "HeroCard_Fentrel_Umbrin";   // crusher
inline constexpr std::string_view Quillon = "HeroCard_Quillon";         // sun per skill
inline constexpr std::string_view HalvraPhase1 = "SpecialHero_Halvra_一阶段";
inline constexpr std::string_view HalvraPhase2 = "SpecialHero_Halvra_二阶段";
}  // namespace HeroKeys

}  // namespace game
