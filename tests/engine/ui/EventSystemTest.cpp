// UI pointer routing: the topmost raycast target takes the press, widgets react to clicks
// and drags, and the world's colliders are not under the pointer while it is over the UI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestFixture.h"

namespace {

// Records the pointer hooks its object receives.
class Probe final : public eng::Component {
 public:
  std::vector<std::string> seen;
  void OnPointerEnter() override { seen.push_back("enter"); }
  void OnPointerExit() override { seen.push_back("exit"); }
  void OnPointerDown() override { seen.push_back("down"); }
  void OnPointerUp() override { seen.push_back("up"); }
};

class EventSystemTest : public uitest::UiFixture {};

TEST_F(EventSystemTest, TopmostOfOverlappingButtonsTakesTheClick) {
  eng::Button* under = eng::UIFactory::CreateButton(&canvas->transform(), "Under", "under");
  eng::Button* over = eng::UIFactory::CreateButton(&canvas->transform(), "Over", "over");
  under->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {300, 100});
  over->rectTransform()->Place({0.5f, 0.5f}, {100, 0}, {300, 100});
  int underClicks = 0, overClicks = 0;
  under->onClick.AddListener([&] { ++underClicks; });
  over->onClick.AddListener([&] { ++overClicks; });
  struct Case {
    const char* what;
    eng::Vector2 at;
    int under, over;
  };
  const Case cases[] = {
      {"where both overlap: the later sibling is on top", {960, 540}, 0, 1},
      {"only the lower one", {830, 540}, 1, 1},
      {"only the upper one", {1090, 540}, 1, 2},
      {"outside both", {300, 300}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClickAt(c.at);
    EXPECT_EQ(underClicks, c.under);
    EXPECT_EQ(overClicks, c.over);
  }
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOverTheSameWidget) {
  eng::Button* a = eng::UIFactory::CreateButton(&canvas->transform(), "A", "a");
  a->rectTransform()->Place({0, 0}, {100, 100}, {200, 100});
  int clicks = 0;
  a->onClick.AddListener([&] { ++clicks; });
  eng::Vector2 inside = CentreOf(*a);
  eng::Input::SetPointer(inside);
  Frames(1);
  eng::Input::SetButton(eng::Input::kLeft, true);
  Frames(1);
  eng::Input::SetPointer({1500, 200});  // dragged off before the release
  Frames(1);
  eng::Input::SetButton(eng::Input::kLeft, false);
  Frames(1);
  EXPECT_EQ(clicks, 0);
  ClickAt(inside);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NotInteractableButtonIgnoresThePointerButStillBlocksTheWorld) {
  eng::Button* b = eng::UIFactory::CreateButton(&canvas->transform(), "Off", "off");
  b->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {400, 200});
  b->interactable = false;
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  eng::GameObject* thing = eng::GameObject::Create("Thing");
  thing->AddComponent<eng::BoxCollider2D>()->SetSize({4, 4});
  auto* probe = thing->AddComponent<Probe>();
  ClickAt({960, 540});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(probe->seen.empty());  // hidden behind the button: neither hovered nor pressed
  // Interactable again, the same click goes through.
  b->interactable = true;
  ClickAt({960, 540});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ColliderUnderUiGetsNoPressButElsewhereDoes) {
  eng::Image* panel = eng::UIFactory::CreateImage(&canvas->transform(), "Panel", eng::Color::White());
  panel->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  eng::GameObject* thing = eng::GameObject::Create("Thing");
  thing->AddComponent<eng::BoxCollider2D>()->SetSize({8, 4});
  auto* probe = thing->AddComponent<Probe>();
  ClickAt({960, 540});
  EXPECT_TRUE(probe->seen.empty());  // the panel hides what lies behind it
  EXPECT_EQ(eng::EventSystem::hovered(), &panel->gameObject());
  EXPECT_EQ(eng::PointerEvents::hovered(), nullptr);
  ClickAt({960 + 300, 540});  // still on the collider, off the panel
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"enter", "down", "up"}));
  // Back onto the panel: the collider hears that the pointer left it.
  probe->seen.clear();
  ClickAt({960, 540});
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"exit"}));
  // A decoration that does not take the pointer lets the press through.
  probe->seen.clear();
  panel->raycastTarget = false;
  ClickAt({960, 540});
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"enter", "down", "up"}));
}

