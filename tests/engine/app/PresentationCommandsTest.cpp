// The presentation layer's driver commands: hover and click by name, pointer-screen through
// the letterbox, screenshots and debug views, each refusing bad lines with a clear fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/app/Presenters.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/DebugViews.h"
#include "engine/ui/UiTestFixture.h"

namespace {

class PresentationCommandsTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    eng::InstallPresentation();
    // Commands that need frames to take effect step the whole application here, at a fixed 1/60 s,
    // so that results do not depend on the speed of the machine.
    host_.stepFrame = [] { return eng::Application::StepFrame(1.f / 60.f); };
  }
  void TearDown() override {
    // Driver::Reset would also drop the game's dump sections, which later tests rely on;
    // the presentation commands themselves may stay.
    eng::DebugViews::Reset();
    UiFixture::TearDown();
  }
  // Runs one line and returns its fault, or an empty string when it succeeded. What the command
  // prints is dropped.
  std::string Run(const std::string& line) {
    std::ostringstream out;
    return eng::Driver::Execute(line, host_, out);
  }
  eng::Driver::Host host_;
};

TEST_F(PresentationCommandsTest, ClickPressesTheNamedUiElement) {
  eng::Button* go = eng::UIFactory::CreateButton(&canvas->transform(), "Go", "go");
  // Placed from the bottom left corner: the centre is at 100 + 200/2 = 200 across and 100 + 80/2 =
  // 140 up. The mouse position counts down from the top, hence 1080 - 140 = 940 below.
  go->rectTransform()->Place({0, 0}, {100, 100}, {200, 80});
  int clicks = 0;
  go->onClick.AddListener([&] { ++clicks; });
  EXPECT_EQ(Run("click Go"), "");
  EXPECT_EQ(clicks, 1);
  eng::Vector2 p = eng::Input::mousePosition();
  EXPECT_NEAR(p.x, 200, 1e-3f);
  EXPECT_NEAR(p.y, 1080 - 140, 1e-3f);
}

TEST_F(PresentationCommandsTest, HoverFindsSceneObjectsWhenNoUiElementHasTheName) {
  eng::GameObject* crate = eng::GameObject::Create("Crate");
  crate->transform().SetLocalPosition({1, 1, 0});
  // The offset moves the collider's centre to (2, 1) while the object stays at (1, 1), so the
  // expected point tells which of the two the pointer aims at.
  crate->AddComponent<eng::BoxCollider2D>()->SetOffset({1, 0});
  EXPECT_EQ(Run("hover Crate"), "");
  eng::Vector3 expected = camera->WorldToScreenPoint({2, 1, 0});
  EXPECT_NEAR(eng::Input::mousePosition().x, expected.x, 1e-3f);
  EXPECT_NEAR(eng::Input::mousePosition().y, expected.y, 1e-3f);
}

TEST_F(PresentationCommandsTest, HoverTakesTheFirstCreatedActiveUiElementOfTheName) {
  // Created first, but a UI element of the name wins over a scene object.
  eng::GameObject::Create("Card")->transform().SetLocalPosition({1, 1, 0});
  eng::GameObject::Create("Crate")->transform().SetLocalPosition({-2, 1, 0});
  eng::RectTransform* hidden = eng::UIFactory::CreateElement(&canvas->transform(), "Hidden");
  hidden->gameObject().SetActive(false);
  // This is the earliest UI element of the name, but its parent is inactive, so it must be passed
  // over.
  eng::UIFactory::CreateElement(&hidden->transform(), "Card")->Place({0, 1}, {0, 0}, {10, 10});
  // The first created of the active ones, wherever the tree lists it: here between two later ones.
  eng::RectTransform* first = eng::UIFactory::CreateElement(&canvas->transform(), "Card");
  // Anchored at the top left corner, with that corner at (100, -100) and a size of 20, its centre
  // is 110 across and 110 down.
  first->Place({0, 1}, {100, -100}, {20, 20});
  eng::RectTransform* holder = nullptr;
  // Front and Back each get a later Card centred on (310, 310), one before and one after Middle in
  // the tree. A search that simply took the first or the last match in tree order would land there
  // instead of on (110, 110).
  for (const char* name : {"Front", "Middle", "Back"}) {
    eng::RectTransform* h = eng::UIFactory::CreateElement(&canvas->transform(), name);
    h->Stretch();
    if (std::string(name) == "Middle")
      holder = h;
    else
      eng::UIFactory::CreateElement(&h->transform(), "Card")->Place({0, 1}, {300, -300}, {20, 20});
  }
  // Middle is stretched over the whole canvas, so the move changes the place in the tree but not
  // the place on the screen.
  first->transform().SetParent(&holder->transform(), false);
  // Deep lies on a canvas nested in the first one, which shows that the search goes on below an
  // inner canvas and that its positions come out right: 500 + 10 = 510.
  eng::Canvas* inner =
      eng::UIFactory::CreateCanvas("Inner", eng::RenderMode::ScreenSpaceCamera, 0, &holder->transform());
  inner->gameObject().GetComponent<eng::RectTransform>()->Stretch();
  eng::UIFactory::CreateElement(&inner->transform(), "Deep")->Place({0, 1}, {500, -500}, {20, 20});
  struct Case {
    const char* line;
    eng::Vector2 pointer;
  };
  const eng::Vector3 crate = camera->WorldToScreenPoint({-2, 1, 0});
  const Case cases[] = {
      {"hover Card", {110, 110}},
      {"hover Deep", {510, 510}},
      {"hover Crate", {crate.x, crate.y}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Run(c.line), "");
    EXPECT_NEAR(eng::Input::mousePosition().x, c.pointer.x, 1e-3f);
    EXPECT_NEAR(eng::Input::mousePosition().y, c.pointer.y, 1e-3f);
  }
}

