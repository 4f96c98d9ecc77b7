/*
 * Fires weapons from their pools at standing dummies and checks who loses health, how often, and
 * when the weapon goes away. A test places its enemies, releases a weapon with Fire, adds whatever
 * flags or SetData call that weapon needs, and only then steps frames, so the first contact
 * already sees the finished setup. Rows are set independently of positions, so a miss can be down
 * to the row alone. A spent pooled weapon turns inactive and its pointer stays readable; the cart
 * is not pooled and is destroyed instead.
 */
#include <gtest/gtest.h>

#include "HeroTestKit.h"
#include "engine/core/Resources.h"
#include "game/enemy/EnemySkill_Thornvale.h"
#include "game/hero/HeroAttackEvent.h"
#include "game/hero/WeaponAttack_GameTC.h"

namespace herotest {
namespace {

class WeaponAttackRangeTest : public HeroFixture {
 protected:
  // Releases a weapon template from its pool as a hero would, with a row and an attack.
  game::WeaponAttackRange* Fire(std::string_view word, eng::Vector2 at, int row = 0, float attack = 10) {
    const eng::Prefab* prefab = eng::Resources::LoadPrefab(game::HeroAttackEvent::TemplatePath(word));
    EXPECT_NE(prefab, nullptr) << word;
    // Row and attack go in after the release but before a frame has run, so the first hit already
    // uses them.
    auto* w = game::ObjectPoolManager::Release(prefab, {at.x, at.y, 0})->GetComponent<game::WeaponAttackRange>();
    w->row = row;
    w->attack = attack;
    return w;
  }
  static bool Live(game::WeaponAttackRange* w) { return w->gameObject().activeInHierarchy(); }
  // Right only for dummies made with the default 100 health; tests with tougher ones subtract from
  // their own starting value.
  static float Lost(game::Controller_Enemy* e) { return 100 - e->EnemyCurrentHealth; }
};

TEST_F(WeaponAttackRangeTest, AMultipleVolumeHitsEveryEnemyOnceWhateverTheRow) {
  game::Controller_Enemy* a = Dummy({0, 0}, 0);
  game::Controller_Enemy* b = Dummy({0.3f, 0.1f}, 1);
  game::Controller_Enemy* c = Dummy({-0.3f, -0.1f}, 5);
  game::WeaponAttackRange* w = Fire("太刀", {0, 0}, 0, 20);
  // Five frames at 60 a second are about 0.08 s, inside the volume's 0.2 s. The damage must be in
  // by now and unchanged once the volume is gone, which shows that lasting contact does not hit
  // again.
  Frames(5);
  for (auto* e : {a, b, c}) EXPECT_FLOAT_EQ(Lost(e), 20);
  EXPECT_TRUE(FramesUntil([&] { return !Live(w); }, 30)) << "a melee volume lives 0.2 s";
  for (auto* e : {a, b, c}) EXPECT_FLOAT_EQ(Lost(e), 20);
}

TEST_F(WeaponAttackRangeTest, ASingleShotHitsItsOwnRowOnceAndIsUsedUp) {
  // Both dummies stand on the same spot, so only the row tells them apart. The wrong-row overlap
  // must neither cost health nor use up the shot before the right enemy is hit.
  game::Controller_Enemy* other = Dummy({0, 0}, 1);
  game::Controller_Enemy* own = Dummy({0, 0}, 0);
  game::WeaponAttackRange* w = Fire("拳头", {0, 0}, 0, 10);
  Frames(2);
  EXPECT_FLOAT_EQ(Lost(own), 10);
  EXPECT_FLOAT_EQ(Lost(other), 0);
  EXPECT_FALSE(Live(w));
}

TEST_F(WeaponAttackRangeTest, TheThornvaleGuardSwallowsSameRowHitsWithoutUsingTheShot) {
  game::Controller_Enemy* guarded = Dummy({0, 0}, 0);
  guarded->Is_ThornvaleSkill = true;
  // At 8 units a second, five frames carry the shot about 0.67 units, from -0.5 to roughly 0.17.
  // That is inside the 0.5 wide body, so the shot has met the guard and is still live.
  game::WeaponAttackRange* w = Fire("火铳", {-0.5f, 0}, 0, 10);
  Frames(5);
  EXPECT_FLOAT_EQ(Lost(guarded), 0);
  EXPECT_TRUE(Live(w));
}

TEST_F(WeaponAttackRangeTest, TheThornvaleSkillItselfRaisesTheGuard) {
  // A real Thornvale at half its health raises its guard; a shot of its row then passes.
  eng::World::BeginBuild();
  eng::GameObject* g = eng::GameObject::Create("Enemy_Thornvale");
  g->tag = "Enemy";
  g->layer = __builtin_ctz(static_cast<unsigned>(content::EnemyLayerMask()));
  g->AddComponent<eng::BoxCollider2D>()->SetSize({0.6f, 1.0f});
  auto* enemy = g->AddComponent<game::Controller_Enemy>();
  enemy->SetEnemyName("Enemy_Thornvale");
  enemy->intalieHealth = 1000;
  g->AddComponent<game::EnemySkill_Thornvale>();
  eng::World::EndBuild();
  Frames(1);
  // Standing still keeps the enemy at the point where the shot is released further down.
  enemy->enemyMoveSpeed = 0;
  // 1000 - 600 leaves 400, below the half mark of 500.
  enemy->BeHit(600);
  ASSERT_TRUE(FramesUntil([&] { return enemy->Is_ThornvaleSkill; }, 30));
  // Read only after the guard is up, so the 600 already taken does not count against the shot.
  float health = enemy->EnemyCurrentHealth;
  eng::Vector3 p = g->transform().position();
  game::WeaponAttackRange* w = Fire("拳头", {p.x, p.y}, enemy->row, 50);
  Frames(2);
  EXPECT_FLOAT_EQ(enemy->EnemyCurrentHealth, health);
  EXPECT_TRUE(Live(w));
}

TEST_F(WeaponAttackRangeTest, AHomingBulletHitsTwiceInItsOwnRowAndOnceElsewhere) {
  struct Case {
    int enemyRow;
    float lost;
  };
  // With attack 10, an enemy in the shot's own row 0 loses 20 and one in row 2 loses 10, so homing
  // reaches other rows but deals its second hit only at home.
  for (const Case& c : {Case{0, 20}, Case{2, 10}}) {
    SCOPED_TRACE(c.enemyRow);
    Restart();
    game::Controller_Enemy* enemy = Dummy({1, 0}, c.enemyRow);
    game::WeaponAttackRange* w = Fire("Volkan", {-1, 0}, 0, 10);
    w->IsAttack_Nessim_Duvessa = true;
    w->SetData_Morwick子弹(&enemy->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return !Live(w); }, 300));
    EXPECT_FLOAT_EQ(Lost(enemy), c.lost);
  }
}

