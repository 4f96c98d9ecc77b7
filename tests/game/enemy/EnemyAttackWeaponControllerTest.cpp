/*
 * Tests what an enemy's attack sends out: thrown weapons that fly to a hero, slash effects, and a
 * two-picture effect. SetUp builds templates in code and registers the weapon and the slash with a
 * pool manager, and the tests release objects from it, initialise them and advance frames. A
 * finished object is deactivated, which returns it to the pool, so several tests check that
 * nothing from its last use remains.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "game/enemy/AttackFB.h"
#include "game/enemy/EnemyAttackWeaponController.h"
#include "game/enemy/EnemyAttackWeaponControllerJY.h"
#include "game/enemy/EnemyKind.h"
#include "game/enemy/EnemyTestKit.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/HeroKeys.h"

namespace {

using enemytest::EnemyFixture;
using game::State_Easy;

// Thrown-weapon and slash-effect templates with one child picture per kind, in a pool.
class EnemyWeaponTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    weapon = std::make_shared<eng::Prefab>("Weapon", [](eng::GameObject& root) {
      auto* c = root.AddComponent<game::EnemyAttackWeaponController>();
      // The pictures start hidden, so whatever ShownPictures reports later was switched on by
      // Init.
      for (const char* kind : {"Fizzlet", "Grindle", "Pruddle"}) {
        eng::GameObject* picture = eng::GameObject::Create(kind, &root.transform());
        picture->SetActive(false);
        if (std::string(kind) == "Fizzlet") c->iamgeEnemy_Fizzlet = picture;
        if (std::string(kind) == "Grindle") c->iamgeEnemy_Grindle = picture;
        if (std::string(kind) == "Pruddle") c->iamgeEnemy_Pruddle = picture;
      }
    });
    slash = std::make_shared<eng::Prefab>("Slash", [](eng::GameObject& root) {
      auto* c = root.AddComponent<game::EnemyAttackWeaponControllerJY>();
      c->iamgeEnemy_Thornvale = eng::GameObject::Create("Thornvale", &root.transform());
      c->iamgeEnemy_Crestmaw = eng::GameObject::Create("Crestmaw", &root.transform());
      c->iamgeEnemy_Thornvale->SetActive(false);
      c->iamgeEnemy_Crestmaw->SetActive(false);
    });
    // Each pool is found by the address of its template, so the shared pointers in the fixture
    // must keep the templates alive while the pools are in use.
    auto* pools = eng::GameObject::Create("Pools")->AddComponent<game::ObjectPoolManager>();
    pools->vfx.emplace_back(weapon.get(), 1);
    pools->vfx.emplace_back(slash.get(), 1);
    Frames(1);  // the manager builds its pools at start
  }
  // Throws for 25 damage. The target and the thrower's key are passed anew on each release,
  // because the object may have been used before.
  game::EnemyAttackWeaponController* Throw(game::DataController* hero, eng::Vector3 from, const char* key) {
    eng::GameObject* g = game::ObjectPoolManager::Release(weapon.get(), from);
    auto* c = g->GetComponent<game::EnemyAttackWeaponController>();
    c->Init(hero, 25, key);
    return c;
  }
  static std::vector<std::string> ShownPictures(const eng::GameObject& g) {
    std::vector<std::string> shown;
    for (eng::Transform* child : g.transform().children())
      if (child->gameObject().activeSelf()) shown.push_back(child->gameObject().name);
    return shown;
  }
  std::shared_ptr<eng::Prefab> weapon;
  std::shared_ptr<eng::Prefab> slash;
};

TEST_F(EnemyWeaponTest, ArrivesAboutTwoPointNineSecondsLaterAndHitsOnce) {
  // The weapon aims 0.3 above the hero's position, so a hero at y -0.3 puts the target at (0, 0).
  // It covers 3 units in about 2.9 s, which fits one unit per second and a landing within 0.1 of
  // the target.
  auto* hero = Hero(std::string(game::HeroKeys::Brakka), {0, -0.3f, 0}, 0, 300);
  auto* w = Throw(Data(hero), {3, 0, 0}, "Enemy_Grindle");  // 3 units from (0, 0)
  const int frames = FramesUntil([&] { return !w->gameObject().activeSelf(); }, 600);
  EXPECT_NEAR(frames / 60.f, 2.9f, 2.f / 60);
  EXPECT_FLOAT_EQ(Data(hero)->CurrentCardData.Hp, 275);
  // Another second passes to show that the landed weapon does not hit again.
  Frames(60);
  EXPECT_FLOAT_EQ(Data(hero)->CurrentCardData.Hp, 275);
}

TEST_F(EnemyWeaponTest, DyingHeroIsStillHitWhereverTheWeaponLands) {
  auto* hero = Hero(std::string(game::HeroKeys::Brakka), {0, 0, 0}, 0, 300);
  auto* w = Throw(Data(hero), {1, 0.3f, 0}, "Enemy_Pruddle");
  // This takes the hero to 0 health, so a value below 0 later proves that the weapon still struck.
  // Moving the hero 5 units away shows that the weapon does not follow.
  Data(hero)->BeHit(300);  // dying, not yet destroyed
  hero->transform().SetPosition({-5, 0, 0});
  FramesUntil([&] { return !w->gameObject().activeSelf(); }, 600);
  EXPECT_LT(Data(hero)->CurrentCardData.Hp, 0);
  EXPECT_NEAR(w->transform().position().x, 0, 0.11f);  // the point fixed at the throw
}

TEST_F(EnemyWeaponTest, HeroDestroyedInFlightLetsTheWeaponFallAndDisappear) {
  auto* hero = Hero(std::string(game::HeroKeys::Brakka), {0, 0, 0});
  auto* w = Throw(Data(hero), {1, 0.3f, 0}, "Enemy_Fizzlet");
  Frames(10);
  eng::Object::Destroy(&hero->gameObject());
  const int frames = FramesUntil([&] { return !w->gameObject().activeSelf(); }, 600);
  EXPECT_LT(frames, 60);
  EXPECT_FALSE(w->gameObject().activeSelf());
  // The weapon outlives its target here, so its flight must not fail on the destroyed hero.
  EXPECT_EQ(CountLogs(eng::LogType::Exception), 0);
}

TEST_F(EnemyWeaponTest, PausedWeaponsHangAndResume) {
  auto* hero = Hero(std::string(game::HeroKeys::Brakka), {0, -0.3f, 0});
  auto* w = Throw(Data(hero), {2, 0, 0}, "Enemy_Fizzlet");
  Frames(30);
  const eng::Vector3 held = w->transform().position();
  // The time scale is global, so it has to go back to 1 or the weapon would hang for good.
  eng::Time::SetTimeScale(0);
  Frames(120);
  EXPECT_FLOAT_EQ(w->transform().position().x, held.x);
  eng::Time::SetTimeScale(1);
  FramesUntil([&] { return !w->gameObject().activeSelf(); }, 600);
  EXPECT_FLOAT_EQ(Data(hero)->CurrentCardData.Hp, 275);
}

TEST_F(EnemyWeaponTest, ShowsOnlyThePictureOfItsThrowerAfterReuse) {
  auto* hero = Hero(std::string(game::HeroKeys::Brakka), {0, -0.3f, 0});
  struct Case {
    const char* key;
    std::vector<std::string> shown;
  };
  const Case cases[] = {{"Enemy_Fizzlet", {"Fizzlet"}},
                        {"Enemy_Grindle", {"Grindle"}},
                        {"Enemy_Pruddle", {"Pruddle"}},
                        {"Enemy_Thornvale", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Starts 0.05 from the target, close enough to land almost at once.
    auto* w = Throw(Data(hero), {0.05f, 0, 0}, c.key);
    EXPECT_EQ(ShownPictures(w->gameObject()), c.shown);
    Frames(2);  // lands at once and goes back to the pool
    EXPECT_FALSE(w->gameObject().activeSelf());
    EXPECT_TRUE(ShownPictures(w->gameObject()).empty());
  }
  // Four throws have passed through a pool that still holds one object, so each case did reuse the
  // same weapon.
  EXPECT_EQ(game::ObjectPoolManager::FindPool(weapon.get())->RuntimeSize(), 1);
}

TEST_F(EnemyWeaponTest, ThrowerReleasesAtItsHandAndMeleeStrikesAtOnce) {
  struct Case {
    const char* key;
    eng::Vector3 offset;  // from the enemy's position; throwers release at z = 0
    float hpAfterEvent;   // the melee blow lands with the event, the throw later
  };
  const Case cases[] = {{"Enemy_Fizzlet", {-0.2f, 0.2f, -2}, 300},
                        {"Enemy_Grindle", {-0.2f, 1.2f, -2}, 300},
                        {"Enemy_Crestmaw", {0, 0, 0}, 230}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The hero stands far away and is assigned by hand below, so no collision interferes and the
    // event alone decides the result.
    auto* hero = Hero(std::string(game::HeroKeys::Brakka), {30, 30, 0}, 0, 300);
    auto* e = Enemy(c.key, {5, 10, 2});
    e->attackWeapon = game::EnemyKinds::Of(c.key).throwsWeapon ? weapon.get() : slash.get();
    Frames(1);
    e->controller_Hero = hero;
    e->dataController = Data(hero);
    const eng::Vector3 at = e->transform().position();
    e->Event_Attack();
    // For Fizzlet at (5, 10, 2) the release point is (4.8, 10.2, 0): the offset of -2 cancels the
    // enemy's own z.
    EXPECT_FLOAT_EQ(e->_generatposition.x, at.x + c.offset.x);
    EXPECT_FLOAT_EQ(e->_generatposition.y, at.y + c.offset.y);
    EXPECT_FLOAT_EQ(e->_generatposition.z, at.z + c.offset.z);
    // Crestmaw's blow takes 70 within the event itself, 300 to 230. A thrown weapon is still in
    // flight, so the hero keeps 300.
    EXPECT_FLOAT_EQ(Data(hero)->CurrentCardData.Hp, c.hpAfterEvent);
    e->gameObject().SetActive(false);
  }
}

TEST_F(EnemyWeaponTest, SlashEffectShowsTheElitesPicture) {
  struct Case {
    const char* key;
    std::vector<std::string> shown;
  };
  const Case cases[] = {{"Enemy_Thornvale", {"Thornvale"}}, {"Enemy_Crestmaw", {"Crestmaw"}}, {"Enemy_Other", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    eng::GameObject* g = game::ObjectPoolManager::Release(slash.get(), {0, 0, 0});
    g->GetComponent<game::EnemyAttackWeaponControllerJY>()->Init(c.key);
    EXPECT_EQ(ShownPictures(*g), c.shown);
    g->SetActive(false);
    // Deactivating must hide the picture, or the next elite to use this object would show two.
    EXPECT_TRUE(ShownPictures(*g).empty());
  }
}

TEST_F(EnemyWeaponTest, AttackFBShowsExactlyOneOfItsTwoPictures) {
  auto prefab = std::make_shared<eng::Prefab>("FB", [](eng::GameObject& root) {
    eng::GameObject::Create("C", &root.transform());
    eng::GameObject::Create("X", &root.transform());
    root.AddComponent<game::AttackFB>();
  });
  int seenC = 0, seenX = 0;
  eng::GameObject* g = eng::Instantiate(*prefab);
  // The picture is chosen anew each time the object is enabled, so 40 rounds are run to see both.
  // If the two are equally likely, missing one has a chance of about 2 in 2^40.
  for (int i = 0; i < 40; ++i) {
    g->SetActive(false);
    g->SetActive(true);
    std::vector<std::string> shown = ShownPictures(*g);
    ASSERT_EQ(shown.size(), 1u);
    (shown[0] == "C" ? seenC : seenX)++;
  }
  EXPECT_GT(seenC, 0);
  EXPECT_GT(seenX, 0);
}

}  // namespace