// Game code often keeps its own "pointer is over me" flag from enter and exit and polls the
// buttons in Update. Such a collider behind a panel must see none of a press the panel took:
// not on the press frame, not on the frames while it is held, not on the release frame, even
// when the pointer reached the panel on the very frame of the press.
class PollingProbe final : public eng::Component {
 public:
  bool over = false;
  int presses = 0, releases = 0;
  void OnPointerEnter() override { over = true; }
  void OnPointerExit() override { over = false; }
  void Update() override {
    if (!over) return;
    presses += eng::Input::GetMouseButtonDown(eng::Input::kLeft);
    releases += eng::Input::GetMouseButtonUp(eng::Input::kLeft);
  }
};

TEST_F(EventSystemTest, APressThePanelTookNeverReachesAPollingColliderBehindIt) {
  eng::Button* button = eng::UIFactory::CreateButton(&canvas->transform(), "Buy", "buy");
  button->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  eng::GameObject* behind = eng::GameObject::Create("Behind");
  behind->AddComponent<eng::BoxCollider2D>()->SetSize({8, 4});
  auto* probe = behind->AddComponent<PollingProbe>();
  const eng::Vector2 onPanel{960, 540}, offPanel{960 + 300, 540};
  struct Case {
    const char* what;
    bool moveWithPress;  // the pointer arrives on the panel in the frame of the press
  };
  const Case cases[] = {{"pointer rests on the panel first", false}, {"pointer arrives with the press", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Input::SetPointer(offPanel);
    Frames(1);
    ASSERT_TRUE(probe->over);
    probe->presses = probe->releases = 0;
    if (!c.moveWithPress) {
      eng::Input::SetPointer(onPanel);
      Frames(1);
    }
    eng::Input::SetPointer(onPanel);
    eng::Input::SetButton(eng::Input::kLeft, true);
    Frames(3);
    eng::Input::SetButton(eng::Input::kLeft, false);
    Frames(2);
    EXPECT_EQ(probe->presses, 0);
    EXPECT_EQ(probe->releases, 0);
    EXPECT_FALSE(probe->over);
  }
  EXPECT_EQ(clicks, 2);
  // Once the panel is gone the same spot reaches the collider again.
  button->gameObject().SetActive(false);
  ClickAt(onPanel);
  EXPECT_EQ(probe->presses, 1);
  EXPECT_EQ(probe->releases, 1);
}

// A pickup lying over a drop target: a press picks it up, but a drag that ends there drops on
// what lies below, and the pickup can still be pressed afterwards.
TEST_F(EventSystemTest, ADragLooksPastAColliderThatTakesNoDrops) {
  eng::GameObject* cell = eng::GameObject::Create("Cell");
  cell->AddComponent<eng::BoxCollider2D>()->SetSize({2, 2});
  auto* cellProbe = cell->AddComponent<PollingProbe>();
  eng::GameObject* pickup = eng::GameObject::Create("Pickup");
  pickup->transform().SetLocalPosition({0, 0, -1});  // nearer the camera
  auto* pickupCollider = pickup->AddComponent<eng::BoxCollider2D>();
  pickupCollider->SetSize({0.5f, 0.5f});
  pickupCollider->takesDrops = false;
  auto* pickupProbe = pickup->AddComponent<Probe>();
  eng::Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
  eng::Vector3 away = camera->WorldToScreenPoint({6, 0, 0});

  // The drag starts far away and is released over the pickup.
  eng::Input::SetPointer({away.x, away.y});
  Frames(1);
  eng::Input::SetButton(eng::Input::kLeft, true);
  Frames(1);
  eng::Input::SetPointer({centre.x, centre.y});
  Frames(1);
  EXPECT_EQ(eng::PointerEvents::hovered(), cell);
  eng::Input::SetButton(eng::Input::kLeft, false);
  Frames(1);
  EXPECT_EQ(cellProbe->releases, 1);
  EXPECT_TRUE(pickupProbe->seen.empty());

  // Standing still after the drop, the pickup is on top again and takes a press.
  Frames(1);
  EXPECT_EQ(eng::PointerEvents::hovered(), pickup);
  eng::Input::SetButton(eng::Input::kLeft, true);
  Frames(1);
  eng::Input::SetButton(eng::Input::kLeft, false);
  Frames(1);
  EXPECT_EQ(pickupProbe->seen, (std::vector<std::string>{"enter", "down", "up"}));
  EXPECT_EQ(cellProbe->presses, 0);
  // A press and release between two frames (a quick tap) is a press, not a drag.
  pickupProbe->seen.clear();
  eng::Input::SetButton(eng::Input::kLeft, true);
  eng::Input::SetButton(eng::Input::kLeft, false);
  Frames(1);
  EXPECT_EQ(pickupProbe->seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(EventSystemTest, UiTargetReceivesPointerHooks) {
  eng::Image* img = eng::UIFactory::CreateImage(&canvas->transform(), "Card", eng::Color::White());
  img->rectTransform()->Place({0, 1}, {50, -50}, {100, 150});
  auto* probe = img->gameObject().AddComponent<Probe>();
  ClickAt(CentreOf(*img));
  eng::Input::SetPointer({1800, 1000});
  Frames(1);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"enter", "down", "up", "exit"}));
}

