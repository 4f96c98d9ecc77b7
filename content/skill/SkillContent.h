#pragma once
// The heroes' skills as content: each kind's skill class with the objects it shows (aura,
// shield, heal glow, blast, areas, blades) built onto its template, and the pooled effects and
// skill objects the skills release (heal marks, impact, stun stars, hits, the charge, the
// roaming projectile).
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace game {
class HeroSkillEvent;
class ObjectPoolManager;
}  // namespace game

namespace content {

// Each kind's skill class with what it shows, built onto its hero template's root: the hero
// kinds' skill factories.
game::HeroSkillEvent* SunProducerSkill(eng::GameObject& root);  // with the timed sun beside it
game::HeroSkillEvent* QuillonSkill(eng::GameObject& root);
game::HeroSkillEvent* WallSkill(eng::GameObject& root);
game::HeroSkillEvent* HealerSkill(eng::GameObject& root);
game::HeroSkillEvent* ExploderSkill(eng::GameObject& root);
game::HeroSkillEvent* CrusherSkill(eng::GameObject& root);
game::HeroSkillEvent* VelshaSkill(eng::GameObject& root);
game::HeroSkillEvent* LobberSkill(eng::GameObject& root);
game::HeroSkillEvent* EskavelSkill(eng::GameObject& root);
game::HeroSkillEvent* RudmarSkill(eng::GameObject& root);
game::HeroSkillEvent* ShooterSkill(eng::GameObject& root);

// Adds the pools of every effect and skill object the skills release.
void AddSkillPools(game::ObjectPoolManager& pools);

// The pooled templates, for tests and tools.
const eng::Prefab* HealMarkPrefab();
const eng::Prefab* CrushImpactPrefab();
const eng::Prefab* StunStarsPrefab();
const eng::Prefab* SkillHitPrefab();
const eng::Prefab* BladeSparkPrefab();
const eng::Prefab* RudmarChargePrefab();
const eng::Prefab* RoamingBoltPrefab();

}  // namespace content
