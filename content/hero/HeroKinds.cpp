// The hero kinds: one record per kind, its rules for the shared hero components and the look
// of its template. The rules are registered while the program loads (every hero built, in the
// game or in a test, finds them); the templates when content is installed.
#include <vector>

#include "content/Registry.h"
#include "content/hero/HeroTemplates.h"
#include "content/skill/SkillContent.h"
#include "game/hero/HeroKind.h"

namespace content {
namespace {

using game::HeroKind;
using game::WeaponType;

struct Entry {
  HeroKind kind{};
  HeroLook look{};  // none for kinds without a template of their own (the champion's phases)
  bool hasTemplate = true;
};

const std::vector<Entry>& Roster() {
  static const std::vector<Entry> roster = {
      {.kind = {.key = "HeroCard_Tovrin_Orlune",  // the sun producer
                .skillAnimation = "Orlune技能",
                .detection = HeroKind::Detection::None,
                .skillFactory = SunProducerSkill},
       .look = {.portraitTop = "#f6bd60", .portraitBottom = "#9c5518"}},
      {.kind = {.key = "HeroCard_Drossel_Ismere",  // the shooter
                .attackAnimation = "Ismere攻击",
                .skillAnimation = "Ismere技能",
                .attackSound = "Ismere攻击.MP3",
                .weapon = WeaponType::weapon_LongRange_Volkan,
                .attributeRepeatsShot = true,
                .skillFactory = ShooterSkill},
       .look = {.attack_Range = 9, .portraitTop = "#90be6d", .portraitBottom = "#2d4a22"}},
      {.kind = {.key = "HeroCard_Stavik_Brakka",  // the wall
                .attackAnimation = "Brakka攻击",
                .skillAnimation = "Brakka技能",
                .attackSound = "Brakka攻击.MP3",
                .attributeHitShare = 0.5f,  // the attribute level halves what each hit costs
                .skillFactory = WallSkill},
       .look = {.attack_Range = 1.2f, .rayDistance = 1.2f, .portraitTop = "#adb5bd", .portraitBottom = "#343a40"}},
      {.kind = {.key = "HeroCard_Ruvvet_Pyrelle",  // the exploder
                .skillAnimation = "Pyrelle攻击",
                .attackSound = "Pyrelle攻击.MP3",
                .detection = HeroKind::Detection::None,
                .skillFromStart = true,
                .endsInOwnBlast = true,
                .walkedOver = true,
                .skillFactory = ExploderSkill},
       .look = {.portraitTop = "#f28482", .portraitBottom = "#6a040f"}},
      {.kind = {.key = "HeroCard_Ambrel_Gulvane",  // the lobber
                .attackAnimation = "Gulvane攻击",
                .skillAnimation = "Gulvane技能",
                .attackSound = "Gulvane攻击.MP3",
                .weapon = WeaponType::weapon_LongRange_Garrow,
                .lobsShells = true,
                .skillFactory = LobberSkill},
       .look = {.attack_Range = 9, .portraitTop = "#ddb892", .portraitBottom = "#5e3023"}},
      {.kind = {.key = "HeroCard_Nessim_Duvessa",  // the homing shooter
                .attackAnimation = "Duvessa攻击",
                .attackSound = "Duvessa攻击.MP3",
                .weapon = WeaponType::weapon_LongRange_Volkan,
                .detection = HeroKind::Detection::NearestTwo,
                .homing = true,
                .attributeRepeatsShot = true},
       .look = {.attack_Range = 9, .portraitTop = "#cdb4db", .portraitBottom = "#3c096c"}},
      {.kind = {.key = "HeroCard_Fentrel_Umbrin",  // the crusher
                .skillAnimation = "Umbrin攻击",
                .attackSound = "Umbrin攻击.MP3",
                .detection = HeroKind::Detection::None,
                .skillFromStart = true,
                .firesOwnSkill = true,
                .endsInOwnBlast = true,
                .walkedOver = true,
                .skillFactory = CrusherSkill},
       .look = {.portraitTop = "#6c757d", .portraitBottom = "#161a1d"}},
      // Quillon's sun skill fires on its skill event like every other skill; without an
      // animation of its own it would step between Idle and Skill for ever and never fire.
      {.kind = {.key = "HeroCard_Quillon",  // a sun for each skill
                .skillAnimation = "Quillon技能",
                .attacksOnSight = false,
                .skillFactory = QuillonSkill},
       .look = {.portraitTop = "#a2d2ff", .portraitBottom = "#1d3557"}},
      // The four whose skills act on allies, areas and spawned objects. The three melee ones
      // look no farther than their fists reach (0.8); a sword card gives them up to 2.
      {.kind = {.key = "HeroCard_Sorrel_Pellory",  // the healer
                .attackAnimation = "Pellory攻击",
                .skillAnimation = "Pellory技能",
                .skillFactory = HealerSkill},
       .look = {.attack_Range = 2, .rayDistance = 0.8f, .portraitTop = "#d8f3dc", .portraitBottom = "#2d6a4f"}},
      {.kind = {.key = "HeroCard_Corvin_Velsha",  // the stunner
                .attackAnimation = "Velsha攻击",
                .skillAnimation = "Velsha技能",
                .skillFactory = VelshaSkill},
       .look = {.attack_Range = 2, .rayDistance = 0.8f, .portraitTop = "#83c5be", .portraitBottom = "#1d5c63"}},
      {.kind = {.key = "HeroCard_Brindle_Eskavel",  // the guard
                .attackAnimation = "Eskavel攻击",
                .skillAnimation = "Eskavel技能",
                .skillFactory = EskavelSkill},
       .look = {.attack_Range = 2, .rayDistance = 0.8f, .portraitTop = "#ffe8a3", .portraitBottom = "#8a6100"}},
      {.kind = {.key = "HeroCard_Harrow_Rudmar",  // the charger
                .attackAnimation = "Rudmar攻击",
                .skillAnimation = "Rudmar技能",
                .weapon = WeaponType::weapon_LongRange_火铳,
                .skillFactory = RudmarSkill},
       .look = {.attack_Range = 9, .portraitTop = "#ff8fab", .portraitBottom = "#590d22"}},
      {.kind = {.key = "SpecialHero_Halvra_一阶段", .hitsNeverKill = true}, .hasTemplate = false},
      {.kind = {.key = "SpecialHero_Halvra_二阶段", .hitsNeverKill = true}, .hasTemplate = false},
  };
  return roster;
}

[[maybe_unused]] const bool kindsRegistered = [] {
  for (const Entry& e : Roster()) game::HeroKinds::Add(e.kind);
  return true;
}();

Registrar templates("hero-kinds", [] {
  for (const Entry& e : Roster()) {
    if (!e.hasTemplate) continue;
    HeroLook look = e.look;
    look.key = e.kind.key;
    RegisterHeroTemplate(look);
  }
});

}  // namespace
}  // namespace content
