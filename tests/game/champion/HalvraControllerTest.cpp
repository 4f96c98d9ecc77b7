// The champion's machine, its target search, its walk and its meter drain.
#include <gtest/gtest.h>

#include <cmath>

#include "ChampionTestKit.h"
#include "game/champion/HalvraIdle.h"
#include "game/champion/HalvraMove.h"

namespace championtest {
namespace {

// The champion leaves when its meter runs out, so a full one keeps it on the field while its
// search and walk are observed.
class HalvraControllerTest : public ChampionFixture {
 protected:
  void SetUp() override {
    ChampionFixture::SetUp();
    meter->HalvraSummonEnergy = 200;  // tests of the drain set their own
  }
};

TEST_F(HalvraControllerTest, CreationRegistersElevenStatesAndStandsIdle) {
  game::HalvraController* c = Champion({0, 0, -1}, true);
  EXPECT_EQ(StateOf(c), HalvraStateType::Idle);
  // The counters name the attack that comes next, so a new champion starts both combos at the
  // first blow.
  EXPECT_EQ(Combos(c).AtkCombo1, 1);
  EXPECT_EQ(Combos(c).AtkCombo2, 1);
  int added = 0;
  // Each registered state logs a message containing this text. The comparison adds 1 per match,
  // and the sum must equal the machine's own constant.
  for (const Entry& e : logs) added += e.message.find("添加成功") != std::string::npos;
  EXPECT_EQ(added, game::kHalvraStateCount);
  EXPECT_EQ(CountLogs(eng::LogType::Warning), 0);
}

TEST_F(HalvraControllerTest, TheSearchSkipsEnemiesPastTheLimitDeadOrInactive) {
  struct Case {
    const char* what;
    float x;
    float health;  // < 0: leave as loaded
    bool active;
    bool chosen;
  };
  // The champion stands at x -3 in each case. 3.2 and 3.25 lie close on either side of the limit,
  // and the dead and inactive enemies stand nearer, so distance cannot be what rules them out.
  const Case cases[] = {
      {"in reach", 2, -1, true, true},
      {"at the limit", 3.2f, -1, true, true},
      {"past the limit", 3.25f, -1, true, false},
      {"dead", 1, 0, true, false},
      {"dying below zero", 1, -0.5f, true, false},
      {"inactive", 1, -1, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Restart();
    game::Controller_Enemy* e = Enemy("Enemy_Fizzlet", {k.x, 0, 0});
    Frames(1);
    e->enemyMoveSpeed = 0;
    e->initiaSpeed = 0;
    // Only values from -0.5 to 0 are written. The -1 of the other rows fails the first test, so
    // those enemies keep the health they were loaded with.
    if (k.health >= -0.5f && k.health <= 0) e->EnemyCurrentHealth = k.health;
    if (!k.active) e->gameObject().SetActive(false);
    game::HalvraController* c = Champion({-3, 0, -1}, true);
    Frames(1);
    // Without a target the reference yields null, which differs from the enemy's address, so one
    // comparison covers both the chosen and the skipped rows.
    EXPECT_EQ(Data(c).NearestEnemy.Get() == &e->transform(), k.chosen);
    EXPECT_EQ(StateOf(c), k.chosen ? HalvraStateType::Move : HalvraStateType::Idle);
  }
}

TEST_F(HalvraControllerTest, TheNearestOfSeveralIsChosenAndTiesKeepTheEarlierOne) {
  // Created first but 2 units away, against 1 for the other two, so a search that stopped at its
  // first find would fail here.
  game::Controller_Enemy* far = Enemy("Enemy_Fizzlet", {2, 0, 0});
  game::Controller_Enemy* a = Enemy("Enemy_Fizzlet", {0, 1, 0});
  game::Controller_Enemy* b = Enemy("Enemy_Fizzlet", {0, -1, 0});
  Frames(1);
  for (auto* e : {far, a, b}) e->enemyMoveSpeed = e->initiaSpeed = 0;
  game::HalvraController* c = Champion({0, 0, 0}, true);
  // Called directly so that no frame moves anything between the setup and the check. With a and b
  // both at distance 1, a stays only if a later enemy has to be strictly nearer to replace it.
  c->GetStateData<game::HalvraIdle>(HalvraStateType::Idle)->FindNearestActiveEnemy();
  EXPECT_EQ(Data(c).NearestEnemy.Get(), &a->transform());
}

TEST_F(HalvraControllerTest, AnIdleChampionRightOfTheEdgeWalksBackAfterTwoSeconds) {
  game::HalvraController* c = Champion({3, 0, 0}, true);
  eng::Transform& t = c->transform();
  Frames(115);  // 1.9 s: still standing
  EXPECT_EQ(StateOf(c), HalvraStateType::Idle);
  EXPECT_FLOAT_EQ(t.position().x, 3);
  // Brings the total to 125 frames, about 2.08 seconds, just past the two-second wait.
  Frames(10);
  EXPECT_EQ(StateOf(c), HalvraStateType::BUGMove);
  EXPECT_FLOAT_EQ(t.localScale.x, -1);
  // 62 frames at 2 units a second cover about 2 units, from x 3 to about 1, where the champion
  // stops and turns to face right again.
  Frames(62);  // about a second of walking at 2 units a second
  EXPECT_EQ(StateOf(c), HalvraStateType::Idle);
  EXPECT_FLOAT_EQ(t.localScale.x, 1);
  EXPECT_NEAR(t.position().x, 1, 0.05f);
  // Five seconds is more than twice the wait, so a second walk would have shown by now.
  Frames(300);  // left of 2.5 now: it stays
  EXPECT_EQ(StateOf(c), HalvraStateType::Idle);
  EXPECT_NEAR(t.position().x, 1, 0.05f);
}

TEST_F(HalvraControllerTest, ItWalksToItsTargetFacingItAndAttacksWithinReach) {
  game::Controller_Enemy* e = Enemy("Enemy_Fizzlet", {-2, 0.1f, 0});
  Frames(1);
  e->enemyMoveSpeed = e->initiaSpeed = 0;
  game::HalvraController* c = Champion({1, 0, -1}, true);
  Frames(2);
  EXPECT_EQ(StateOf(c), HalvraStateType::Move);
  EXPECT_FLOAT_EQ(c->transform().localScale.x, -1);  // the target is to the left
  // Returns the frames it took, with 600 as the cap. Reaching the cap means the attack never
  // began, which the next check catches.
  int frames = FramesUntil([&] { return StateOf(c) == HalvraStateType::FristAtk1; }, 600);
  EXPECT_LT(frames, 600);
  eng::Vector3 here = c->transform().position(), there = e->transform().position();
  // Distance counts depth as well. The champion began at z -1 and the enemy at 0, so a result
  // under 0.8 needs that gap to have closed too.
  EXPECT_LT(eng::Vector3::Distance(here, there), 0.8f);
  EXPECT_LE(std::fabs(here.y - there.y), 0.25f);
  // About (3 - 0.8) units at 2 a second.
  EXPECT_NEAR(frames / 60.f, 1.2f, 0.15f);
}

TEST_F(HalvraControllerTest, EnemiesTouchingItStopAndStrikeItButItCannotDie) {
  game::HalvraController* c = Champion({-1, 0, 0}, true);
  // Little health is left so that a few strikes take it below zero within the 600 frames.
  Data(c).CurrentCardData.Hp = 10;
  game::Controller_Enemy* e = Enemy("Enemy_Thornvale", {0.2f, 0, 0});
  FramesUntil([&] { return Data(c).CurrentCardData.Hp < 0; }, 600);
  EXPECT_TRUE(e->_isAttackHalvra);
  EXPECT_EQ(e->dataController.Get(), &Data(c));
  EXPECT_LT(Data(c).CurrentCardData.Hp, 0);
  // Hp is not held at zero and running out of it does not remove the champion; what ends its stay
  // is the meter.
  EXPECT_TRUE(c->gameObject().activeSelf());
}

// The drain runs on each state's own accumulator; a champion that only idles drains once a
// second in Idle.
TEST_F(HalvraControllerTest, TheMeterDrainsInWholeStepsUntilTheChampionLeaves) {
  struct Case {
    bool form1, form2;
    float start;
    int steps;
    float left;
  };
  // Form 1 takes 2 a step: 100 / 2 is 50 steps and ends on 0. Form 2 takes 6: after 33 steps 2 are
  // left, and the 34th is taken whole, which gives -4.
  const Case cases[] = {{true, false, 100, 50, 0}, {false, true, 200, 34, -4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.form1 ? "form 1" : "form 2");
    Restart();
    meter->HalvraSummonEnergy = k.start;
    game::HalvraController* c = Champion({0, 0, -1}, k.form1, k.form2);
    // The reference turns empty once the object is destroyed, which ends the loop. The raw pointer
    // c must not be used after that.
    eng::Ref<eng::GameObject> body = &c->gameObject();
    int steps = 0;
    float last = k.start, start = eng::Time::time, leftAt = -1;
    while (body && eng::Time::time - start < 120) {
      Frames(1);
      // Compared after each frame, so a change here is one step and its size can be checked
      // against the form's rate.
      if (meter->HalvraSummonEnergy != last) {
        EXPECT_FLOAT_EQ(last - meter->HalvraSummonEnergy, k.form1 ? 2.f : 6.f);
        last = meter->HalvraSummonEnergy;
        ++steps;
      }
      // The body is tested again because the frame just run may have destroyed it, and leftAt
      // below zero means the exit has not been recorded yet.
      if (leftAt < 0 && body && StateOf(body->GetComponent<game::HalvraController>()) == HalvraStateType::Exit) {
        leftAt = eng::Time::time - start;
        EXPECT_FALSE(meter->IsHalvraInGame);
      }
    }
    EXPECT_FALSE(body) << "the champion never left";
    EXPECT_EQ(steps, k.steps);
    EXPECT_FLOAT_EQ(meter->HalvraSummonEnergy, k.left);
    // With one step a second the exit falls in the second that follows the last step's due time:
    // from 50 up to 51 for form 1, from 34 up to 35 for form 2.
    EXPECT_GE(leftAt, static_cast<float>(k.steps));
    EXPECT_LT(leftAt, k.steps + 1.f);
  }
}

TEST_F(HalvraControllerTest, TheFrameTheMeterRunsOutTheChampionLeavesEvenWithATargetInReach) {
  // Exactly one step of form 1, so the first drain empties the meter.
  meter->HalvraSummonEnergy = 2;
  game::HalvraController* c = Champion({0, 0, 0}, true);
  Frames(1);
  game::Controller_Enemy* e = Enemy("Enemy_Fizzlet", {0.5f, 0, 0});
  // Idle's second runs out in the very frame the enemy comes within the search.
  c->GetStateData<game::HalvraIdle>(HalvraStateType::Idle)->_energyTime = 0.999f;
  Frames(1);
  EXPECT_EQ(StateOf(c), HalvraStateType::Exit);
  EXPECT_FLOAT_EQ(meter->HalvraSummonEnergy, 0);
  EXPECT_FALSE(meter->IsHalvraInGame);
  // A kill from now on refills the meter, although the champion still stands.
  e->BeHit(1000);
  // IsHalvraInGame was cleared on entering Exit, so the kill counts again and adds the 2 that this
  // kind of enemy gives.
  EXPECT_FLOAT_EQ(meter->HalvraSummonEnergy, 2);
  eng::Ref<eng::GameObject> body = &c->gameObject();
  // 29 frames are about 0.48 seconds, still inside the exit's half second; the three that follow
  // reach about 0.53.
  Frames(29);
  EXPECT_TRUE(body);
  Frames(3);  // one 0.5 s pass of the idle animation
  EXPECT_FALSE(body);
}

TEST_F(HalvraControllerTest, TheSortingFollowsTheRowAndColumnWhileMoving) {
  struct Case {
    float x, y;
    const char* layer;
    int order;
  };
  const Case cases[] = {
      {-5, -3, "Plant_0", 1},      {-4.2f, -2.23f, "Plant_1", 2}, {0, -0.2f, "Plant_3", 6},
      {2.6f, 1.9f, "Plant_5", 10}, {3.1f, 0.79f, "Plant_4", 10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.x) + ", " + std::to_string(k.y));
    EXPECT_EQ(game::HalvraMove::LayerForY(k.y), k.layer);
    EXPECT_EQ(game::HalvraMove::FindXId(k.x), k.order);
  }
  // A position beyond every column gives 0 where the columns give 1 and up.
  EXPECT_EQ(game::HalvraMove::FindXId(INFINITY), 0);
  game::Controller_Enemy* e = Enemy("Enemy_Fizzlet", {-4, -2.5f, 0});
  Frames(1);
  e->enemyMoveSpeed = e->initiaSpeed = 0;
  // The champion shares the enemy's row and walks left along it, so its layer stays Plant_0 while
  // its order can change with x.
  game::HalvraController* c = Champion({-1, -2.5f, 0}, true);
  Frames(10);
  auto* skeleton = c->transform().Find("New SkeletonAnimation")->gameObject().GetComponent<eng::SkeletonAnimation>();
  EXPECT_EQ(skeleton->sortingLayerName, "Plant_0");
  // Computed from the present position and not written as a number, because x changes with each
  // frame of the walk.
  EXPECT_EQ(skeleton->sortingOrder, game::HalvraMove::FindXId(c->transform().position().x));
}

}  // namespace
}  // namespace championtest
