// Enemy templates and their looks. Every enemy is built the same way: controller first (its
// record is loaded before an elite skill reads the reference health), then the skeleton
// bridge, the body collider, the sorting group and, for the elites, the skill with its
// effect; the skeleton lives on the child "New SkeletonAnimation" and a health bar floats
// above the head. The skeleton looks are data in content/skeletons/enemy/.
#include "content/enemy/EnemyTemplates.h"

#include <cmath>
#include <functional>
#include <memory>

#include "content/Registry.h"
#include "content/foundation/Effects.h"
#include "content/foundation/HealthBar.h"
#include "content/hero/HeroTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Shapes.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/data/GameTables.h"
#include "game/enemy/AttackFB.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/enemy/EnemyAttackWeaponController.h"
#include "game/enemy/EnemyAttackWeaponControllerJY.h"
#include "game/enemy/EnemyKind.h"
#include "game/enemy/EnemySkill_Crestmaw.h"
#include "game/enemy/EnemySkill_Thornvale.h"
#include "game/enemy/EnemySpineAnimation.h"
#include "game/framework/EventChannels.h"
#include "game/ui/Controller_VFX.h"

namespace content {
namespace {

// Spins a thrown weapon's pictures while it flies.
class SpinWhileFlying : public eng::Component {
 public:
  // One and a half turns a second; at 60 frames a second that is 9 degrees a frame.
  float degreesPerSecond = -540;
  void Update() override {
    for (eng::Transform* child : transform().children())
      child->SetLocalRotationZ(child->localRotationZ + degreesPerSecond * eng::Time::deltaTime);
  }
};

// The painters below pass a signed distance, negative inside a shape. Coverage falls from 1 at
// -0.5 to 0 at 0.5, which gives an edge a soft step one pixel wide.
float Smooth(float d) { return std::fmax(0.f, std::fmin(1.f, 0.5f - d)); }  // coverage of a pixel at distance d

// Lays one colour with straight alpha over another. Half-transparent over half-transparent gives a
// = 0.5 + 0.5 * 0.5 = 0.75, with the upper colour weighing 0.5 / 0.75, two thirds, and the lower
// one third.
eng::Color Over(eng::Color under, eng::Color over) {
  float a = over.a + under.a * (1 - over.a);
  // Two clear colours would make mix divide by zero.
  if (a <= 0) return eng::Color::Clear();
  auto mix = [&](float u, float o) { return (o * over.a + u * under.a * (1 - over.a)) / a; };
  return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), a};
}

// Multiplies instead of replacing, so a colour with its own alpha keeps it: a slash edge ending in
// cc, 0.8, at half coverage comes out at 0.4.
eng::Color WithAlpha(eng::Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Fizzlet's spore bomb: a green ball with a pale cap and a sparking fuse.
const eng::Sprite* SporeSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/Enemy/Weapon_Fizzlet", [] {
    return eng::Shapes::Paint(
        "Weapon_Fizzlet", 48, 48,
        [](float x, float y) {
          // y runs downward from the top of the picture, so the spark at y 8 sits above the ball
          // centred on y 27. Their centres are about 20.2 apart and the radii add up to 16 + 4 =
          // 20, so the two just about touch.
          float dx = x - 24, dy = y - 27;
          float r = std::sqrt(dx * dx + dy * dy);
          eng::Color c = WithAlpha(eng::Color::FromHex("#2d6a4f"), Smooth(r - 16));
          float hx = x - 18, hy = y - 21;
          c = Over(c, WithAlpha(eng::Color::FromHex("#95d5b2"), Smooth(std::sqrt(hx * hx + hy * hy) - 6)));
          float fx = x - 31, fy = y - 8;
          c = Over(c, WithAlpha(eng::Color::FromHex("#ffd166"), Smooth(std::sqrt(fx * fx + fy * fy) - 4)));
          return c;
        },
        100);
  });
}