TEST_F(WeaponAttackRangeTest, OnlyASkilledHomingShooterMarksItsVictims) {
  game::Controller_Enemy* first = Dummy({1, 0}, 1);
  game::Controller_Enemy* second = Dummy({1, 2}, 1);
  game::WeaponAttackRange* w = Fire("Volkan", {-1, 0}, 0, 1);
  w->IsAttack_Nessim_Duvessa = true;
  w->IsSkill_Nessim_Duvessa = true;
  w->SetData_Morwick子弹(&first->gameObject());
  ASSERT_TRUE(FramesUntil([&] { return !Live(w); }, 300));
  EXPECT_TRUE(first->IsHeroSkillBuff_Drossel_Duvessa);
  // The same pooled bullet fired again by an unskilled shooter starts clean.
  game::WeaponAttackRange* again = nullptr;
  // Keeps firing until the pool hands back the very object used before. The others are switched
  // off at once and carry attack 0, so they cannot disturb the count.
  for (int i = 0; i < 40 && again != w; ++i) {
    again = Fire("Volkan", {-1, 2}, 0, 0);
    if (again != w) again->gameObject().SetActive(false);
  }
  ASSERT_EQ(again, w);
  again->attack = 1;
  again->IsAttack_Nessim_Duvessa = true;
  again->SetData_Morwick子弹(&second->gameObject());
  ASSERT_TRUE(FramesUntil([&] { return !Live(again); }, 300));
  EXPECT_FLOAT_EQ(100 - second->EnemyCurrentHealth, 1);
  // The skill flag was not set for this second flight, so a mark here would mean it had survived
  // from the first.
  EXPECT_FALSE(second->IsHeroSkillBuff_Drossel_Duvessa);
}