// The search keeps its list of UI elements between UI changes; every kind of change, UI change
// or not, still reaches it. Each case changes the scene, then hovers "Card" twice.
TEST_F(PresentationCommandsTest, HoverFollowsEveryChangeOfTheUiElements) {
  eng::GameObject* crate = eng::GameObject::Create("Card");  // the scene object of the name
  crate->transform().SetLocalPosition({-2, 1, 0});
  // Has the name and sits under the canvas from the start, but is no UI element until a later case
  // gives it a rect.
  eng::GameObject* plain = eng::GameObject::Create("Card", &canvas->transform());  // no rect yet
  auto element = [&](const char* name, float x, eng::Transform* parent = nullptr) {
    eng::RectTransform* r = eng::UIFactory::CreateElement(parent ? parent : &canvas->transform(), name);
    r->Place({0, 1}, {x, -100}, {20, 20});
    return r;
  };
  eng::RectTransform* early = element("Early", 100);
  // A grouping object without a rect, asleep, holding an element of the name.
  eng::GameObject* sleeper = eng::GameObject::Create("Sleeper", &canvas->transform());
  eng::RectTransform* asleep = element("Card", 700, &sleeper->transform());
  sleeper->SetActive(false);
  eng::RectTransform* a = element("Card", 200);
  eng::RectTransform* b = element("Card", 300);
  eng::GameObject* outside = eng::GameObject::Create("Outside");
  eng::GameObject* group = eng::GameObject::Create("Group");
  eng::RectTransform* grouped = element("Grouped", 400, &group->transform());
  // Both pointers are still null when the table is built and are filled in by their own cases.
  eng::RectTransform* fresh = nullptr;
  eng::Canvas* second = nullptr;
  const eng::Vector3 crateAt = camera->WorldToScreenPoint({-2, 1, 0});
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::function<eng::Vector2()> expected;
  };
  // Takes the pointer by reference and reads it only when the expectation is checked. Copying it
  // here would keep the null that fresh holds while the table is built.
  auto at = [&](eng::RectTransform*& r) { return [&r] { return CentreOf(*r); }; };
  // The cases are cumulative: each starts from the scene the one before left, so they cannot be
  // reordered or dropped singly. Every element has its own x, so the pointer tells which one was
  // found. The winner is the earliest created element that has the name, is active and lies under
  // a canvas; when none is left, in the last case, the scene object is found.
  const Case cases[] = {
      {"none", [] {}, at(a)},
      {"the first deactivated", [&] { a->gameObject().SetActive(false); }, at(b)},
      {"the first active again", [&] { a->gameObject().SetActive(true); }, at(a)},
      {"a sleeping group woken", [&] { sleeper->SetActive(true); }, at(asleep)},
      {"that group asleep again", [&] { sleeper->SetActive(false); }, at(a)},
      {"the first renamed", [&] { a->gameObject().name = "Other"; }, at(b)},
      {"an earlier one renamed to the name", [&] { early->gameObject().name = "Card"; }, at(early)},
      {"both renamed back", [&] { early->gameObject().name = "Early", a->gameObject().name = "Card"; }, at(a)},
      {"a later one created", [&] { fresh = element("Card", 500); }, at(a)},
      {"an earlier object given a rect",
       [&] {
         // The rect is newer than all the others, yet its object was created before them and wins.
         // The order therefore follows the creation of the objects, not of their rects.
         plain->AddComponent<eng::RectTransform>()->Place({0, 1}, {600, -100}, {20, 20});
       },
       [&] { return CentreOf(*plain->GetComponent<eng::RectTransform>()); }},
      {"that object's rect destroyed", [&] { eng::Object::Destroy(plain->GetComponent<eng::RectTransform>()); }, at(a)},
      {"the first moved out of the canvas", [&] { a->transform().SetParent(&outside->transform(), false); }, at(b)},
      {"the second destroyed", [&] { eng::Object::Destroy(&b->gameObject()); }, at(fresh)},
      {"the first moved back", [&] { a->transform().SetParent(&canvas->transform(), false); }, at(a)},
      {"a canvas above a group of elements",
       [&] {
         // Three changes at once: grouped gets the name, a leaves the canvas, and the group
         // becomes a canvas itself. With a out of the way, grouped wins over fresh because it was
         // created earlier, though the name and the canvas came later.
         grouped->gameObject().name = "Card";
         a->transform().SetParent(&outside->transform(), false);
         second = group->AddComponent<eng::Canvas>();
       },
       at(grouped)},
      {"that canvas destroyed", [&] { eng::Object::Destroy(second); }, at(fresh)},
      {"the canvas deactivated", [&] { canvas->gameObject().SetActive(false); },
       [&] {
         return eng::Vector2{crateAt.x, crateAt.y};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    Frames(1);
    // The second hover follows with no change in between, so it checks the answer from the list
    // kept by the first.
    for (int again = 0; again < 2; ++again) {
      ASSERT_EQ(Run("hover Card"), "");
      // Worked out after the hover, from the element as it now stands, because a case may have
      // just created or moved it.
      const eng::Vector2 expected = c.expected();
      EXPECT_NEAR(eng::Input::mousePosition().x, expected.x, 1e-3f);
      EXPECT_NEAR(eng::Input::mousePosition().y, expected.y, 1e-3f);
    }
  }
}

TEST_F(PresentationCommandsTest, BadLinesAreRefused) {
  // Two objects that do exist but cannot be pointed at: one is inactive, the other lies 100 units
  // to the side, outside the camera's picture.
  eng::GameObject::Create("Asleep")->SetActive(false);
  eng::GameObject::Create("FarAway")->transform().SetLocalPosition({100, 0, 0});
  struct Case {
    const char* line;
    const char* fault;  // part of the expected message
  };
  // Each fault is only a part of the message, enough to tell the reasons apart. The pointer cases
  // step just over the edges of a picture 1920 wide, at 1921 and -1. /dev/full is a Linux device
  // that opens normally and fails every write for lack of space.
  const Case cases[] = {
      {"click Nobody", "no active UI element or scene object named 'Nobody'"},
      {"hover Asleep", "named 'Asleep'"},
      {"hover FarAway", "off the screen"},
      {"click", "expected: click NAME"},
      {"pointer-screen 10", "expected"},
      {"pointer-screen a b", "two numbers"},
      {"pointer-screen 1921 5", "window's picture"},
      {"pointer-screen -1 5", "window's picture"},
      {"debug-view walls on", "unknown debug view"},
      {"debug-view grid maybe", "on or off"},
      {"screenshot", "expected"},
      // A short write used to count as success.
      {"screenshot /dev/full", "screenshot failed: cannot write /dev/full: the disk is full"},
      {"screenshot-window /tmp/x.png", "needs a window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The line is run a second time only if the check fails, to show the whole message.
    EXPECT_NE(Run(c.line).find(c.fault), std::string::npos) << Run(c.line);
  }
}

TEST_F(PresentationCommandsTest, PointerScreenWithoutAWindowIsTheLogicalScreen) {
  EXPECT_EQ(Run("pointer-screen 480 270.5"), "");
  // With no window there is no letterbox to undo, so the numbers arrive unchanged, the half
  // included. 270.5 has an exact float value, which allows a comparison without tolerance.
  EXPECT_EQ(eng::Input::mousePosition(), (eng::Vector2{480, 270.5f}));
}

TEST_F(PresentationCommandsTest, ScreenshotAndDebugViewsWork) {
  const std::string path = testing::TempDir() + "embervale_command_shot.png";
  EXPECT_EQ(Run("debug-view grid on"), "");
  // The view stays on after this test's own checks; the reset in TearDown keeps it from reaching
  // later tests.
  EXPECT_TRUE(eng::DebugViews::IsOn(eng::DebugViews::View::Grid));
  EXPECT_EQ(Run("screenshot " + path), "");
  std::ifstream in(path, std::ios::binary);
  // Starts as zeros, so a missing or short file fails the comparison instead of reading leftover
  // bytes.
  char magic[4] = {};
  in.read(magic, 4);
  // A PNG file begins with a byte that is not text, followed by the letters PNG, so the check
  // skips the first byte. The length is given because the array has no closing NUL.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  std::remove(path.c_str());
}

}  // namespace