// Grindle's rock: a chipped brown stone with a yellow streak.
const eng::Sprite* RockSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/Enemy/Weapon_Grindle", [] {
    return eng::Shapes::Paint(
        "Weapon_Grindle", 48, 48,
        [](float x, float y) {
          eng::Vector2 p{x - 24, y - 24};
          // The added term is 0.01 times |x * y|: nothing on the axes and 0.8 at (10, 8), so it
          // cuts into the corners and the stone looks less like a regular box.
          float d = eng::Shapes::RoundedBoxDistance(p, {15, 12}, 7) + 0.12f * std::fabs(p.x * p.y) / 12;
          eng::Color c = WithAlpha(eng::Color::FromHex("#6f4e37"), Smooth(d));
          float streak = std::fabs((p.x + p.y * 0.6f) - 2);
          if (d < -2) c = Over(c, WithAlpha(eng::Color::FromHex("#f1c40f"), Smooth(streak - 2.5f)));
          return c;
        },
        100);
  });
}

// Pruddle's knife: a bright blade on a red grip.
const eng::Sprite* KnifeSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/Enemy/Weapon_Pruddle", [] {
    return eng::Shapes::Paint(
        "Weapon_Pruddle", 24, 56,
        [](float x, float y) {
          eng::Color c = eng::Color::Clear();
          // Half the blade's width: 0 at the tip, 3 at y 18 and close to 6 just above y 36.
          float half = (y < 36) ? 6.f * (y / 36.f) : 0;  // blade narrows to the tip at the top
          if (y < 36) c = WithAlpha(eng::Color::FromHex("#dfe6e9"), Smooth(std::fabs(x - 12) - half));
          if (y >= 34 && y < 38) c = WithAlpha(eng::Color::FromHex("#fcbf49"), Smooth(std::fabs(x - 12) - 8));
          if (y >= 38) c = WithAlpha(eng::Color::FromHex("#c1121f"), Smooth(std::fabs(x - 12) - 3.5f));
          return c;
        },
        100);
  });
}

// A crescent sweep in the given colours, for the elites' slashes.
std::shared_ptr<eng::Sprite> Crescent(const std::string& name, eng::Color edge, eng::Color core, int claws) {
  return eng::Shapes::Paint(name, 120, 120, [=](float x, float y) {
    eng::Color c = eng::Color::Clear();
    for (int i = 0; i < claws; ++i) {
      // Spaces the claws 18 apart around the middle: a single claw gets 60, three get 42, 60 and
      // 78. Each arc's circle is centred 20 to the right of that.
      float ox = 60 + 18.f * static_cast<float>(i) - 9.f * static_cast<float>(claws - 1);
      float dx = x - ox - 20, dy = y - 60;
      float r = std::sqrt(dx * dx + dy * dy);
      float ang = std::atan2(dy, dx);
      if (std::fabs(ang) < 2.2f) continue;  // only the left-facing arc
      // The arc runs from 2.2 to 3.14 radians above and below the centre line, and each half is
      // widest midway, at 2.67. There w is 7; at either end of the half the taper is about 0.21
      // and w about 1.5.
      float taper = 1 - std::fabs(std::fabs(ang) - 2.2f - 0.47f) / 0.6f;
      float w = 7 * std::fmax(taper, 0.f);
      c = Over(c, WithAlpha(edge, Smooth(std::fabs(r - 40) - w)));
      c = Over(c, WithAlpha(core, Smooth(std::fabs(r - 40) - w * 0.45f)));
    }
    return c;
  });
}

// Any key but Enemy_Thornvale gets the three-clawed Crestmaw slash, so a new elite needs a branch
// of its own here.
const eng::Sprite* SlashSprite(const std::string& key) {
  if (key == "Enemy_Thornvale")
    return eng::Resources::LoadOrAddSprite("Sprites/Enemy/Slash_Thornvale", [] {
      return Crescent("Slash_Thornvale", eng::Color::FromHex("#9d4eddcc"), eng::Color::FromHex("#f3e8ffff"), 1);
    });
  return eng::Resources::LoadOrAddSprite("Sprites/Enemy/Slash_Crestmaw", [] {
    return Crescent("Slash_Crestmaw", eng::Color::FromHex("#e85d04cc"), eng::Color::FromHex("#fff3b0ff"), 3);
  });
}

