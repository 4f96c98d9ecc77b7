// The champion's three-hit combos in both forms.
#include <gtest/gtest.h>

#include "ChampionTestKit.h"
#include "game/champion/HalvraFristAtk1.h"

namespace championtest {
namespace {

// Both forms fight under this fixture. The tests step frames, record the champion's states and
// compare them with enemy health, sounds and effects.
class HalvraAttackTest : public ChampionFixture {
 protected:
  void SetUp() override {
    ChampionFixture::SetUp();
    meter->HalvraSummonEnergy = 200;  // enough for every fight here
  }
  // An enemy that stands where it is put (the speed floor lets it creep left 0.1 a second,
  // which the distances below allow for).
  game::Controller_Enemy* StillEnemy(const std::string& key, eng::Vector3 at) {
    game::Controller_Enemy* e = Enemy(key, at);
    // One frame runs before the speeds are zeroed, so the zeroes are written after the enemy's
    // first update and not ahead of it.
    Frames(1);
    e->enemyMoveSpeed = e->initiaSpeed = e->enemyInitiaSpeed = 0;
    return e;
  }
  // Keeps the attack states by enum order: whatever is declared before FristAtk1, such as Idle or
  // Move, drops out. The expected lists therefore depend on the order of HalvraStateType.
  static std::vector<HalvraStateType> Attacks(const std::vector<HalvraStateType>& states) {
    std::vector<HalvraStateType> out;
    for (HalvraStateType s : states)
      if (s >= HalvraStateType::FristAtk1) out.push_back(s);
    return out;
  }
  int InUse(const eng::Prefab& effect) const {
    int n = 0;
    // Adds one for a copy that exists and is active. Empty entries in the queue are skipped, and
    // idle copies waiting for reuse are not counted.
    for (const auto& copy : game::ObjectPoolManager::FindPool(&effect)->queue) n += copy && copy->activeSelf();
    return n;
  }
};

TEST_F(HalvraAttackTest, FormOneChainsItsThreeBlowsOnATargetThatWalksAway) {
  game::Controller_Enemy* e = StillEnemy("Enemy_Thornvale", {0.6f, 0, 0});
  game::HalvraController* c = Champion({0, 0, 0}, true);
  std::vector<HalvraStateType> seen;
  std::vector<float> health;
  std::vector<std::string> heard;
  // 290 frames are about 4.8 seconds at 60 a second, which ends the run after the fifth blow and
  // before a sixth attack begins.
  for (int i = 0; i < 60 * 5 - 10; ++i) {
    Frames(1);
    auto s = StateOf(c);
    if (s && (seen.empty() || seen.back() != *s)) seen.push_back(*s);
    // A value is stored only when it differs from the last, so health[0] is the untouched health
    // and each later entry is one drop. Two blows in one frame would show as a single drop of 160.
    if (health.empty() || health.back() != e->EnemyCurrentHealth) health.push_back(e->EnemyCurrentHealth);
    for (const std::string& clip : audio.manager->SFXStartedThisFrame()) heard.push_back(clip);
    // The new place is about 3.6 units from the origin, yet the remaining blows must still take 80
    // each: form 1 strikes its target at whatever distance it has reached.
    if (i == 100) e->transform().SetPosition({-3, 2, 0});  // mid-combo, far off
  }
  using S = HalvraStateType;
  EXPECT_EQ(Attacks(seen), (std::vector<S>{S::FristAtk1, S::FristAtk2, S::FristAtk3, S::FristAtk1, S::FristAtk2}));
  // Five blows and the starting value make six entries. This is an assertion because the loop
  // below indexes up to health[5].
  ASSERT_GE(health.size(), 6u);
  for (size_t i = 1; i < 6; ++i) EXPECT_FLOAT_EQ(health[i - 1] - health[i], 80) << "blow " << i;
  // The third attack sounds two clips, so one full round gives four and the first two attacks of
  // the next round bring the list to six.
  EXPECT_EQ(heard, (std::vector<std::string>{"Halvra一阶段_第一段.MP3", "Halvra一阶段_第二段.MP3",
                                             "盾牌下砸_1（30fps）.mp3", "盾牌下砸_2（80fps）.mp3",
                                             "Halvra一阶段_第一段.MP3", "Halvra一阶段_第二段.MP3"}));
  EXPECT_EQ(InUse(ShockwaveTemplate()), 1);
  EXPECT_TRUE(Data(c).HalvraVFXF_1->activeSelf());
}

TEST_F(HalvraAttackTest, FormTwoStrikesEveryEnemyWithinOneAndAHalfUnitsOnEverySide) {
  game::Controller_Enemy* target = StillEnemy("Enemy_Thornvale", {0.5f, 0, 0});
  // The distances from the champion are about 0.94 here, 1.43 for the one above and 1.55 for the
  // one outside. The slow creep to the left keeps the first two within 1.5 and takes the last
  // further out.
  game::Controller_Enemy* behind = StillEnemy("Enemy_Crestmaw", {-0.8f, 0.5f, 0});  // other row, behind
  game::Controller_Enemy* above = StillEnemy("Enemy_Crestmaw", {0.3f, 1.4f, 0});
  game::Controller_Enemy* outside = StillEnemy("Enemy_Crestmaw", {0, -1.55f, 0});
  game::HalvraController* c = Champion({0, 0, 0}, false, true);
  // Read before the fight starts. One value serves three enemies because they share the same key.
  const float full = behind->EnemyCurrentHealth;
  FramesUntil([&] { return StateOf(c) == HalvraStateType::SecondAtk1; }, 60);
  // Tracking begins with the first attack under way. In 190 frames three blows land and a fourth
  // attack starts without having struck, hence 180 and not 240 below.
  std::vector<HalvraStateType> seen = Track(c, 60 * 3 + 10);
  using S = HalvraStateType;
  EXPECT_EQ(Attacks(seen), (std::vector<S>{S::SecondAtk1, S::SecondAtk2, S::SecondAtk3, S::SecondAtk1}));
  // Three blows of 60: the target and both near ones took them, the one beyond 1.5 none.
  EXPECT_FLOAT_EQ(full - behind->EnemyCurrentHealth, 180);
  EXPECT_FLOAT_EQ(full - above->EnemyCurrentHealth, 180);
  EXPECT_FLOAT_EQ(full - outside->EnemyCurrentHealth, 0);
  EXPECT_FLOAT_EQ(target->intalieHealth - target->EnemyCurrentHealth, 180);
  EXPECT_EQ(InUse(ShockwaveTemplate()), 1);
  EXPECT_TRUE(Data(c).HalvraVFXS_1->activeSelf());
  EXPECT_TRUE(Data(c).HalvraVFXS_2->activeSelf());
  // A target that walked beyond 1.5 is not struck by form 2.
  target->transform().SetPosition({2.5f, 0, 0});
  const float before = target->EnemyCurrentHealth;
  Frames(60);
  EXPECT_FLOAT_EQ(target->EnemyCurrentHealth, before);
}

TEST_F(HalvraAttackTest, FormTwoSoundsItsChargeSwingAndSmash) {
  StillEnemy("Enemy_Thornvale", {0.5f, 0, 0});
  Champion({0, 0, 0}, false, true);
  // The clips are expected in the order they play, which is not the order of the numbers in their
  // names: 第二段 comes first, then 第一段, then 第四段.
  EXPECT_EQ(Listen(60 * 3 + 5),
            (std::vector<std::string>{"Halvra二阶段_第二段_挥舞大剑.MP3", "Halvra二阶段_第一段_蓄力.MP3",
                                      "Halvra二阶段_第四段_重砸.MP3"}));
}

TEST_F(HalvraAttackTest, AKillOnTheSecondBlowResumesWithTheThirdUnlessThePauseWasLong) {
  struct Case {
    float pause;
    HalvraStateType next;
  };
  // The two pauses lie on either side of the time after which the combo starts over: one second
  // keeps the third blow due, four seconds go back to the first.
  const Case cases[] = {{1, HalvraStateType::FristAtk3}, {4, HalvraStateType::FristAtk1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pause);
    Restart();
    game::Controller_Enemy* first = StillEnemy("Enemy_Fizzlet", {0.6f, 0, 0});
    // 150 - 80 leaves 70 and the next 80 takes it below zero, so the enemy dies on the second blow
    // and the counter stands at 3.
    first->EnemyCurrentHealth = 150;  // two blows of 80
    game::HalvraController* c = Champion({0, 0, 0}, true);
    std::vector<HalvraStateType> seen = Track(c, 60 * 2 + 10);
    EXPECT_FALSE(first->gameObject().activeSelf() && first->EnemyCurrentHealth > 0);
    ASSERT_EQ(StateOf(c), HalvraStateType::Idle);
    EXPECT_EQ(Combos(c).AtkCombo1, 3);
    Frames(static_cast<int>(k.pause * 60));
    StillEnemy("Enemy_Thornvale", {-0.6f, 0, 0});
    FramesUntil([&] { return StateOf(c) >= HalvraStateType::FristAtk1; }, 240);
    EXPECT_EQ(StateOf(c), k.next);
  }
}

TEST_F(HalvraAttackTest, AHitAfterTheTargetWasClearedDealsNothingAndGoesIdle) {
  game::Controller_Enemy* e = StillEnemy("Enemy_Thornvale", {0.6f, 0, 0});
  game::HalvraController* c = Champion({0, 0, 0}, true);
  FramesUntil([&] { return StateOf(c) == HalvraStateType::FristAtk1; }, 60);
  Data(c).NearestEnemy = nullptr;
  const float before = e->EnemyCurrentHealth;
  // The blow is called directly and no frame runs before the checks, so the change of state and
  // the hiding of the effect must happen inside this call.
  c->GetStateData<game::HalvraFristAtk1>(HalvraStateType::FristAtk1)->OnHeroAttack();
  EXPECT_FLOAT_EQ(e->EnemyCurrentHealth, before);
  EXPECT_NE(StateOf(c), HalvraStateType::FristAtk1);
  EXPECT_FALSE(Data(c).HalvraVFXF_1->activeSelf());
  // The attack was left, so its counter moved on.
  EXPECT_EQ(Combos(c).AtkCombo1, 2);
}

TEST_F(HalvraAttackTest, AnAttackLeftForIdleNoLongerHearsTheAnimation) {
  StillEnemy("Enemy_Thornvale", {0.6f, 0, 0});
  game::HalvraController* c = Champion({0, 0, 0}, true);
  auto* animation = c->gameObject().GetComponent<game::HeroSpineAnimation>();
  EXPECT_EQ(animation->AttackHandlerCount(), 0u);
  FramesUntil([&] { return StateOf(c) == HalvraStateType::FristAtk1; }, 60);
  // Entering the attack adds its handler and leaving removes it. A handler left behind would let a
  // later animation hit reach an attack that is no longer the current state.
  EXPECT_EQ(animation->AttackHandlerCount(), 1u);
  c->ChangeState(HalvraStateType::Idle);
  EXPECT_EQ(animation->AttackHandlerCount(), 0u);
}

}  // namespace
}  // namespace championtest
