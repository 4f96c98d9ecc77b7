/*
 * Tests the state machine by recording its hooks in a log and comparing whole sequences.
 * ChangeState runs the exit hook with the old state, switches, then runs the enter hook with the
 * new one; Update runs the logic of the current state. A request made during exit is dropped, one
 * made after the base enter hook runs in full, and Die accepts no further change. Tests clear the
 * log after their set-up steps so that only the step under test is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/framework/StateMachine_Easy.h"

namespace {

using game::State_Easy;

// Records every hook so that the tests can see exactly what ran.
class RecordingMachine : public game::StateMachine_Easy {
 public:
  std::vector<std::string> log;
  State_Easy requestFromExit = State_Easy::Idle;
  // Stays set until a test clears it. That cannot recurse, because a request made inside exit is
  // dropped.
  bool requestInExit = false;
  State_Easy requestAfterEnter = State_Easy::Idle;
  bool requestInEnter = false;

 protected:
  void Initialize_State() override { log.push_back("init"); }
  void OnState_Enter() override {
    // The base hook runs first because the machine accepts requests again after it; the request
    // below depends on that.
    StateMachine_Easy::OnState_Enter();
    log.push_back(std::string("enter ") + game::ToString(state));
    if (requestInEnter) {
      // Cleared before the request, since the nested change runs this same hook again.
      requestInEnter = false;
      ChangeState(requestAfterEnter);
    }
  }
  void OnState_Exit() override {
    StateMachine_Easy::OnState_Exit();
    log.push_back(std::string("exit ") + game::ToString(state));
    if (requestInExit) ChangeState(requestFromExit);
  }
  void IdleLogic() override { log.push_back("idle"); }
  void WalkLogic() override { log.push_back("walk"); }
  void AttackLogic() override { log.push_back("attack"); }
  void SkillLogic() override { log.push_back("skill"); }
  void DieLogic() override { log.push_back("die"); }
  void ReelingLogic() override { log.push_back("reeling"); }
};

class StateMachineEasyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::Reset();
    // The world owns the object, so this pointer is good only until the reset in TearDown.
    machine = eng::GameObject::Create("machine")->AddComponent<RecordingMachine>();
  }
  void TearDown() override { eng::World::Reset(); }
  RecordingMachine* machine = nullptr;
};

TEST_F(StateMachineEasyTest, FreshMachineStartsOnceAndIdlesEveryFrame) {
  EXPECT_EQ(machine->state, State_Easy::Idle);
  for (int i = 0; i < 3; ++i) eng::World::RunFrame(1.f / 60);
  // No "enter Idle" appears: the starting state is simply there and is not reached through
  // ChangeState.
  EXPECT_EQ(machine->log, (std::vector<std::string>{"init", "idle", "idle", "idle"}));
}

TEST_F(StateMachineEasyTest, EachStateDispatchesItsOwnLogic) {
  struct Case {
    State_Easy s;
    const char* logic;
  };
  const Case cases[] = {{State_Easy::Idle, "idle"},   {State_Easy::Walk, "walk"},       {State_Easy::Attack, "attack"},
                        {State_Easy::Skill, "skill"}, {State_Easy::Reeling, "reeling"}, {State_Easy::Die, "die"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(game::ToString(c.s));
    // Bypassing ChangeState runs no hook and also allows leaving any state, so the cases do not
    // depend on their order.
    machine->state = c.s;  // direct assignment, as a pooled reset does
    machine->log.clear();
    machine->Update();
    EXPECT_EQ(machine->log, std::vector<std::string>{c.logic});
  }
}

TEST_F(StateMachineEasyTest, RequestForCurrentStateRunsNoStep) {
  machine->ChangeState(State_Easy::Attack);
  machine->log.clear();
  machine->ChangeState(State_Easy::Attack);
  EXPECT_TRUE(machine->log.empty());
  EXPECT_EQ(machine->state, State_Easy::Attack);
}

TEST_F(StateMachineEasyTest, ExitSeesOldStateAndEnterSeesNew) {
  machine->ChangeState(State_Easy::Walk);
  EXPECT_EQ(machine->log, (std::vector<std::string>{"exit Idle", "enter Walk"}));
}

// After Die a request runs neither exit nor enter and leaves the state alone. Update still
// dispatches, so the die logic goes on running.
TEST_F(StateMachineEasyTest, DieIsFinal) {
  machine->ChangeState(State_Easy::Die);
  machine->log.clear();
  for (State_Easy s : {State_Easy::Walk, State_Easy::Idle, State_Easy::Reeling, State_Easy::Skill}) {
    SCOPED_TRACE(game::ToString(s));
    machine->ChangeState(s);
    EXPECT_EQ(machine->state, State_Easy::Die);
  }
  EXPECT_TRUE(machine->log.empty());
  machine->Update();
  EXPECT_EQ(machine->log, std::vector<std::string>{"die"});
}

TEST_F(StateMachineEasyTest, RequestFromInsideExitIsDroppedAndChangeCompletes) {
  machine->requestInExit = true;
  machine->requestFromExit = State_Easy::Reeling;
  // The exit hook of Idle asks for Reeling halfway through this change. The request is neither run
  // nor kept for later, so no "enter Reeling" follows.
  machine->ChangeState(State_Easy::Walk);
  EXPECT_EQ(machine->state, State_Easy::Walk);
  EXPECT_EQ(machine->log, (std::vector<std::string>{"exit Idle", "enter Walk"}));
  // The guard is released afterwards: the next request works.
  machine->requestInExit = false;
  machine->ChangeState(State_Easy::Attack);
  EXPECT_EQ(machine->state, State_Easy::Attack);
}

TEST_F(StateMachineEasyTest, RequestAfterBaseEnterNestsAWholeChange) {
  machine->requestInEnter = true;
  machine->requestAfterEnter = State_Easy::Attack;
  // The change to Attack runs completely inside the enter hook of Walk. When this call returns the
  // state is Attack, so a caller cannot assume it got the state it asked for.
  machine->ChangeState(State_Easy::Walk);
  EXPECT_EQ(machine->state, State_Easy::Attack);
  EXPECT_EQ(machine->log, (std::vector<std::string>{"exit Idle", "enter Walk", "exit Walk", "enter Attack"}));
}

}  // namespace
