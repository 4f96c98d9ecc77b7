/*
 * Builds the health bar that hangs over a hero or an enemy. Both public overloads go through
 * Build, which makes the "HealthBar" object, has Bar create its two sprites and attaches the
 * controller. The overload then tells that controller which kind of owner it follows and gives it
 * the matching pointer.
 */
#include "content/foundation/HealthBar.h"

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/HealthValueBarController.h"

namespace content {
namespace {

// The sprite's pivot is the middle of its bottom edge, and turning it by -90 degrees points its
// local up to the right. The pivot thus becomes the left end, so a change of y scale moves only
// the right end.
eng::SpriteRenderer* Bar(eng::GameObject& bar, const char* name, const std::string& path, eng::Color color,
                         eng::Vector2 size, int order) {
  eng::GameObject* g = eng::GameObject::Create(name, &bar.transform());
  g->transform().SetLocalRotationZ(-90);
  auto* r = g->AddComponent<eng::SpriteRenderer>();
  // The path is the key: looks that share a spriteFolder share one sprite, in the colour it was
  // first painted with.
  r->sprite = eng::Resources::LoadOrAddSprite(path, [&] {
    auto s = eng::Shapes::RoundedRect(path, 12, 64, 5, color);
    s->pivot = {0.5f, 0};
    return s;
  });
  r->size = size;
  r->sortingLayerName = "Effect";
  r->sortingOrder = order;
  return r;
}

game::HealthValueBarController* Build(eng::GameObject& root, const HealthBarLook& look, eng::Vector3 position) {
  eng::GameObject* bar = eng::GameObject::Create("HealthBar", &root.transform());
  bar->transform().SetLocalPosition(position);
  // Both bars start at their left end, so this shift lets the back show as a rim there. With a
  // fill 1 long and a back 1.04 long, the back runs from -0.02 to 1.02.
  Bar(*bar, "Back", look.spriteFolder + "HealthBack", look.back, look.backSize, 1)
      ->transform()
      .SetLocalPosition({-0.02f, 0, 0});
  eng::SpriteRenderer* fill = Bar(*bar, "Fill", look.spriteFolder + "HealthFill", look.fill, look.fillSize, 2);
  auto* c = bar->AddComponent<game::HealthValueBarController>();
  c->healthImage = &fill->gameObject();
  return c;
}

}  // namespace

void BuildHealthBar(eng::GameObject& root, const HealthBarLook& look, eng::Vector3 position,
                    game::Controller_Enemy* enemy) {
  game::HealthValueBarController* c = Build(root, look, position);
  c->healthValueType = game::HealthValueBarType::Enemy;
  c->enemyController = enemy;
}

void BuildHealthBar(eng::GameObject& root, const HealthBarLook& look, eng::Vector3 position,
                    game::Controller_Hero* hero) {
  game::HealthValueBarController* c = Build(root, look, position);
  c->healthValueType = game::HealthValueBarType::Hero;
  c->heroController = hero;
}

}  // namespace content