TEST_F(WeaponAttackRangeTest, HomingFlightsAreFasterUpClose) {
  struct Case {
    float d;
    float rate;
  };
  // The expected values lie on 2 - d / 8, held at 1 from 8 units on: 4 units gives 2 - 0.5 = 1.5,
  // and 12 units still gives 1.
  for (const Case& c : {Case{0, 2}, Case{4, 1.5f}, Case{8, 1}, Case{12, 1}}) {
    SCOPED_TRACE(c.d);
    EXPECT_FLOAT_EQ(game::WeaponAttackRange::FlightRate(c.d), c.rate);
  }
  game::Controller_Enemy* target = Dummy({3, 0}, 3);
  game::WeaponAttackRange* w = Fire("Volkan", {-1, 0}, 0, 1);
  w->IsAttack_Nessim_Duvessa = true;
  w->SetData_Morwick子弹(&target->gameObject());
  // The rate comes from the distance at launch: from x -1 to x 3 is 4 units.
  EXPECT_FLOAT_EQ(w->_moveSpeedTime, 1.5f);
  // moveSpeed 4 s over a rate of 1.5: the flight ends after about 2.67 s.
  Frames(150);
  // 2.67 s is 160 frames, so the bullet must still fly after 150 and be gone by 170.
  EXPECT_TRUE(Live(w));
  EXPECT_TRUE(FramesUntil([&] { return !Live(w); }, 20));
}

TEST_F(WeaponAttackRangeTest, AStraightBulletThatMeetsNobodyLeavesAtTheFieldEdge) {
  game::WeaponAttackRange* w = Fire("火铳", {2, 0}, 0, 10);
  // From x 2 that reaches about 3.07, short of the 3.3 edge, which takes some 10 frames to reach.
  Frames(8);  // 8 units a second: about 1.07 units
  EXPECT_TRUE(Live(w));
  EXPECT_TRUE(FramesUntil([&] { return !Live(w); }, 10));
  EXPECT_GE(w->transform().position().x, 3.3f);
}

TEST_F(WeaponAttackRangeTest, AThrustEndsAfterItsLength) {
  game::WeaponAttackRange* w = Fire("长剑", {-2, 0}, 0, 10);
  ASSERT_TRUE(FramesUntil([&] { return !Live(w); }, 60));
  // The retired object keeps its last position, so the length is measured from the start at x -2;
  // the tolerance leaves room for the size of a frame's step.
  EXPECT_NEAR(w->transform().position().x - -2, w->maxDistance_长剑, 0.15f);
}

TEST_F(WeaponAttackRangeTest, ShellsLandOnceAndKeepThePoolSmall) {
  const eng::Prefab* prefab = eng::Resources::LoadPrefab(game::HeroAttackEvent::TemplatePath("Garrow"));
  game::Controller_Enemy* a = Dummy({0, 0}, 0, 1000);
  game::Controller_Enemy* b = Dummy({0.2f, 0}, 0, 1000);
  for (int shot = 0; shot < 30; ++shot) {
    game::WeaponAttackRange* w = Fire("Garrow", {0, 0}, 0, 10);
    w->SetData_Garrow({0, 0, 0});
    ASSERT_TRUE(FramesUntil([&] { return !Live(w); }, 120)) << "a shell is retired when it lands";
  }
  // Thirty shells were fired one after another, so staying within 8 objects needs landed shells to
  // be handed out again.
  EXPECT_LE(game::ObjectPoolManager::FindPool(prefab)->RuntimeSize(), 8);
  // Not used up by a hit: each shell hits both enemies of its row, once each.
  EXPECT_FLOAT_EQ(1000 - a->EnemyCurrentHealth, 300);
  EXPECT_FLOAT_EQ(1000 - b->EnemyCurrentHealth, 300);
}

