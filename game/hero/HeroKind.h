#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/data/WeaponType.h"
#include "game/framework/KindRegistry.h"

namespace eng {
class GameObject;
}

namespace game {

class HeroSkillEvent;

// Adds a kind's skill component (and whatever it shows) to a hero template's root.
using HeroSkillFactory = std::function<HeroSkillEvent*(eng::GameObject& root)>;

// Everything one hero kind does differently from the others. The shared hero components
// read the record of their hero's key instead of comparing keys, so a new kind is one
// record, its look and its skill class.
struct HeroKind {
  // How the hero looks for something to attack.
  enum class Detection {
    Ray,         // a ray to the right (the broadsword's box while it holds one)
    None,        // never looks, whatever it holds, except the broadsword's box
    NearestTwo,  // the two nearest enemies in reach, every search interval, in any state but Skill and Die
  };

  std::string key{};
  const char* attackAnimation = nullptr;  // played in Attack; none keeps the running animation
  const char* skillAnimation = nullptr;   // played in Skill
  const char* attackSound = nullptr;      // clip of the audio list named by the key, with each shot
  std::optional<WeaponType> weapon{};     // armed with at creation; otherwise the template's weapon
  Detection detection = Detection::Ray;
  bool attacksOnSight = true;  // what the ray sees starts its Attack
  // Shoots curving shots at its target list, never takes the Skill state and leaves Attack
  // only when its search finds nothing.
  bool homing = false;
  bool attributeRepeatsShot = false;  // the attribute level fires each shot again 0.25 s later
  bool lobsShells = false;            // long-range shots come down on the enemy it saw; the attribute level marks them
  bool skillFromStart = false;        // the skill is bought at creation; its panel only offers removal
  bool firesOwnSkill = false;         // triggers its skill itself, once per Skill state, and stays in Skill
  bool endsInOwnBlast = false;        // no death sound, death effect or death animation
  bool walkedOver = false;            // enemies walk over it instead of stopping at it
  bool hitsNeverKill = false;         // hits lower its health and nothing more (the champion's phases)
  float attributeHitShare = 1;        // each hit costs this many times its damage once the attribute level is bought
  HeroSkillFactory skillFactory{};    // its own skill class; none gives the bare cycle

  // A weapon card dropped on it is used (and paid for) only if it has an attack animation to
  // fire the weapon with; without one it would stand in Attack and never fire.
  bool TakesWeaponCards() const { return attackAnimation != nullptr; }
};

// The hero kinds by exact key (filled by content/hero/HeroKinds.cpp).
using HeroKinds = KindRegistry<HeroKind>;

}  // namespace game
