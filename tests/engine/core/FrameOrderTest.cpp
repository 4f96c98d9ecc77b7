// The stages of one frame as components and routines see them, including ones made during
// the frame itself: a stage that moves, or a wait that ends too early, changes the journal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> journal;

// Notes every hook it receives as "object.Hook"; the callbacks let a test act from inside one.
class Probe : public eng::Component {
 public:
  std::function<void(Probe&)> onStart, onUpdate, onTrigger, onLateUpdate;
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    Note("LateUpdate");
    if (onLateUpdate) onLateUpdate(*this);
  }
  void OnTriggerEnter2D(eng::Collider2D& other) override {
    Note("TriggerEnter " + other.name());
    if (onTrigger) onTrigger(*this);
  }
  void OnTriggerExit2D(eng::Collider2D& other) override { Note("TriggerExit " + other.name()); }
  void OnPointerEnter() override { Note("PointerEnter"); }
  void OnPointerDown() override { Note("PointerDown"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& hook) { journal.push_back(name() + "." + hook); }
};

eng::GameObject* Thing(const std::string& name, eng::Vector2 at, bool collider) {
  auto* g = eng::GameObject::Create(name);
  g->transform().SetLocalPosition({at.x, at.y, 0});
  // The collider comes first, so that destruction ends its contacts before the probe goes.
  if (collider) g->AddComponent<eng::BoxCollider2D>();
  g->AddComponent<Probe>();
  return g;
}

Probe* ProbeOf(eng::GameObject* g) { return g->GetComponent<Probe>(); }

eng::Routine AfterNextFrame(std::string label) {
  co_await eng::WaitForNextFrame{};
  journal.push_back("routine " + label);
}

eng::Routine AfterSeconds(std::string label, float seconds) {
  co_await eng::WaitForSeconds{seconds};
  journal.push_back("routine " + label);
}

// Notes the frame a routine starts in and the frame its next-frame wait ends in.
eng::Routine NoteFrames(int& started, int& resumed) {
  started = eng::Time::frameCount;
  co_await eng::WaitForNextFrame{};
  resumed = eng::Time::frameCount;
}

class FrameOrder : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    journal.clear();
    savedRender_ = eng::World::stages().render;
    // Stands in for the presenter, which the application attaches at this stage.
    eng::World::stages().render = [] { journal.push_back("render"); };
  }
  void TearDown() override {
    eng::World::stages().render = savedRender_;
    EngineFixture::TearDown();
  }

 private:
  std::function<void()> savedRender_;
};

TEST_F(FrameOrder, OneFrameRunsItsStagesInTheDocumentedOrder) {
  auto* camera = eng::GameObject::Create("camera");
  camera->transform().SetLocalPosition({0, 0, -10});
  camera->AddComponent<eng::Camera>();
  // Made before the first frame: a probe, two overlapping triggers and a pointer target.
  Probe* old = ProbeOf(Thing("old", {-4, 0}, false));
  eng::GameObject* doomed = Thing("doomed", {0, 0}, true);
  Thing("survivor", {0.5f, 0}, true);
  Thing("button", {3, 3}, true);
  old->StartRoutine(AfterSeconds("timer", 0.01f));
  Frames(1, 0.001f);  // starts them; too short for a fixed step, so no contact yet

  // Made between frames: a probe that starts next frame and a routine waiting for it.
  Probe* fresh = ProbeOf(Thing("fresh", {-4, 3}, false));
  fresh->onStart = [](Probe& p) { p.StartRoutine(AfterNextFrame("from Start")); };
  old->StartRoutine(AfterNextFrame("waiting"));
  // Made during the frame, from Update: a probe, a routine and the end of the doomed trigger.
  bool acted = false;
  old->onUpdate = [&](Probe& p) {
    if (acted) return;
    acted = true;
    Thing("spawned", {-4, -3}, false);
    p.StartRoutine(AfterNextFrame("from Update"));
    eng::Object::Destroy(doomed);
  };
  eng::Vector3 onButton = camera->GetComponent<eng::Camera>()->WorldToScreenPoint({3, 3, 0});
  eng::Input::SetPointer({onButton.x, onButton.y});
  eng::Input::SetButton(eng::Input::kLeft, true);
  journal.clear();

  Frames(1, 0.02f);  // one fixed step
  EXPECT_EQ(journal, (std::vector<std::string>{
                         // 2. Start
                         "fresh.Start",
                         // 3. FixedUpdate, then the physics step's callbacks
                         "old.FixedUpdate",
                         "doomed.FixedUpdate",
                         "survivor.FixedUpdate",
                         "button.FixedUpdate",
                         "fresh.FixedUpdate",
                         "doomed.TriggerEnter survivor",
                         "survivor.TriggerEnter doomed",
                         // 4. pointer
                         "button.PointerEnter",
                         "button.PointerDown",
                         // 5. Update: what old spawns wakes at once but updates from next frame;
                         // what it destroys gets no more hooks but the ones that end it
                         "old.Update",
                         "spawned.OnEnable",
                         "survivor.Update",
                         "button.Update",
                         "fresh.Update",
                         // 6. routines whose wait ended; the ones started this frame wait on
                         "routine timer",
                         "routine waiting",
                         // 7. LateUpdate
                         "old.LateUpdate",
                         "survivor.LateUpdate",
                         "button.LateUpdate",
                         "fresh.LateUpdate",
                         // 8. render
                         "render",
                         // 9. destruction: the collider's OnDisable ends its contact and the
                         // exits go out while both sides exist, then the rest of the object ends
                         "doomed.TriggerExit survivor",
                         "survivor.TriggerExit doomed",
                         "doomed.OnDisable",
                         "doomed.OnDestroy",
                     }));

  journal.clear();
  Frames(1, 0.001f);  // no fixed step, no new pointer event
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "spawned.Start",
                         "old.Update",
                         "survivor.Update",
                         "button.Update",
                         "fresh.Update",
                         "spawned.Update",
                         "routine from Start",
                         "routine from Update",
                         "old.LateUpdate",
                         "survivor.LateUpdate",
                         "button.LateUpdate",
                         "fresh.LateUpdate",
                         "spawned.LateUpdate",
                         "render",
                     }));
}

TEST_F(FrameOrder, ANextFrameWaitStartedDuringAFrameEndsInTheNextFrame) {
  // Each case starts its routine from a different stage; the ones before the routine stage
  // would be resumed in the same frame by a wait that ends too early.
  struct Case {
    const char* from;
    std::function<void(Probe&, std::function<void(Probe&)>)> hook;
  };
  const Case cases[] = {
      {"Update", [](Probe& p, auto start) { p.onUpdate = start; }},
      {"a trigger callback", [](Probe& p, auto start) { p.onTrigger = start; }},
      {"LateUpdate", [](Probe& p, auto start) { p.onLateUpdate = start; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("started from ") + c.from);
    eng::World::Reset();
    eng::Physics2D::Reset();
    Probe* probe = ProbeOf(Thing("starter", {0, 0}, true));
    Thing("other", {0.5f, 0}, true);
    Frames(2, 0.001f);  // started, and a few frames in; no contact yet
    int started = 0, resumed = 0;
    c.hook(*probe, [&](Probe& p) {
      if (started == 0) p.StartRoutine(NoteFrames(started, resumed));
    });
    Frames(1, 0.02f);  // one fixed step: the contact starts in this frame
    EXPECT_EQ(started, eng::Time::frameCount);
    EXPECT_EQ(resumed, 0);
    Frames(2, 0.02f);
    EXPECT_EQ(resumed, started + 1);
  }
}

}  // namespace