eng::GameObject* Picture(const std::string& name, eng::Transform& parent, const eng::Sprite* sprite, eng::Vector2 size,
                         const std::string& layer = "Effect", int order = 5) {
  eng::GameObject* g = eng::GameObject::Create(name, &parent);
  auto* r = g->AddComponent<eng::SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  return g;
}

// 0.6 long at the full value of 5.
const HealthBarLook kHealthBar{
    "Sprites/Enemy/", {0.08f, 0.05f, 0.05f, 0.8f}, {0.9f, 0.25f, 0.2f, 1}, {0.08f, 0.64f}, {0.05f, 0.12f}};

struct EnemyLook {
  std::string key;
  float height = 1;  // top of the head, for the health bar
  eng::Vector2 body{0.5f, 0.86f};
  eng::Color flash = eng::Color::White();
};

// A new kind needs a row here to get a template, its key in EnemyKeys() to get a pool and a
// generator slot in the battle scene, and a record in EnemyKinds.cpp for its animations and
// weapon. The key also names its skeleton data under enemy/.
const EnemyLook kLooks[] = {
    {"Enemy_Fizzlet", 0.95f, {0.46f, 0.8f}, {1, 1, 0.92f, 1}},
    {"Enemy_Grindle", 1.2f, {0.52f, 0.86f}, {1, 0.95f, 0.85f, 1}},
    {"Enemy_Pruddle", 1.45f, {0.48f, 0.86f}, {1, 0.95f, 0.85f, 1}},
    {"Enemy_Crestmaw", 1.75f, {0.6f, 0.88f}, {1, 0.9f, 0.8f, 1}},
    {"Enemy_Thornvale", 1.55f, {0.6f, 0.88f}, {0.95f, 0.9f, 1, 1}},
};

void BuildGuardEffect(eng::GameObject& root, game::EnemySkill_Thornvale* skill) {
  const eng::Sprite* dome = eng::Resources::LoadOrAddSprite("Sprites/Enemy/ThornvaleGuard", [] {
    return eng::Shapes::Paint("ThornvaleGuard", 160, 200, [](float x, float y) {
      float dx = (x - 80) / 78, dy = (y - 100) / 98;
      float r = std::sqrt(dx * dx + dy * dy);
      if (r > 1) return eng::Color::Clear();
      // The rim peaks at r 0.93 and is gone at 0.86 and at 1. Alpha therefore goes from 0.18 in
      // the middle to 0.78 on the rim and back to 0.18 at the outline.
      float rim = std::fmax(0.f, 1 - std::fabs(r - 0.93f) / 0.07f);
      eng::Color c = eng::Color::FromHex("#c77dff");
      return eng::Color{c.r, c.g, c.b, 0.18f + 0.6f * rim};
    });
  });
  eng::GameObject* vfx = eng::GameObject::Create("ThornvaleGuard", &root.transform());
  // A dome 1.65 high centred here spans -0.075 to 1.575, from just under the feet to just over the
  // head at 1.55.
  vfx->transform().SetLocalPosition({0, 0.75f, 0});
  auto* group = vfx->AddComponent<eng::SortingGroup>();
  group->sortingLayerName = "Zombie_0";
  group->sortingOrder = 1;
  Picture("Dome", vfx->transform(), dome, {1.3f, 1.65f}, "Zombie_0", 0);
  skill->vfx = vfx;
  skill->_sortingGroup = group;
}

