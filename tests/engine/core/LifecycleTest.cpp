/*
 * Checks the order in which the engine calls component hooks, and how activation, destruction,
 * lookup and transforms behave around them. Most tests build a few objects carrying a component
 * that appends each hook to one shared journal, step the world with the fixture's Frames, and
 * compare the journal with an exact list. Entries pile up until cleared, so a test clears the
 * journal between arranging and measuring, or filters it by hook name. Callbacks stored in the
 * recorders let a test act from inside a running Update or Start, where the ordering rules are
 * hardest to keep.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

namespace {

// Shared by all recorders because the engine constructs them and they hold no link to the running
// test. The fixture empties it before each test.
std::vector<std::string> journal;

// Writes every hook it receives into the journal, prefixed with its label.
class Recorder : public eng::Component {
 public:
  // Hooks that run inside AddComponent, before a caller can set the label, are journaled with this
  // default, as in "?.Awake".
  std::string label = "?";
  // Called after the hook's own entry is written, so whatever the callback triggers lands behind
  // "x.Update" in the journal. Left empty, it is skipped.
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onStart;
  void Awake() override { journal.push_back(label + ".Awake"); }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void Start() override {
    journal.push_back(label + ".Start");
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override { journal.push_back(label + ".FixedUpdate"); }
  void Update() override {
    journal.push_back(label + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

// Same behaviour under a distinct type: execution order is set per class, and the lookup tests
// need a subclass to tell apart from its base.
class EarlyRecorder : public Recorder {};

// On an active object this leaves "?.Awake", "?.OnEnable" and "--" in the journal, so callers
// clear it or filter it before comparing. Under an inactive parent nothing wakes yet, and the
// later hooks carry the right label.
Recorder* Make(const std::string& label, eng::Transform* parent = nullptr) {
  auto* g = eng::GameObject::Create(label, parent);
  auto* r = g->AddComponent<Recorder>();
  r->label = label;
  journal.push_back("--");  // AddComponent ran Awake/OnEnable before the label was set
  return r;
}

class Lifecycle : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    // The base set-up goes first, so anything journaled while it runs is dropped as well.
    EngineFixture::SetUp();
    journal.clear();
  }
  // Only the hooks named, in order.
  static std::vector<std::string> Only(std::initializer_list<std::string> hooks) {
    // Matches by suffix. The leading dot in ".Update" matters: "a.Update" matches, while
    // "a.LateUpdate" and "a.FixedUpdate" do not. An entry that matched two of the given suffixes
    // would be returned twice.
    std::vector<std::string> out;
    // The length test must come before the subtraction: for the separator "--" and ".Start", 2 - 6
    // would wrap around as an unsigned number and compare would throw.
    for (auto& j : journal)
      for (auto& h : hooks)
        if (j.size() >= h.size() && j.compare(j.size() - h.size(), h.size(), h) == 0) out.push_back(j);
    return out;
  }
};

TEST_F(Lifecycle, TemplateWakesAfterBuildAndStartsBeforeFirstUpdate) {
  eng::Prefab prefab("Hero", [](eng::GameObject& root) {
    auto* r = root.AddComponent<Recorder>();
    r->label = "root";  // a designer value written before Awake runs
    auto* child = eng::GameObject::Create("child", &root.transform());
    child->AddComponent<Recorder>()->label = "child";
  });
  eng::Instantiate(prefab, {1, 2, 0});
  // The labels show that the whole builder ran before the first Awake; otherwise "?" would appear.
  // Awake and OnEnable come as a pair per component, parent before child, and Start has not run
  // yet.
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  journal.clear();
  Frames(1, 0.001f);  // no fixed step at this delta
  // Each phase covers both components before the next one begins, so child.Start precedes
  // root.Update.
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update",
                                               "root.LateUpdate", "child.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
  Recorder* spawner = Make("spawner");
  bool spawned = false;
  // The flag limits the callback to one spawn; without it the second frame would create another
  // "late".
  spawner->onUpdate = [&](Recorder&) {
    if (spawned) return;
    spawned = true;
    Make("late");
  };
  Frames(1, 0.001f);
  // The new object has already had its Awake inside Make, but it joins neither the Start nor the
  // Update pass of the frame that created it.
  EXPECT_EQ(Only({".Start", ".Update"}), (std::vector<std::string>{"spawner.Start", "spawner.Update"}));
  journal.clear();
  Frames(1, 0.001f);
  // late.Start comes ahead of spawner.Update although late is the younger object, because pending
  // starts are worked off before the Update pass.
  EXPECT_EQ(Only({".Start", ".Update"}), (std::vector<std::string>{"late.Start", "spawner.Update", "late.Update"}));
}

TEST_F(Lifecycle, DeactivationRunsDisableAndSkipsUpdatesUntilReactivated) {
  Recorder* a = Make("a");
  Recorder* child = Make("c", &a->transform());
  // Gets the Start calls out of the way, so that the journal below holds only what switching
  // causes.
  Frames(1, 0.001f);
  journal.clear();
  a->gameObject().SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "c.OnDisable"}));
  // The child is inactive only through its parent; its own switch stays on, which is why it comes
  // back with the parent without a call of its own.
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  EXPECT_TRUE(child->gameObject().activeSelf());
  journal.clear();
  Frames(1, 0.001f);
  EXPECT_TRUE(journal.empty());
  a->gameObject().SetActive(true);
  // Coming back runs OnEnable alone; Awake is not repeated.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnEnable", "c.OnEnable"}));
}

// Switching an object on or off reaches down its subtree in order, passing over the parts
// that were switched off on their own and so do not change.
TEST_F(Lifecycle, ActivityReachesTheSubtreeInOrderPastPartsSwitchedOffOnTheirOwn) {
  // The tree is root with children a and b; a has a1 and a2, a2 has a2x, and b has b1.
  Recorder* root = Make("root");
  Recorder* a = Make("a", &root->transform());
  Recorder* a1 = Make("a1", &a->transform());
  Recorder* a2 = Make("a2", &a->transform());
  Recorder* a2x = Make("a2x", &a2->transform());
  Recorder* b = Make("b", &root->transform());
  Recorder* b1 = Make("b1", &b->transform());
  // Creation order here equals a depth-first walk of the tree, so the same sequence serves for
  // hook order and for Update order.
  const std::vector<Recorder*> all = {root, a, a1, a2, a2x, b, b1};
  Frames(1, 0.001f);
  // Switched off before the steps begin, so the first step on root must pass over a2 and a2x.
  a2->gameObject().SetActive(false);
  struct Step {
    Recorder* who;
    bool active;
    std::vector<std::string> hooks;
  };
  // The steps build on each other and cannot be reordered. For example, switching root off after a
  // is already off reports only root, b and b1, and switching a on while root is still off reports
  // nothing until root returns and wakes all seven.
  const Step steps[] = {
      {root, false, {"root.OnDisable", "a.OnDisable", "a1.OnDisable", "b.OnDisable", "b1.OnDisable"}},
      {a2, true, {}},  // its parent is off: nothing below it wakes
      {a2, false, {}},
      {root, true, {"root.OnEnable", "a.OnEnable", "a1.OnEnable", "b.OnEnable", "b1.OnEnable"}},
      {a2, true, {"a2.OnEnable", "a2x.OnEnable"}},
      {a, false, {"a.OnDisable", "a1.OnDisable", "a2.OnDisable", "a2x.OnDisable"}},
      {root, false, {"root.OnDisable", "b.OnDisable", "b1.OnDisable"}},
      {a, true, {}},
      {root,
       true,
       {"root.OnEnable", "a.OnEnable", "a1.OnEnable", "a2.OnEnable", "a2x.OnEnable", "b.OnEnable", "b1.OnEnable"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.who->label + (step.active ? " on" : " off"));
    journal.clear();
    step.who->gameObject().SetActive(step.active);
    EXPECT_EQ(journal, step.hooks);
    journal.clear();
    Frames(1, 0.001f);
    // Every object is active exactly when it and its parent are, and only those update.
    std::vector<std::string> active;
    // Parents stand before their children in the list, so the parent's answer used here has itself
    // just been checked.
    for (Recorder* r : all) {
      eng::Transform* p = r->transform().parent();
      bool expected = r->gameObject().activeSelf() && (!p || p->gameObject().activeInHierarchy());
      EXPECT_EQ(r->gameObject().activeInHierarchy(), expected) << r->label;
      if (expected) active.push_back(r->label + ".Update");
    }
    EXPECT_EQ(Only({".Update"}), active);
  }
}

// Components coming back to a long update list, a few at a time or many at once, run in
// execution order and then creation order, as if they had never left.
TEST_F(Lifecycle, ComponentsComingBackToALongListRunInOrder) {
  // The setting belongs to the class, not to this test's objects, hence the reset to 0 at the end.
  // A lower number runs earlier than the default.
  eng::ExecutionOrder::Set<EarlyRecorder>(-5);
  std::vector<Recorder*> all;
  std::vector<std::string> order;  // expected Update order
  for (int i = 0; i < 60; ++i) {
    auto* g = eng::GameObject::Create("r" + std::to_string(i));
    // Picks 3, 10, 17 and so on up to 59, nine early recorders scattered among 60 objects, so
    // execution order and creation order disagree.
    Recorder* r = i % 7 == 3 ? g->AddComponent<EarlyRecorder>() : g->AddComponent<Recorder>();
    r->label = g->name;
    all.push_back(r);
  }
  // Two passes give the expected order: the early ones by creation (r3, r10, ... r59), then the
  // rest (r0, r1, r2, r4, ...).
  for (Recorder* r : all)
    if (dynamic_cast<EarlyRecorder*>(r)) order.push_back(r->label + ".Update");
  for (Recorder* r : all)
    if (!dynamic_cast<EarlyRecorder*>(r)) order.push_back(r->label + ".Update");
  Frames(1, 0.001f);
  // Covers the first plain one, the last created one (r59, which is early and belongs in ninth
  // place), a mix of both classes, and twelve at once.
  const std::vector<std::vector<int>> cases = {
      {0}, {59}, {3, 30}, {59, 0, 31}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 40, 50}};
  for (const std::vector<int>& away : cases) {
    SCOPED_TRACE(away.size());
    for (int i : away) all[static_cast<size_t>(i)]->gameObject().SetActive(false);
    // One frame runs without them, so they have really been passed over before they return.
    Frames(1, 0.001f);
    // Brought back in reverse, so that simply appending them in the order of their return would
    // give a wrong sequence for most cases.
    for (auto it = away.rbegin(); it != away.rend(); ++it) all[static_cast<size_t>(*it)]->gameObject().SetActive(true);
    journal.clear();
    Frames(1, 0.001f);
    EXPECT_EQ(Only({".Update"}), order);
  }
  // Put back so that other tests find EarlyRecorder ordered by creation alone.
  eng::ExecutionOrder::Set<EarlyRecorder>(0);
}

// However a component comes to be on an inactive object, the frame loop leaves it alone
// until the object is active, and then updates it.
TEST_F(Lifecycle, UpdatesFollowTheObjectsActivityHoweverItCameAbout) {
  struct Case {
    const char* what;
    // Makes the recorder "r" somewhere inactive; returns the object to activate.
    std::function<eng::GameObject*(eng::GameObject& inactiveParent)> place;
  };
  const std::vector<Case> cases = {
      {"created under an inactive parent",
       [](eng::GameObject& p) {
         Make("r", &p.transform());
         return &p;
       }},
      {"added to an inactive object",
       [](eng::GameObject&) {
         // The object is off before the component arrives, so neither Awake nor OnEnable has run
         // when the label is set.
         auto* g = eng::GameObject::Create("r");
         g->SetActive(false);
         g->AddComponent<Recorder>()->label = "r";
         return g;
       }},
      {"moved under an inactive parent",
       [](eng::GameObject& p) {
         // Here the recorder is awake and enabled first, and becomes inactive only through the
         // change of parent.
         Recorder* r = Make("r");
         r->transform().SetParent(&p.transform());
         return &p;
       }},
      {"two levels below the inactive one",
       [](eng::GameObject& p) {
         // The object in between is switched on itself; the inactivity has to be inherited through
         // it.
         auto* between = eng::GameObject::Create("between", &p.transform());
         Make("r", &between->transform());
         return &p;
       }},
      {"its own object deactivated after it ran",
       [this](eng::GameObject&) {
         // Unlike the other cases, this recorder has already started and updated once.
         Recorder* r = Make("r");
         Frames(1, 0.001f);
         r->gameObject().SetActive(false);
         return &r->gameObject();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case names its recorder "r", so one left over from the case before would add updates
    // that look the same.
    eng::World::Reset();
    auto* parent = eng::GameObject::Create("parent");
    parent->SetActive(false);
    eng::GameObject* toActivate = c.place(*parent);
    journal.clear();
    Frames(2, 0.001f);
    EXPECT_TRUE(Only({".Update"}).empty());
    toActivate->SetActive(true);
    journal.clear();
    Frames(2, 0.001f);
    // Two frames give exactly two updates; a component listed twice would show four.
    EXPECT_EQ(Only({".Update"}), (std::vector<std::string>{"r.Update", "r.Update"}));
  }
}

TEST_F(Lifecycle, AwakeWaitsForFirstActivation) {
  auto* g = eng::GameObject::Create("sleeper");
  g->SetActive(false);
  auto* r = g->AddComponent<Recorder>();
  r->label = "s";
  // Not even a "?.Awake" is written: adding a component to an inactive object runs no hook, and
  // the label is in place by the time Awake does run.
  EXPECT_TRUE(journal.empty());
  g->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
  // A second round of switching repeats OnEnable but must leave the count of Awake at one.
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(Only({".Awake"}).size(), 1u);
}

TEST_F(Lifecycle, DisabledComponentNeitherStartsNorUpdates) {
  Recorder* r = Make("r");
  // Make has already run OnEnable, so disabling answers with OnDisable even though Start has never
  // been called.
  r->SetEnabled(false);
  EXPECT_EQ(journal.back(), "r.OnDisable");
  journal.clear();
  Frames(2, 0.001f);
  EXPECT_TRUE(journal.empty());
  r->SetEnabled(true);
  Frames(1, 0.001f);
  // Start was held back, not lost: it runs in the first frame in which the component is enabled,
  // ahead of that frame's Update.
  EXPECT_EQ(Only({".Start", ".Update"}), (std::vector<std::string>{"r.Start", "r.Update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredButRefsReadNoneAtOnce) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  eng::Ref<Recorder> refA(a);
  eng::Ref<eng::GameObject> refObj(&a->gameObject());
  // Points into b, which stays alive, to show that destroying one object leaves references to
  // others intact.
  eng::Ref<eng::Transform> refChildless(&b->transform());
  Frames(1, 0.001f);
  journal.clear();
  b->onUpdate = [&](Recorder&) {
    // The checks sit inside the callback because the references must read as none immediately,
    // while the object itself lasts until the end of the frame.
    eng::Object::Destroy(&a->gameObject());
    EXPECT_EQ(refA, nullptr);
    EXPECT_FALSE(refObj);
    EXPECT_TRUE(refChildless);
  };
  Frames(1, 0.001f);
  // a already updated before b destroyed it; from then on it gets no hook but the two
  // that end it, at the end of the frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  // Only b is left once the frame has ended.
  EXPECT_EQ(eng::World::ObjectCount(), 1u);
  // Using a reference to a destroyed object throws instead of reading the dead component.
  EXPECT_THROW(refA->label, eng::NullReference);
}

TEST_F(Lifecycle, DestroyingParentTakesChildrenAndDestroyedComponentLeavesObject) {
  Recorder* parent = Make("p");
  Recorder* child = Make("c", &parent->transform());
  auto* extra = parent->gameObject().AddComponent<EarlyRecorder>();
  extra->label = "x";
  eng::Ref<Recorder> childRef(child);
  // Destroys the component alone; the object and its plain Recorder stay, as the two lookups after
  // the frame show.
  eng::Object::Destroy(extra);
  Frames(1, 0.001f);
  EXPECT_EQ(parent->gameObject().GetComponent<EarlyRecorder>(), nullptr);
  EXPECT_NE(parent->gameObject().GetComponent<Recorder>(), nullptr);
  eng::Object::Destroy(&parent->gameObject());
  // The child was never named in the call, yet its reference reads none before another frame has
  // run.
  EXPECT_FALSE(childRef);
  Frames(1, 0.001f);
  EXPECT_EQ(eng::World::ObjectCount(), 0u);
}

TEST_F(Lifecycle, UpdateFollowsExecutionOrderThenCreation) {
  eng::ExecutionOrder::Set<EarlyRecorder>(-10);
  Make("first");
  auto* g = eng::GameObject::Create("second");
  g->AddComponent<EarlyRecorder>()->label = "early";
  Make("third");
  Frames(1, 0.001f);
  // "early" was created second but its order of -10 puts it ahead; the two with the default order
  // keep their creation sequence.
  EXPECT_EQ(Only({".Update"}), (std::vector<std::string>{"early.Update", "first.Update", "third.Update"}));
  eng::ExecutionOrder::Set<EarlyRecorder>(0);
}

// Components of inactive objects and disabled ones leave the per-frame lists and the start
// queue; one that comes back during a pass must run exactly where it would have run had it
// stayed: in that pass when it comes after the component being called, else next frame.
TEST_F(Lifecycle, ComponentsThatComeBackDuringAFrameRunWhereTheyWouldHaveRun) {
  // The letters a, b and c stand for three recorders created in that order, which is also their
  // order in the Start and Update passes. For "reactivated before the caller", b's Update switches
  // a on when a's place has already gone by, so the first frame shows b and c and the second shows
  // all three.
  struct Case {
    const char* name;
    bool startFirst;                         // one frame before the measured ones, so that all three have started
    const char* offBefore;                   // deactivated ("a", "b", "c"), or with a leading '-' disabled, before
    const char* actor;                       // whose Update (or, with startFirst false, Start) acts
    std::vector<const char*> actions;        // "+x" activate, "-x" deactivate, "*x" enable, "/x" disable
    std::vector<std::string> first, second;  // Start and Update of the two frames
    // Set to false in one case only: a is then switched off right before the measured frame, which
    // passes it over, and b brings it back during that same pass.
    bool frameBetween = true;                // a frame between switching off and the measured ones
  };
  const Case cases[] = {
      {"reactivated after the caller runs this frame",
       true,
       "c",
       "a",
       {"+c"},
       {"a.Update", "b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"}},
      {"reactivated before the caller waits a frame",
       true,
       "a",
       "b",
       {"+a"},
       {"b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"}},
      {"off and on again in the same pass runs once",
       true,
       "",
       "a",
       {"-c", "+c", "-c", "+c"},
       {"a.Update", "b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"}},
      {"switched off by one, on by the next",
       true,
       "",
       "a",
       {"-c"},
       {"a.Update", "b.Update"},
       {"a.Update", "b.Update"}},
      {"enabled after the caller runs this frame",
       true,
       "-c",
       "a",
       {"*c"},
       {"a.Update", "b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"}},
      {"disabled then enabled runs once",
       true,
       "",
       "b",
       {"/c", "*c", "/a", "*a"},
       {"a.Update", "b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"}},
      {"switched off between frames, passed over, then back on from a later one",
       true,
       "a",
       "b",
       {"+a"},
       {"b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"},
       false},
      {"never started, activated by an earlier Start, starts this frame",
       false,
       "c",
       "a",
       {"+c"},
       {"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"}},
      {"never started, activated by a later Start, starts next frame",
       false,
       "a",
       "b",
       {"+a"},
       {"b.Start", "c.Start", "b.Update", "c.Update"},
       {"a.Start", "a.Update", "b.Update", "c.Update"}},
      {"never started, enabled by an earlier Start, starts this frame",
       false,
       "-b",
       "a",
       {"*b"},
       {"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    eng::World::Reset();
    Recorder* r[3] = {Make("a"), Make("b"), Make("c")};
    // Decodes one action: in "+c" the letter gives index 'c' - 'a' = 2 and the sign selects the
    // call, here SetActive(true) on the third recorder.
    auto act = [&](const char* action) {
      Recorder& target = *r[action[1] - 'a'];
      if (action[0] == '+' || action[0] == '-') target.gameObject().SetActive(action[0] == '+');
      if (action[0] == '*' || action[0] == '/') target.SetEnabled(action[0] == '*');
    };
    if (k.startFirst) Frames(1, 0.001f);
    // Translates offBefore into an action: "c" becomes "-c" (deactivate) and "-c" becomes "/c"
    // (disable), so the minus sign means something different here than in the actions. An empty
    // string leaves all three on. The temporary string lives until act returns, which keeps the
    // pointer valid.
    if (*k.offBefore) act((std::string(*k.offBefore == '-' ? "/" : "-") + k.offBefore[*k.offBefore == '-']).c_str());
    if (k.startFirst && k.frameBetween) Frames(1, 0.001f);  // a frame in which the one switched off is left out
    bool done = false;
    // The actor's hook may run in both measured frames, but the actions belong to the first one
    // only. The callback refers to locals of this loop body, so the frames must run within the
    // same iteration.
    auto once = [&](Recorder&) {
      if (done) return;
      done = true;
      for (const char* action : k.actions) act(action);
    };
    Recorder& actor = *r[*k.actor - 'a'];
    (k.startFirst ? actor.onUpdate : actor.onStart) = once;
    journal.clear();
    Frames(1, 0.001f);
    EXPECT_EQ(Only({".Start", ".Update"}), k.first);
    journal.clear();
    Frames(1, 0.001f);
    EXPECT_EQ(Only({".Start", ".Update"}), k.second);
  }
}

TEST_F(Lifecycle, ExceptionInHookIsLoggedAndFrameGoesOn) {
  Recorder* bad = Make("bad");
  Make("good");
  bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  Frames(1, 0.001f);
  // Both of the other component's passes still happen after bad has thrown in Update.
  EXPECT_EQ(Only({"good.Update", "good.LateUpdate"}), (std::vector<std::string>{"good.Update", "good.LateUpdate"}));
  ASSERT_EQ(CountLogs(eng::LogType::Exception), 1);
  for (auto& e : logs)
    if (e.type == eng::LogType::Exception) {
      EXPECT_EQ(e.message, "boom");
      // The trace has to tell which hook threw and on which object.
      EXPECT_NE(e.trace.find("Update"), std::string::npos);
      EXPECT_NE(e.trace.find("bad"), std::string::npos);
    }
}

TEST_F(Lifecycle, NullRefDereferenceInHookIsLoggedNotFatal) {
  Recorder* r = Make("r");
  eng::Ref<Recorder> none;
  r->onUpdate = [&](Recorder&) { none->label = "x"; };
  Frames(2, 0.001f);
  // Two frames give two entries: a component that throws is not switched off, and its Update is
  // called again.
  EXPECT_EQ(CountLogs(eng::LogType::Exception), 2);
}

TEST_F(Lifecycle, FindLooksAtActiveObjectsInCreationOrder) {
  auto* a = eng::GameObject::Create("twin");
  a->tag = "Enemy";
  auto* b = eng::GameObject::Create("twin");
  b->tag = "Enemy";
  auto* c = eng::GameObject::Create("child", &b->transform());
  eng::GameObject::Create("leaf", &c->transform());
  EXPECT_EQ(eng::GameObject::Find("twin"), a);
  EXPECT_EQ(eng::GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<eng::GameObject*>{a, b}));
  // With the older twin inactive, both searches move on to the next one in creation order.
  a->SetActive(false);
  EXPECT_EQ(eng::GameObject::Find("twin"), b);
  EXPECT_EQ(eng::GameObject::FindWithTag("Enemy"), b);
  EXPECT_EQ(b->transform().Find("child/leaf")->gameObject().name, "leaf");
  EXPECT_EQ(b->transform().Find("child/none"), nullptr);
  // A path is followed step by step from the direct children, so a grandchild is not found by its
  // bare name.
  EXPECT_EQ(b->transform().Find("leaf"), nullptr);
}

// FindAll and VisitAll answer from the per-class lists: a class with subclasses merges the
// lists in creation order, destroyed components are left out at once, and components made
// while visiting wait for the next search.
TEST_F(Lifecycle, FindAllAndVisitAllGoByCreationOverSubclasses) {
  std::vector<Recorder*> made;
  for (int i = 0; i < 6; ++i) {
    auto* g = eng::GameObject::Create("r" + std::to_string(i));
    made.push_back(i % 2 ? g->AddComponent<EarlyRecorder>() : g->AddComponent<Recorder>());
  }
  // No frame runs after this, so the searches below must skip a component whose removal is still
  // pending.
  eng::Object::Destroy(made[2]);
  const std::vector<Recorder*> live{made[0], made[1], made[3], made[4], made[5]};
  const std::vector<EarlyRecorder*> early{static_cast<EarlyRecorder*>(made[1]), static_cast<EarlyRecorder*>(made[3]),
                                          static_cast<EarlyRecorder*>(made[5])};
  EXPECT_EQ(eng::World::FindAll<Recorder>(), live);
  EXPECT_EQ(eng::World::FindAll<EarlyRecorder>(), early);

  // The argument carries only a type: std::type_identity lets the lambda learn T without an object
  // of that class.
  auto visited = [](auto tag) {
    using T = typename decltype(tag)::type;
    std::vector<T*> out;
    eng::World::VisitAll<T>([&](T& r) {
      out.push_back(&r);
      if (out.size() == 1) eng::GameObject::Create("late")->AddComponent<T>();  // not visited now
    });
    return out;
  };
  // The order of these two calls matters. The first adds a plain Recorder, which the search for
  // EarlyRecorder does not see; the other way round, the late EarlyRecorder would turn up among
  // the Recorders.
  EXPECT_EQ(visited(std::type_identity<Recorder>{}), live);
  EXPECT_EQ(visited(std::type_identity<EarlyRecorder>{}), early);
  EXPECT_EQ(eng::World::FindAll<Recorder>().size(), live.size() + 2) << "both late ones are found next time";
}

// GetComponent remembers per class whether it is a T; the answer must stay right for
// subclasses, for interfaces that are not components and for destroyed components.
struct Hittable {
  virtual ~Hittable() = default;
};
// Hittable is the second base, so a Hittable pointer to this object differs from its Recorder
// pointer, and GetComponent must return the adjusted one.
class HittableRecorder : public Recorder, public Hittable {};

TEST_F(Lifecycle, GetComponentFindsSubclassesAndInterfaces) {
  for (int round = 0; round < 2; ++round) {  // the second round answers from what the first learnt
    SCOPED_TRACE(round ? "known classes" : "new classes");
    auto* g = eng::GameObject::Create("mixed");
    auto* plain = g->AddComponent<Recorder>();
    auto* early = g->AddComponent<EarlyRecorder>();
    auto* hittable = g->AddComponent<HittableRecorder>();
    EXPECT_EQ(g->GetComponent<Recorder>(), plain);
    EXPECT_EQ(g->GetComponents<Recorder>(), (std::vector<Recorder*>{plain, early, hittable}));
    EXPECT_EQ(g->GetComponent<EarlyRecorder>(), early);
    EXPECT_EQ(g->GetComponent<HittableRecorder>(), hittable);
    EXPECT_EQ(g->GetComponent<Hittable>(), static_cast<Hittable*>(hittable));
    EXPECT_EQ(g->GetComponent<eng::Transform>(), &g->transform());
    EXPECT_TRUE(hittable->Is<Recorder>());
    EXPECT_FALSE(plain->Is<EarlyRecorder>());
    // The lookup has just answered with this component, so what it has learnt about the class must
    // not bring it back once destroyed.
    eng::Object::Destroy(early);
    EXPECT_EQ(g->GetComponent<EarlyRecorder>(), nullptr);
    EXPECT_EQ(g->GetComponents<Recorder>(), (std::vector<Recorder*>{plain, hittable}));
  }
}

TEST_F(Lifecycle, TransformHierarchyComposesPositionRotationScale) {
  auto* parent = eng::GameObject::Create("p");
  parent->transform().SetLocalPosition({1, 1, 0});
  parent->transform().SetLocalRotationZ(90);
  parent->transform().SetLocalScale({2, 2, 1});
  auto* child = eng::GameObject::Create("c", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  eng::Vector3 p = child->transform().position();
  // The local point (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the
  // parent's (1, 1), giving (1, 3).
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  // The one-walk form used by colliders agrees with the two separate walks.
  auto* grandchild = eng::GameObject::Create("g", &child->transform());
  grandchild->transform().SetLocalPosition({0.5f, -2, 0});
  // The mirrored, uneven scale would expose a lost sign or swapped axes in either form.
  grandchild->transform().SetLocalScale({-1, 3, 1});
  eng::Vector3 pos, scale;
  grandchild->transform().WorldPositionAndScale(pos, scale);
  eng::Vector3 expectPos = grandchild->transform().position(), expectScale = grandchild->transform().lossyScale();
  EXPECT_NEAR(pos.x, expectPos.x, 1e-5);
  EXPECT_NEAR(pos.y, expectPos.y, 1e-5);
  EXPECT_NEAR(scale.x, expectScale.x, 1e-6);
  EXPECT_NEAR(scale.y, expectScale.y, 1e-6);
  // Sets a world position: the parent's turn and scale have to be undone, which makes the local
  // position (2, -2).
  child->transform().SetPosition({5, 5, 0});
  EXPECT_NEAR(child->transform().position().x, 5, 1e-5);
  EXPECT_NEAR(child->transform().position().y, 5, 1e-5);
  child->transform().SetParent(nullptr);
  // Detaching keeps the world placement, so the local values take over what the parent
  // contributed: position 5 and scale 2.
  EXPECT_NEAR(child->transform().localPosition.x, 5, 1e-5);
  EXPECT_NEAR(child->transform().localScale.x, 2, 1e-5);
  child->transform().SetLocalRotationZ(90);
  child->transform().Translate({1, 0, 0});
  // Translate moves along the object's own axes: (1, 0) turned by 90 degrees raises y from 5 to 6.
  // The scale of 2 plays no part, or y would be 7.
  EXPECT_NEAR(child->transform().position().y, 6, 1e-5);
}

}  // namespace
