// The physics layers of the battle and which of them make trigger contacts. Only pairs that
// some component reacts to are searched: a crowded row holds dozens of overlapping enemy
// bodies, bullets and cells, and their useless pairs would cost more than the rest of a frame.
// (Pointer picking ignores the matrix: cells still receive the pointer.)
#include "content/Registry.h"
#include "engine/physics/Physics2D.h"

namespace content {
namespace {

constexpr int kHeroLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr int kCellLayer = 10;
constexpr int kHeroWeaponLayer = 11;
constexpr int kChampionLayer = 12;

Registrar layers("physics-layers", [] {
  eng::LayerMask::SetLayerName(kHeroLayer, "Hero");
  eng::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
  eng::LayerMask::SetLayerName(kCellLayer, "Cell");
  eng::LayerMask::SetLayerName(kHeroWeaponLayer, "HeroWeapon");
  eng::LayerMask::SetLayerName(kChampionLayer, "Halvra");
  for (int other = 0; other < 32; ++other) {
    eng::Physics2D::IgnoreLayerCollision(kCellLayer, other);  // cells take the pointer only
    // A hero's hit volume or bullet reacts to enemies and nothing else.
    if (other != kEnemyLayer) eng::Physics2D::IgnoreLayerCollision(kHeroWeaponLayer, other);
    // The champion's body matters only to the enemies that stop at it.
    if (other != kEnemyLayer) eng::Physics2D::IgnoreLayerCollision(kChampionLayer, other);
  }
  eng::Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);  // enemies never react to enemies
});

}  // namespace
}  // namespace content