void BuildDashEffect(eng::GameObject& root, game::EnemySkill_Crestmaw* skill) {
  const eng::Sprite* streak = eng::Resources::LoadOrAddSprite("Sprites/Enemy/CrestmawDash", [] {
    return eng::Shapes::Paint("CrestmawDash", 200, 60, [](float x, float y) {
      float t = x / 200;  // bright at the front (left), fading behind
      // Half the thickness is 25 at the front, 8.5 in the middle and 3 at the end; alpha falls
      // with 1 - t as well, so the tail thins and fades together.
      float d = std::fabs(y - 30) - 22 * (1 - t) * (1 - t) - 3;
      eng::Color c = eng::Color::FromHex("#ffba08");
      return eng::Color{c.r, c.g, c.b, Smooth(d) * (1 - t) * 0.85f};
    });
  });
  eng::GameObject* vfx = eng::GameObject::Create("CrestmawDash", &root.transform());
  // Shifted to the right because the enemies advance to the left: the 1.6 wide streak reaches from
  // -0.25 at the front to 1.35 behind.
  vfx->transform().SetLocalPosition({0.55f, 0.55f, 0});
  Picture("Streak", vfx->transform(), streak, {1.6f, 0.5f}, "Effect", 3);
  // The skill never hides its effect; it goes out by itself once the dash is done.
  vfx->AddComponent<game::Controller_VFX>()->coolDowns = 1.4f;
  vfx->SetActive(false);
  skill->vfx = vfx;
}

void BuildEnemy(eng::GameObject& root, const EnemyLook& look) {
  root.name = look.key;
  root.tag = "Enemy";
  root.layer = eng::LayerMask::NameToLayer("Enemy") >= 0 ? eng::LayerMask::NameToLayer("Enemy") : 0;
  eng::GameObject* skeletonObject = eng::GameObject::Create("New SkeletonAnimation", &root.transform());
  auto* skeleton = skeletonObject->AddComponent<eng::SkeletonAnimation>();
  skeleton->skeletonName = "enemy/" + look.key;
  skeleton->initialAnimation = game::EnemyKinds::Of(look.key).walkAnimation;
  skeleton->loop = true;
  skeleton->sortingLayerName = "Zombie_0";

  auto* enemy = root.AddComponent<game::Controller_Enemy>();
  enemy->enemyData = &game::GameTables::Get().enemyData;
  enemy->SetEnemyName(look.key);
  enemy->enemyChangeSpeed = 0.05f;
  enemy->eventChannel_GameOver = &game::EventChannels::GameOver();
  enemy->attackWeapon = game::EnemyKinds::Of(look.key).throwsWeapon ? EnemyThrownWeaponPrefab() : EnemySlashPrefab();
  // Sets both the full and the current health from the table, so the enemy starts unhurt and the
  // parts added further down find the right reference. Without a record for the key both keep the
  // controller's own defaults.
  if (const game::EnemyData* record = game::GameTables::Get().enemyData.FindByName(look.key)) {
    enemy->intalieHealth = static_cast<float>(record->health);
    enemy->EnemyCurrentHealth = enemy->intalieHealth;
  }
  auto* anim = root.AddComponent<game::EnemySpineAnimation>();
  anim->_myColo = look.flash;
  auto* body = root.AddComponent<eng::BoxCollider2D>();
  body->SetSize(look.body);
  // Raised by half its height, the box stands on the feet: for Enemy_Crestmaw, 0.88 high and
  // centred at 0.44, it covers 0 to 0.88.
  body->SetOffset({0, look.body.y / 2});
  body->isTrigger = true;
  auto* group = root.AddComponent<eng::SortingGroup>();
  group->sortingLayerName = "Zombie_0";
  if (look.key == "Enemy_Thornvale") BuildGuardEffect(root, root.AddComponent<game::EnemySkill_Thornvale>());
  if (look.key == "Enemy_Crestmaw") {
    auto* dash = root.AddComponent<game::EnemySkill_Crestmaw>();
    // The dash stops at heroes and at the champion alike.
    const int champion = eng::LayerMask::NameToLayer("Halvra");
    // The mask holds one bit per layer. A champion layer that is not named comes back negative and
    // cannot be used as a shift, so it adds no bit and the dash then looks for heroes only.
    dash->targetLayer = (1 << HeroLayer()) | (champion >= 0 ? 1 << champion : 0);
    BuildDashEffect(root, dash);
  }
  // The bar is 0.6 long when full, so starting it at -0.3 centres it over the enemy.
  BuildHealthBar(root, kHealthBar, {-0.3f, look.height, 0}, enemy);
}

}  // namespace