TEST_F(EventSystemTest, ScreenCanvasWithHigherOrderIsOnTop) {
  eng::Canvas* front = eng::UIFactory::CreateCanvas("Front", eng::RenderMode::ScreenSpaceOverlay, 0);
  canvas->sortingOrder = 5;  // camera canvases still draw under overlay ones
  eng::Button* back = eng::UIFactory::CreateButton(&canvas->transform(), "Back", "b");
  eng::Button* top = eng::UIFactory::CreateButton(&front->transform(), "Top", "t");
  int backClicks = 0, topClicks = 0;
  back->onClick.AddListener([&] { ++backClicks; });
  top->onClick.AddListener([&] { ++topClicks; });
  ClickAt({960, 540});
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(backClicks, 0);
}

// Raycast finds the topmost target without listing the rest; it must be the first of
// RaycastAll's list everywhere: nested elements, hidden, disabled and non-target graphics,
// several canvases.
TEST_F(EventSystemTest, RaycastIsTheFirstOfRaycastAllEverywhere) {
  eng::Canvas* front = eng::UIFactory::CreateCanvas("Front", eng::RenderMode::ScreenSpaceOverlay, 0);
  eng::Image* panel = eng::UIFactory::CreatePanel(&canvas->transform(), "Panel", eng::Color::White());
  panel->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {800, 600});
  eng::Button* inner = eng::UIFactory::CreateButton(&panel->transform(), "Inner", "inner");
  inner->rectTransform()->Place({0.5f, 0.5f}, {-100, 0}, {300, 120});
  eng::Button* sibling = eng::UIFactory::CreateButton(&panel->transform(), "Sibling", "sibling");
  sibling->rectTransform()->Place({0.5f, 0.5f}, {60, 20}, {300, 120});
  eng::Image* ghost = eng::UIFactory::CreateImage(&panel->transform(), "Ghost", eng::Color::White());
  ghost->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {500, 400});
  ghost->raycastTarget = false;
  eng::Image* off = eng::UIFactory::CreateImage(&panel->transform(), "Off", eng::Color::White());
  off->rectTransform()->Place({0.5f, 0.5f}, {200, -150}, {200, 200});
  off->SetEnabled(false);
  eng::Image* hidden = eng::UIFactory::CreateImage(&panel->transform(), "Hidden", eng::Color::White());
  hidden->rectTransform()->Place({0.5f, 0.5f}, {-200, -150}, {200, 200});
  hidden->gameObject().SetActive(false);
  eng::Image* badge = eng::UIFactory::CreateImage(&front->transform(), "Badge", eng::Color::White());
  badge->rectTransform()->Place({0.5f, 0.5f}, {300, 200}, {300, 300});
  eng::Canvas::LayoutAll();
  auto compare = [](const char* when) {
    SCOPED_TRACE(when);
    int hits = 0;
    for (float x = 400; x <= 1520; x += 40)
      for (float y = 200; y <= 880; y += 40) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        const std::vector<eng::Graphic*> all = eng::EventSystem::RaycastAll({x, y});
        eng::Graphic* top = eng::EventSystem::Raycast({x, y});
        EXPECT_EQ(top, all.empty() ? nullptr : all.front());
        hits += top != nullptr;
      }
    EXPECT_GT(hits, 100);  // the grid really crossed the elements
  };
  compare("laid out");
  // Changes made after the layout, before the next one, as game code makes them.
  ghost->raycastTarget = true;
  compare("a graphic that became a target");
  off->SetEnabled(true);
  hidden->gameObject().SetActive(true);
  compare("a graphic enabled and one shown");
  eng::Object::Destroy(&inner->gameObject());
  compare("a button destroyed");
  eng::Canvas::LayoutAll();
  compare("laid out again");
}

