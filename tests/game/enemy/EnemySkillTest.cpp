#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemy/EnemySkill_Crestmaw.h"
#include "game/enemy/EnemySkill_Thornvale.h"
#include "game/enemy/EnemyTestKit.h"
#include "game/hero/HeroKeys.h"

namespace {

using enemytest::EnemyFixture;
using game::State_Easy;

class EnemySkillTest : public EnemyFixture {
 protected:
  game::Controller_Enemy* Thornvale(eng::Vector3 at = {50, 0, 0}) {
    return Enemy("Enemy_Thornvale", at, 0, [](eng::GameObject& root) {
      auto* skill = root.AddComponent<game::EnemySkill_Thornvale>();
      eng::GameObject* vfx = eng::GameObject::Create("Guard", &root.transform());
      skill->vfx = vfx;
      skill->_sortingGroup = vfx->AddComponent<eng::SortingGroup>();
    });
  }
  game::Controller_Enemy* Crestmaw(eng::Vector3 at = {50, 0, 0}) {
    return Enemy("Enemy_Crestmaw", at, 0, [](eng::GameObject& root) {
      auto* skill = root.AddComponent<game::EnemySkill_Crestmaw>();
      skill->vfx = eng::GameObject::Create("Dash", &root.transform());
      skill->vfx->SetActive(false);
    });
  }
  // The defended line as the battle builds it: a thin trigger tagged "GameOver" across the
  // rows, here at x; its game-over broadcasts are counted.
  void DefendedLine(float x, float width = 0.4f) {
    eng::GameObject* line = eng::GameObject::Create("GameOverLine");
    line->tag = "GameOver";
    line->transform().SetPosition({x, 0, 0});
    line->AddComponent<eng::BoxCollider2D>()->SetSize({width, 20});
    enemytest::GameOverChannel().AddListener(this, [this] { ++gameOvers; });
  }
  void TearDown() override {
    enemytest::GameOverChannel().RemoveListener(this);
    EnemyFixture::TearDown();
  }
  int gameOvers = 0;
  static game::EnemySkill_Thornvale* Guard(game::Controller_Enemy* e) {
    return e->gameObject().GetComponent<game::EnemySkill_Thornvale>();
  }
  static game::EnemySkill_Crestmaw* Dash(game::Controller_Enemy* e) {
    return e->gameObject().GetComponent<game::EnemySkill_Crestmaw>();
  }
};

TEST_F(EnemySkillTest, ThornvaleGuardsAtExactlyHalfHealthForFiveSeconds) {
  auto* e = Thornvale();
  Frames(1);
  game::EnemySkill_Thornvale* guard = Guard(e);
  EXPECT_FLOAT_EQ(guard->EnemyMaxHealth, 1000);  // the record, loaded before the skill started
  e->SetLayer(3);
  e->BeHit(499);
  Frames(1);
  EXPECT_FALSE(guard->isUse);
  e->BeHit(1);  // exactly half
  Frames(1);
  EXPECT_TRUE(guard->IsSkillTime);
  EXPECT_TRUE(e->Is_ThornvaleSkill);
  EXPECT_EQ(e->state, State_Easy::Skill);
  EXPECT_TRUE(guard->vfx->activeSelf());
  EXPECT_EQ(guard->_sortingGroup->sortingLayerName, "Zombie_3");
  EXPECT_EQ(guard->_sortingGroup->sortingOrder, 1);

  const int frames = FramesUntil([&] { return !guard->IsSkillTime; });
  EXPECT_NEAR(frames / 60.f, 5.f, 2.f / 60);
  EXPECT_FALSE(e->Is_ThornvaleSkill);
  EXPECT_FALSE(guard->vfx->activeSelf());
  EXPECT_EQ(e->state, State_Easy::Walk);  // the Skill state ended with its 1 s animation
  e->BeHit(100);
  Frames(1);
  EXPECT_FALSE(guard->IsSkillTime);  // once per life
}

TEST_F(EnemySkillTest, GuardCutShortByDeathRunsOutInTheNextLife) {
  auto* e = Thornvale();
  Frames(1);
  game::EnemySkill_Thornvale* guard = Guard(e);
  e->BeHit(600);
  Frames(60);  // 1 s into the guard
  e->BeHit(1000);
  FramesUntil([&] { return !e->gameObject().activeSelf(); });
  e->gameObject().SetActive(true);
  EXPECT_TRUE(guard->IsSkillTime);
  EXPECT_FLOAT_EQ(guard->_currentSkillTime, 0);
  EXPECT_FALSE(guard->isUse);
  EXPECT_FALSE(e->Is_ThornvaleSkill);
  Frames(60);
  e->BeHit(600);  // fires the guard again within the leftover timer
  Frames(1);
  EXPECT_TRUE(e->Is_ThornvaleSkill);
  const int frames = FramesUntil([&] { return !guard->IsSkillTime; });
  EXPECT_NEAR(frames / 60.f, 4.f, 2.f / 60);  // ends when the carried-over timer reaches 5
}

TEST_F(EnemySkillTest, KillingBlowFiresTheSkillEffectButNotTheState) {
  auto* e = Crestmaw();
  Frames(1);
  e->BeHit(5000);
  Frames(1);
  game::EnemySkill_Crestmaw* dash = Dash(e);
  EXPECT_TRUE(dash->_hasTriggered);
  EXPECT_TRUE(dash->_isSkillActive);  // dashes during the death animation
  EXPECT_EQ(e->state, State_Easy::Die);
  EXPECT_TRUE(dash->vfx->activeSelf());
}

TEST_F(EnemySkillTest, ACrestmawKilledMidDashIsCarriedOverTheLineWithoutEndingTheBattle) {
  // A mend: the dash goes on while the death animation plays, and the corpse touching the
  // line used to end the battle.
  auto* e = Crestmaw({1, 0, 0});
  DefendedLine(0);
  Frames(1);
  e->ChangeState(State_Easy::Reeling);  // holds the walk still, so only the dash moves it
  e->BeHit(5000);
  ASSERT_EQ(e->state, State_Easy::Die);
  const int frames = FramesUntil([&] { return !e->gameObject().activeSelf(); });
  EXPECT_LT(frames, 120);
  EXPECT_LT(e->transform().position().x, 0.2f - 0.3f) << "the body was carried onto and over the line";
  EXPECT_EQ(gameOvers, 0);
  EXPECT_FALSE(manager->isGameOver);
}

TEST_F(EnemySkillTest, ACrestmawWhoseDashReachesTheLineEndsTheBattleWhenItsSkillEnds) {
  // A mend: the Skill state ignores the line, the contact does not start again while the
  // bodies overlap, and the Crestmaw walked past the line for ever.
  struct Case {
    const char* label;
    float lineOffset;  // left of the enemy
    float lineWidth;
  };
  const Case cases[] = {
      {"on the line when the skill ends", 1.5f, 0.4f},
      {"carried right over a thin line during the skill", 0.6f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::World::Reset();
    manager = eng::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gameOvers = 0;
    auto* e = Crestmaw({2, 0, 0});
    DefendedLine(2 - c.lineOffset, c.lineWidth);
    Frames(1);
    e->ChangeState(State_Easy::Reeling);  // holds the walk still, so only the dash moves it
    e->BeHit(700);
    Frames(1);
    ASSERT_EQ(e->state, State_Easy::Skill);
    FramesUntil([&] { return e->state != State_Easy::Skill; });
    EXPECT_EQ(e->state, State_Easy::Walk);
    EXPECT_EQ(gameOvers, 1) << "once, when the skill ended";
    EXPECT_TRUE(manager->isGameOver);
    enemytest::GameOverChannel().RemoveListener(this);
  }
}

TEST_F(EnemySkillTest, TheLineTouchedDuringTheSkillDoesNotEndTheBattleBeforeTheSkillEnds) {
  auto* e = Crestmaw({2, 0, 0});
  DefendedLine(0.9f);  // touched after about a third of a second of dash
  Frames(1);
  e->ChangeState(State_Easy::Reeling);
  e->BeHit(700);
  Frames(30);
  ASSERT_EQ(e->state, State_Easy::Skill);
  EXPECT_LT(e->transform().position().x, 0.9f + 0.2f + 0.3f) << "the bodies overlap";
  EXPECT_EQ(gameOvers, 0);
  e->BeHit(5000);  // and dying on it ends nothing
  FramesUntil([&] { return !e->gameObject().activeSelf(); });
  EXPECT_EQ(gameOvers, 0);
  EXPECT_FALSE(manager->isGameOver);
}

TEST_F(EnemySkillTest, UnobstructedDashCoversTwoUnitsInAboutOneAndAThirdSeconds) {
  auto* e = Crestmaw();
  Frames(1);
  game::EnemySkill_Crestmaw* dash = Dash(e);
  EXPECT_FLOAT_EQ(dash->_maxHealth, 1300);
  e->ChangeState(State_Easy::Reeling);  // holds the walk still, so only the dash moves it
  e->BeHit(650);                        // exactly the default half
  const float x0 = e->transform().position().x;
  Frames(1);
  ASSERT_TRUE(dash->_isSkillActive);
  const int frames = FramesUntil([&] { return !dash->_isSkillActive; });
  EXPECT_NEAR(frames / 60.f, 2.f / 1.5f, 2.f / 60);
  // Two units of dash, plus a little walking once the 1 s skill animation has ended.
  EXPECT_GE(x0 - e->transform().position().x, 2 - 0.03f);
  EXPECT_LE(x0 - e->transform().position().x, 2 + 0.025f + 0.34f * 0.25f);
}

TEST_F(EnemySkillTest, DashStopsAtTheFirstHeroAndHitsIt) {
  auto* e = Crestmaw({2, 0.2f, 0});
  Frames(1);
  auto* hero = Hero(std::string(game::HeroKeys::Brakka), {0.5f, 5, 0}, /*row=*/3, 1000);
  hero->transform().SetPosition({1.0f, 0, 0});  // a hero of another row in the way still stops it
  e->ChangeState(State_Easy::Reeling);
  e->BeHit(700);
  Frames(1);
  ASSERT_TRUE(Dash(e)->_isSkillActive);
  FramesUntil([&] { return !Dash(e)->_isSkillActive; });
  EXPECT_FLOAT_EQ(Data(hero)->CurrentCardData.Hp, 1000 - 333);
  const float gap = e->transform().position().x - 1.4f;  // the hero's right edge
  EXPECT_LE(gap, 0.3f + 0.03f);
  EXPECT_GT(gap, -0.3f);
}

TEST_F(EnemySkillTest, CrestmawRearmsOnlyWhenTakenAgain) {
  auto* e = Crestmaw();
  Frames(1);
  e->BeHit(700);
  Frames(1);
  game::EnemySkill_Crestmaw* dash = Dash(e);
  ASSERT_TRUE(dash->_hasTriggered);
  e->gameObject().SetActive(false);
  e->gameObject().SetActive(true);
  EXPECT_FALSE(dash->_hasTriggered);
  EXPECT_FALSE(dash->_isSkillActive);
  EXPECT_FLOAT_EQ(dash->_maxHealth, 1300);
}

}  // namespace