const std::vector<std::string>& EnemyKeys() {
  static const std::vector<std::string> keys = {"Enemy_Fizzlet", "Enemy_Grindle", "Enemy_Pruddle", "Enemy_Crestmaw",
                                                "Enemy_Thornvale"};
  return keys;
}

// Only looks the template up. It exists once the registrar at the end has run, unlike the two
// weapon templates, which are made by the first call that asks for them.
const eng::Prefab* EnemyPrefab(const std::string& enemyKey) {
  return eng::Resources::LoadPrefab("Prefabs/Enemy/" + enemyKey);
}

// The static runs AddPrefab on the first call only, so the throwers and the battle scene's pool
// share one template, whoever asks first.
const eng::Prefab* EnemyThrownWeaponPrefab() {
  static const eng::Prefab* prefab =
      eng::Resources::AddPrefab("Prefabs/EnemyWeapon/EnemyAttackWeapon", [](eng::GameObject& root) {
        root.name = "EnemyAttackWeapon";
        auto* weapon = root.AddComponent<game::EnemyAttackWeaponController>();
        eng::GameObject* spore = Picture("Fizzlet", root.transform(), SporeSprite(), {0.3f, 0.3f});
        eng::GameObject* rock = Picture("Grindle", root.transform(), RockSprite(), {0.34f, 0.34f});
        eng::GameObject* knife = Picture("Pruddle", root.transform(), KnifeSprite(), {0.16f, 0.38f});
        // One template serves all three throwers: it carries every picture hidden, and the
        // controller holds a reference to each so that the right one can be shown.
        for (eng::GameObject* g : {spore, rock, knife}) g->SetActive(false);
        weapon->iamgeEnemy_Fizzlet = spore;
        weapon->iamgeEnemy_Grindle = rock;
        weapon->iamgeEnemy_Pruddle = knife;
        root.AddComponent<SpinWhileFlying>();
      });
  return prefab;
}

const eng::Prefab* EnemySlashPrefab() {
  static const eng::Prefab* prefab =
      eng::Resources::AddPrefab("Prefabs/EnemyWeapon/EnemySlash", [](eng::GameObject& root) {
        root.name = "EnemySlash";
        auto* slash = root.AddComponent<game::EnemyAttackWeaponControllerJY>();
        eng::GameObject* thorn = Picture("Thornvale", root.transform(), SlashSprite("Enemy_Thornvale"), {1.0f, 1.0f});
        eng::GameObject* crest = Picture("Crestmaw", root.transform(), SlashSprite("Enemy_Crestmaw"), {1.1f, 1.1f});
        thorn->transform().SetLocalPosition({-0.35f, 0.7f, 0});
        crest->transform().SetLocalPosition({-0.4f, 0.75f, 0});
        thorn->SetActive(false);
        crest->SetActive(false);
        slash->iamgeEnemy_Thornvale = thorn;
        slash->iamgeEnemy_Crestmaw = crest;
        // Grows a little while it shows, so the blow reads as a sweep.
        auto* sweep = root.AddComponent<GrowAndFade>();
        sweep->life = 0.35f;
        sweep->startScale = 0.7f;
        sweep->endScale = 1.2f;
        sweep->holdThenFade = true;
        // The same 0.35 seconds as the sweep's life, so the object goes out just as the picture
        // has finished.
        root.AddComponent<game::Controller_VFX>()->coolDowns = 0.35f;
      });
  return prefab;
}

namespace {
Registrar enemies("enemies", [] {
  // Naming the layer here keeps the enemy bodies on it whichever content installs first.
  EnemyLayerMask();
  for (const EnemyLook& look : kLooks) {
    // The lambda owns its copy of the look, so the builder does not depend on the loop's
    // reference.
    EnemyLook copy = look;
    eng::Resources::AddPrefab("Prefabs/Enemy/" + look.key, [copy](eng::GameObject& root) { BuildEnemy(root, copy); });
  }
  EnemyThrownWeaponPrefab();
  EnemySlashPrefab();
});
}  // namespace

}  // namespace content
