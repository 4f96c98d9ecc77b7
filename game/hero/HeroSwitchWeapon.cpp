/*
 * Turns a weapon card released over a hero into a change of that hero's weapon. Pointer enter and
 * exit keep a hover flag, and Update calls UseCare when the left button goes up while it is set.
 * UseCare reads the selected card from GameManager, looks it up in the card map, and then either
 * refuses it or updates the weapon, its look and the attack ray before charging the card.
 */
#include "game/hero/HeroSwitchWeapon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/data/SOData_WeaponData.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/HeroAttackRaycastDetection.h"
#include "game/hero/HeroKind.h"
#include "game/hero/HeroWeaponLook.h"
#include "game/manager/GameManager.h"
#include "game/placement/SelectHero.h"
#include "game/ui/UI_CardInformation.h"

namespace game {

namespace {
const std::map<std::string, WeaponType, std::less<>>& CardTable() {
  // The transparent less<> comparer lets find take a string_view without building a string first.
  static const std::map<std::string, WeaponType, std::less<>> table = {
      {"WeaponCard_太刀", WeaponType::weapon_Melee_太刀},
      {"WeaponCard_长剑", WeaponType::weapon_Melee_长剑},
      {"WeaponCard_阔刀", WeaponType::weapon_Melee_阔刀},
      {"WeaponCard_火铳", WeaponType::weapon_LongRange_火铳},
      {"WeaponCard_Volkan", WeaponType::weapon_LongRange_Volkan},
      {"WeaponCard_Garrow", WeaponType::weapon_LongRange_Garrow},
  };
  return table;
}
}  // namespace

std::optional<WeaponType> HeroSwitchWeapon::WeaponOfCard(std::string_view cardKey) {
  auto it = CardTable().find(cardKey);
  if (it == CardTable().end()) return std::nullopt;
  return it->second;
}

void HeroSwitchWeapon::Awake() {
  controller_Hero = GetComponent<Controller_Hero>();
  raycastDetection = GetComponent<HeroAttackRaycastDetection>();
}

void HeroSwitchWeapon::Start() { weaponCardMapping = CardTable(); }

void HeroSwitchWeapon::Update() {
  if (isMouseEnter && eng::Input::GetMouseButtonUp(eng::Input::kLeft)) UseCare();
}

// Takes the smaller of the two ranges: a hero with range 9 and a melee record of 2 gets 2, while a
// hero with range 1 keeps 1. Without a weapon table or a matching record, the hero's own range
// stands.
float HeroSwitchWeapon::RayDistanceFor(WeaponType weapon) const {
  const Controller_Hero* hero = controller_Hero.Get();
  float range = hero ? hero->attack_Range : 1;
  // A long-range hero (attack range 9) given a sword would otherwise swing at enemies far
  // beyond the blade and never hit them.
  if (IsMelee(weapon) && weaponData)
    if (const WeaponData* record = weaponData->FindByType(weapon)) range = std::min(range, record->attackRange);
  return range;
}

void HeroSwitchWeapon::UseCare() {
  GameManager* gm = GameManager::Instance();
  Controller_Hero* hero = controller_Hero.Get();
  if (!gm || !hero) return;
  SelectHero* preview = gm->selectHero.Get();
  if (!preview || !preview->gameObject().activeInHierarchy() || !gm->selectCardName) return;
  // Covers a call that comes before Start has filled the map.
  if (weaponCardMapping.empty()) weaponCardMapping = CardTable();
  auto it = weaponCardMapping.find(*gm->selectCardName);
  // Keys that are not weapon cards, such as hero cards, end here with nothing changed or charged.
  if (it == weaponCardMapping.end()) return;
  AudioManager* audio = AudioManager::Instance();
  HeroWeaponLook* look = GetComponent<HeroWeaponLook>();
  if (!hero->Kind().TakesWeaponCards()) {
    // Not charged; the player sees and hears that this hero will not take it.
    if (look) look->Refuse();
    if (audio) audio->PlaySFX("InGame", "无法装备.mp3");
    return;
  }
  hero->weapon = it->second;
  if (look) look->Hold(hero->weapon);
  if (audio) audio->PlaySFX("InGame", "装备武器.mp3");
  if (HeroAttackRaycastDetection* detection = raycastDetection.Get())
    detection->rayDistance = RayDistanceFor(hero->weapon);
  // Charged last, so every earlier return leaves the card unspent.
  if (UI_CardInformation* card = gm->cardInformation.Get()) card->UseCard();
}

}  // namespace game
