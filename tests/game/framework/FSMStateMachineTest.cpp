/*
 * Runs a small door machine through registration, state changes, lookups and frame hooks, and
 * checks what was called and what was logged. Adding the machine to an object registers its states
 * and then initializes them, before any frame runs. From there a test changes state by identifier,
 * and the states write each hook call to a shared log whose order is compared. Engine messages are
 * captured separately, which is how duplicates, missing identifiers and wrong class requests are
 * observed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/framework/FSMStateMachine.h"
#include "support/EngineFixture.h"

namespace fsmtest {

// Unnamed is never registered, so it stands for both a missing state and a value without a name.
enum class Door : int { Closed = 0, Open = 1, Locked = 2, Unnamed = 7 };

// Unnamed values have no name: the messages show their number.
const char* ToString(Door d) {
  switch (d) {
    case Door::Closed:
      return "Closed";
    case Door::Open:
      return "Open";
    case Door::Locked:
      return "Locked";
    default:
      return nullptr;
  }
}

std::vector<std::string> calls;

// Records its hooks and opens the base class's helpers to the tests. The visits count shows
// whether a change really entered the state.
class DoorState : public GD::FSM::BaseFSMState<Door> {
 public:
  explicit DoorState(std::string n) : name(std::move(n)) {}
  std::string name;
  int visits = 0;
  void InitializeState() override { calls.push_back("init " + name); }
  void Enter() override {
    BaseFSMState::Enter();
    ++visits;
    calls.push_back("enter " + name);
  }
  void StateUpdate() override { calls.push_back("update " + name); }
  void StateFixedUpdate() override { calls.push_back("fixed " + name); }
  void StateLateUpdate() override { calls.push_back("late " + name); }
  void Exit() override { calls.push_back("exit " + name); }
  float Duration() const { return StateDuration(); }
  void Request(bool condition, Door d) { IfChangeState(condition, d); }
  template <class S>
  S* Other(Door d) {
    return GetOrSetOhterStateData<S>(d);
  }
};

// A class of its own, so that a typed lookup can succeed for Locked and fail for Closed, which is
// a plain DoorState.
class LockState : public DoorState {
 public:
  LockState() : DoorState("locked") {}
  int turns = 0;
};

class DoorMachine : public GD::FSM::FSMStateMachine<Door> {
 public:
  bool startClosed = true;
  // Lets a test add a state after registration has finished, which is how a duplicate identifier
  // is produced.
  void Add(Door d, std::unique_ptr<GD::FSM::BaseFSMState<Door>> s) { AddState(d, std::move(s)); }
  // The cast holds because the states added here are DoorState or derived from it. An identifier
  // that is not in the table makes at() throw.
  DoorState* StateOf(Door d) { return static_cast<DoorState*>(StateMachineTable.at(d).get()); }
  size_t Count() const { return StateMachineTable.size(); }

 protected:
  void RegistrationState() override {
    calls.push_back("register");
    AddState(Door::Closed, std::make_unique<DoorState>("closed"));
    AddState(Door::Open, std::make_unique<DoorState>("open"));
    AddState(Door::Locked, std::make_unique<LockState>());
  }
  void AssignObjectToState() override {
    calls.push_back("assign");
    // Runs after registration, so the table is already filled when the states are initialized.
    for (auto& [id, state] : StateMachineTable) state->InitializeState();
  }
};

class FSMStateMachineTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    calls.clear();
    machine = eng::GameObject::Create("door")->AddComponent<DoorMachine>();
    // Drops the messages of registration, so that tests see only their own. The calls are kept: a
    // test starts with five entries, register, assign and three inits, unless it clears them.
    logs.clear();
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const Entry& e : logs)
      if (e.type == eng::LogType::Warning) out.push_back(e.message);
    return out;
  }
  DoorMachine* machine = nullptr;
};

TEST_F(FSMStateMachineTest, CreationRegistersThenAssignsAndLogsEachAddition) {
  EXPECT_EQ(calls, (std::vector<std::string>{"register", "assign", "init closed", "init open", "init locked"}));
  EXPECT_EQ(machine->StateOf(Door::Open)->StateID, 1);
  EXPECT_EQ(machine->StateOf(Door::Locked)->StateMachine, machine);
  // A fresh machine, logged as it registered (the fixture's capture was cleared afterwards).
  calls.clear();
  eng::GameObject* other = eng::GameObject::Create("door2");
  other->AddComponent<DoorMachine>();
  int added = 0;
  for (const Entry& e : logs) added += e.type == eng::LogType::Log && e.message.find("添加成功") != std::string::npos;
  EXPECT_EQ(added, 3);
  // The first message captured is that of the second machine's first addition, since the fixture's
  // machine logged before the capture was cleared.
  EXPECT_EQ(logs.front().message, "状态 Closed 添加成功");
}

TEST_F(FSMStateMachineTest, ADuplicateIdentifierKeepsTheFirstStateAndIsLogged) {
  DoorState* first = machine->StateOf(Door::Open);
  // The rejected state must neither replace the first nor raise the count, and one warning is its
  // only trace.
  machine->Add(Door::Open, std::make_unique<DoorState>("second open"));
  EXPECT_EQ(machine->StateOf(Door::Open), first);
  EXPECT_EQ(machine->Count(), 3u);
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"状态 Open 已存在"}));
}

TEST_F(FSMStateMachineTest, ChangesCallExitThenEnterAndTheCurrentStateIsNotReentered) {
  machine->ChangeState(Door::Closed);  // the first change: nothing to exit
  machine->ChangeState(Door::Closed);  // already current: nothing at all
  machine->ChangeState(Door::Open);
  EXPECT_EQ(calls, (std::vector<std::string>{"register", "assign", "init closed", "init open", "init locked",
                                             "enter closed", "exit closed", "enter open"}));
  // One visit after two requests for Closed: the second did not enter it again.
  EXPECT_EQ(machine->StateOf(Door::Closed)->visits, 1);
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(FSMStateMachineTest, AMissingIdentifierIsLoggedByNameOrNumberAndChangesNothing) {
  machine->ChangeState(Door::Open);
  calls.clear();
  // The change fails before the current state is left, so Open stays current and no exit is
  // recorded.
  machine->ChangeState(Door::Unnamed);
  EXPECT_TRUE(machine->IsCurrentState(Door::Open));
  EXPECT_FALSE(machine->IsCurrentState(Door::Unnamed));
  EXPECT_EQ(machine->GetStateData<DoorState>(Door::Unnamed), nullptr);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"状态 7 不存在", "状态类型 '7' 不存在于 'DoorMachine' 状态机中。",
                                                  "状态类型 '7' 不存在于状态机中。"}));
}

TEST_F(FSMStateMachineTest, IsCurrentStateIsFalseWithoutACurrentStateAndSaysNothing) {
  EXPECT_FALSE(machine->IsCurrentState(Door::Closed));
  // Asking before the first change is an ordinary question, unlike asking for an unknown
  // identifier: it logs nothing.
  EXPECT_TRUE(logs.empty());
  machine->ChangeState(Door::Locked);
  EXPECT_TRUE(machine->IsCurrentState(Door::Locked));
  EXPECT_FALSE(machine->IsCurrentState(Door::Closed));
}

TEST_F(FSMStateMachineTest, TheFrameHooksReachOnlyTheCurrentState) {
  Frames(1);  // no current state yet: nothing is called
  EXPECT_EQ(calls.size(), 5u);
  machine->ChangeState(Door::Open);
  calls.clear();
  // The fixed step is made equal to the frame time so that one frame holds exactly one fixed step,
  // which runs before the update and the late update.
  eng::Time::fixedDeltaTime = 0.02f;
  Frames(1, 0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"fixed open", "update open", "late open"}));
}

TEST_F(FSMStateMachineTest, StatesReachEachOtherThroughTheMachine) {
  DoorState* open = machine->StateOf(Door::Open);
  machine->ChangeState(Door::Open);
  // The request acts only when its condition is true, so this one leaves Open current.
  open->Request(false, Door::Locked);
  EXPECT_TRUE(machine->IsCurrentState(Door::Open));
  open->Request(true, Door::Locked);
  EXPECT_TRUE(machine->IsCurrentState(Door::Locked));

  LockState* lock = open->Other<LockState>(Door::Locked);
  ASSERT_NE(lock, nullptr);
  // Written through one state's lookup and read back through the machine's, which shows that both
  // hand out the same object and not a copy.
  lock->turns = 3;
  EXPECT_EQ(machine->GetStateData<LockState>(Door::Locked)->turns, 3);
  // Asking for the wrong class is a fault of the caller: reported, and nothing is handed out.
  EXPECT_EQ(open->Other<LockState>(Door::Closed), nullptr);
  EXPECT_EQ(CountLogs(eng::LogType::Error), 1);
}

TEST_F(FSMStateMachineTest, DurationCountsScaledGameTimeSinceTheLastRealEntry) {
  // The clock is moved to 10 s before the first entry, so a duration measured from the start of
  // the game instead of from the entry would show up as 12.5 rather than 2.5.
  Frames(40, 0.25f);  // game time 10.0
  ASSERT_FLOAT_EQ(eng::Time::time, 10.f);
  machine->ChangeState(Door::Open);
  Frames(10, 0.25f);
  DoorState* open = machine->StateOf(Door::Open);
  EXPECT_FLOAT_EQ(open->Duration(), 2.5f);
  // A change to the current state does not restart the clock.
  machine->ChangeState(Door::Open);
  EXPECT_FLOAT_EQ(open->Duration(), 2.5f);
  // Twice the speed: 2.5 s of game time in 1.25 s of frames.
  eng::Time::SetTimeScale(2);
  // Five frames of 0.25 s at double speed add 2.5 s of game time, so the duration grows from 2.5
  // to 5.
  Frames(5, 0.25f);
  EXPECT_FLOAT_EQ(open->Duration(), 5.f);
  // Leaving and coming back is a real entry, so the duration starts again from 0 without a frame
  // in between.
  machine->ChangeState(Door::Closed);
  machine->ChangeState(Door::Open);
  EXPECT_FLOAT_EQ(open->Duration(), 0.f);
  // The scale is global engine state, so it is put back to normal here.
  eng::Time::SetTimeScale(1);
}

TEST(FSMStateNames, ClassNamesLoseTheirNamespacesButNotTheirArguments) {
  EXPECT_EQ(GD::FSM::ShortClassName(typeid(fsmtest::DoorMachine)), "DoorMachine");
  // Only the outer namespace is cut; the template argument keeps its own, so machines over
  // different enums stay distinguishable.
  EXPECT_EQ(GD::FSM::ShortClassName(typeid(GD::FSM::FSMStateMachine<fsmtest::Door>)), "FSMStateMachine<fsmtest::Door>");
  EXPECT_EQ(GD::FSM::StateTypeName(fsmtest::Door::Locked), "Locked");
  EXPECT_EQ(GD::FSM::StateTypeName(fsmtest::Door::Unnamed), "7");
}

}  // namespace fsmtest