TEST_F(EventSystemTest, WorldSpaceCanvasTakesThePointerWhereItIsSeen) {
  eng::Canvas* world = eng::UIFactory::CreateCanvas("Panel", eng::RenderMode::WorldSpace);
  world->transform().SetLocalPosition({2, 1, 0});
  world->transform().SetLocalScale({0.01f, 0.01f, 1});
  world->GetComponent<eng::RectTransform>()->SetSizeDelta({200, 100});  // 2 x 1 world units
  eng::Button* b = eng::UIFactory::CreateButton(&world->transform(), "Buy", "buy");
  b->rectTransform()->Stretch();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  eng::Vector3 centre = camera->WorldToScreenPoint({2, 1, 0});
  ClickAt({centre.x, centre.y});
  EXPECT_EQ(clicks, 1);
  eng::Vector3 beside = camera->WorldToScreenPoint({3.2f, 1, 0});
  ClickAt({beside.x, beside.y});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SliderFollowsPressAndDragAndNotifiesOnlyChanges) {
  eng::Slider* s = eng::UIFactory::CreateSlider(&canvas->transform(), "Slider", 0, 1, 0.5f);
  s->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {400, 40});
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  Frames(1);
  eng::Rect r = s->rectTransform()->ScreenRect();
  eng::Input::SetPointer({r.x + r.width * 0.25f, r.Center().y});
  Frames(1);
  eng::Input::SetButton(eng::Input::kLeft, true);
  Frames(1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard.back(), 0.25f, 1e-3f);
  eng::Input::SetPointer({r.xMax() + 100, r.Center().y});  // dragged past the end
  Frames(1);
  eng::Input::SetPointer({r.xMax() + 200, r.Center().y});  // further: still 1, no news
  Frames(1);
  eng::Input::SetButton(eng::Input::kLeft, false);
  Frames(1);
  EXPECT_EQ(heard, (std::vector<float>{heard.front(), 1.f}));
  EXPECT_FLOAT_EQ(s->value(), 1);
}

TEST_F(EventSystemTest, ToggleClickFlipsAndGroupKeepsOneOn) {
  eng::GameObject* groupObject = eng::GameObject::Create("Group");
  auto* group = groupObject->AddComponent<eng::ToggleGroup>();
  std::vector<eng::Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    toggles.push_back(eng::UIFactory::CreateToggle(&canvas->transform(), "T" + std::to_string(i), "t", i == 0, group));
    toggles.back()->rectTransform()->Place({0, 1}, {100, -100.f - 80 * i}, {300, 56});
  }
  std::vector<std::string> heard;
  for (int i = 0; i < 3; ++i)
    toggles[i]->onValueChanged.AddListener(
        [&, i](bool on) { heard.push_back(std::to_string(i) + (on ? "on" : "off")); });
  ClickAt(CentreOf(*toggles[2]));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_EQ(heard, (std::vector<std::string>{"0off", "2on"}));
  ClickAt(CentreOf(*toggles[2]));  // the only one on cannot switch itself off
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_TRUE(toggles[2]->graphic->enabled());
  EXPECT_FALSE(toggles[0]->graphic->enabled());
}

}  // namespace