TEST_F(WeaponAttackRangeTest, TheExtraShellPartShowsOnlyForALevelledLobber) {
  game::Controller_Hero* lobber = Hero(kLobber, {-3, 0});
  // Enough health to outlast the test, so the lobber keeps a target and goes on firing.
  Dummy({0, 0}, 0, 100000);
  Frames(1);
  auto extraShown = [&] {
    for (auto* s : Shots(WeaponType::weapon_LongRange_Garrow))
      if (s->AAAA->activeSelf()) return true;
    return false;
  };
  ASSERT_TRUE(FramesUntil([&] { return !Shots(WeaponType::weapon_LongRange_Garrow).empty(); }, 120));
  Frames(1);
  EXPECT_FALSE(extraShown());
  lobber->IsLevel_Attribute = true;
  // The hero is levelled between shots, so the wait is long enough for a later shell to show the
  // part.
  ASSERT_TRUE(FramesUntil(extraShown, 240));
}

TEST_F(WeaponAttackRangeTest, ALevelledLobbersShellBurstsWhereItLands) {
  struct Case {
    bool marked;
    float target, neighbour, far;  // damage taken; the rows above and below take none
  };
  // A marked shell costs the target 20, 10 from the shell and 10 from the burst. The neighbour,
  // 0.8 away, takes only the burst's 10, and the one 2 units away takes nothing.
  const Case cases[] = {{true, 20, 10, 0}, {false, 10, 0, 0}};
  // Bodies as the game's enemies have them: 0.86 tall above the feet, rows about 1 apart.
  auto body = [this](float x, float feet, int row) { return Dummy({x, feet + 0.43f}, row, 100, {0.5f, 0.86f}); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marked ? "marked shell" : "plain shell");
    Restart();
    game::Controller_Enemy* target = body(0, 0, 0);
    game::Controller_Enemy* neighbour = body(0.8f, 0, 0);  // outside the shell, inside the burst
    game::Controller_Enemy* far = body(2, 0, 0);
    game::Controller_Enemy* above = body(0, 1, 1);
    game::Controller_Enemy* below = body(0, -1, 5);
    game::WeaponAttackRange* shell = Fire("Garrow", {0, 0}, 0, 10);
    shell->IsAttribute_Ambrel_Gulvane = c.marked;  // as the spawner marks it, after the release
    shell->SetData_Garrow({0, 0, 0});              // it comes down on the target's feet
    ASSERT_TRUE(FramesUntil([&] { return !Live(shell); }, 120));
    // Checked on the frame the shell is found gone: the burst must already be out, and only for a
    // marked shell.
    ASSERT_EQ(Shots(WeaponType::weapon_火炮炸开).size(), c.marked ? 1u : 0u);
    Frames(20);  // past the burst's 0.2 s
    EXPECT_TRUE(Shots(WeaponType::weapon_火炮炸开).empty()) << "the burst ends by itself";
    EXPECT_FLOAT_EQ(Lost(target), c.target);
    EXPECT_FLOAT_EQ(Lost(neighbour), c.neighbour);
    EXPECT_FLOAT_EQ(Lost(far), c.far);
    EXPECT_FLOAT_EQ(Lost(above), 0);
    EXPECT_FLOAT_EQ(Lost(below), 0);
  }
}

TEST_F(WeaponAttackRangeTest, TheCartClearsItsRowAndLeavesForGood) {
  eng::GameObject* cart = eng::GameObject::Create("Cart");
  cart->transform().SetPosition({-4.7f, 0, 0});
  cart->AddComponent<eng::BoxCollider2D>()->SetSize({0.6f, 0.5f});
  auto* tc = cart->AddComponent<game::WeaponAttack_GameTC>();
  // The cart is destroyed when it leaves, so the test watches it through a reference that turns
  // false; a plain pointer would dangle.
  eng::Ref<eng::GameObject> cartRef(cart);
  Frames(2);
  EXPECT_FALSE(tc->isEnabled) << "the cart waits for an enemy";
  // At -4.5 this body overlaps the cart at -4.7 and sets it off. The second enemy, at -2, is out
  // of reach until the cart has driven there.
  game::Controller_Enemy* first = Dummy({-4.5f, 0});
  game::Controller_Enemy* later = Dummy({-2, 0});
  Frames(2);
  EXPECT_LE(first->EnemyCurrentHealth, 0);
  EXPECT_TRUE(tc->isEnabled);
  ASSERT_TRUE(FramesUntil([&] { return later->EnemyCurrentHealth <= 0; }, 120));
  ASSERT_TRUE(FramesUntil([&] { return !cartRef; }, 400));
}

}  // namespace
}  // namespace herotest
