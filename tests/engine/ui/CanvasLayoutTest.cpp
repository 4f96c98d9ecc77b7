// Canvas layout keeps the previous layout's results for what did not change: every edit an
// element's place depends on must still move it at the next layout.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/SortingLayer.h"
#include "engine/ui/UiTestFixture.h"

namespace {

// Builds a small tree with known screen positions on a 1920 by 1080 screen. Anchors, pivots and
// anchored positions count y upwards, while screen rectangles count it downwards from the top,
// which is why the panel's offset of -30 puts it 30 below the top edge.
class CanvasLayoutTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    panel = eng::UIFactory::CreateElement(&canvas->transform(), "Panel");
    panel->Place({0, 1}, {20, -30}, {400, 200});  // top-left corner at screen (20, 30)
    child = eng::UIFactory::CreateElement(&panel->transform(), "Child");
    child->Place({0.5f, 0.5f}, {10, 0}, {20, 20});  // centre at screen (230, 130)
    other = eng::UIFactory::CreateElement(&canvas->transform(), "Other");
    other->Place({1, 0}, {0, 0}, {200, 100});  // bottom-right corner of the screen
    // Laying out twice lets the second pass find nothing changed, so the edits that follow are
    // made against results that have already been kept and reused.
    eng::Canvas::LayoutAll();
    eng::Canvas::LayoutAll();
  }
  // The child's rectangle, and its transform at the screen point of its pivot.
  void ExpectChildAt(eng::Rect expected) {
    // Runs the layout itself, so callers only make their edit and then state the expected
    // rectangle.
    eng::Canvas::LayoutAll();
    eng::Rect r = child->ScreenRect();
    EXPECT_NEAR(r.x, expected.x, 1e-2f);
    EXPECT_NEAR(r.y, expected.y, 1e-2f);
    EXPECT_NEAR(r.width, expected.width, 1e-2f);
    EXPECT_NEAR(r.height, expected.height, 1e-2f);
    // The rectangle and the transform are separate results, and one could be updated without the
    // other. Projecting the pivot back to the screen ties them together; its y uses 1 - pivot.y
    // because the pivot counts from the bottom edge and the screen from the top. The depth must
    // equal the canvas's plane distance.
    eng::Vector3 s = camera->WorldToScreenPoint(child->transform().position());
    EXPECT_NEAR(s.x, expected.x + child->pivot.x * expected.width, 1e-2f);
    EXPECT_NEAR(s.y, expected.y + (1 - child->pivot.y) * expected.height, 1e-2f);
    EXPECT_NEAR(s.z, canvas->planeDistance, 1e-3f);
  }
  eng::RectTransform* panel = nullptr;
  eng::RectTransform* child = nullptr;
  eng::RectTransform* other = nullptr;
};

// What an edit may touch.
struct Parts {
  eng::RectTransform* panel;
  eng::RectTransform* child;
  eng::RectTransform* other;
  eng::Camera* camera;
  eng::Canvas* canvas;
};

TEST_F(CanvasLayoutTest, EveryEditAnElementDependsOnRelaysItOut) {
  struct Case {
    const char* what;
    std::function<void(const Parts&)> edit;
    eng::Rect childScreen;
  };
  // The starting place follows from the panel, which spans 20 to 420 across and 30 to 230 down:
  // its centre is (220, 130), the child's centre lies 10 to the right at (230, 130), and half of
  // its 20 by 20 size taken off gives (220, 120).
  const Case cases[] = {
      {"nothing changed", [](const Parts&) {}, {220, 120, 20, 20}},
      {"its anchored position",
       [](const Parts& t) {
         t.child->SetAnchoredPosition({30, 0});
       },
       {240, 120, 20, 20}},
      {"its size",
       [](const Parts& t) {
         t.child->SetSizeDelta({40, 10});
       },
       {210, 125, 40, 10}},
      {"its anchors",
       [](const Parts& t) {
         // Only the anchors move, to the panel's top-left corner (20, 30). The offset of 10 and
         // the centred pivot stay, so the centre becomes (30, 30).
         t.child->SetAnchors({0, 1}, {0, 1});
       },
       {20, 20, 20, 20}},
      {"its pivot",
       [](const Parts& t) {
         // The pivot point stays at (230, 130), but it is now the child's bottom-left corner, so
         // the rectangle reaches right and up from it, with its top at 110.
         t.child->SetPivot({0, 0});
       },
       {230, 110, 20, 20}},
      {"its parent's size",
       [](const Parts& t) {
         t.panel->SetSizeDelta({200, 100});
       },
       {120, 70, 20, 20}},
      {"its parent moved by code",
       [](const Parts& t) {
         // This moves the panel's top-left pivot from x = 20 to 120, and the child must follow by
         // the same 100. The place set by code survives the layout.
         t.panel->transform().SetPosition(t.camera->ScreenToWorldPoint({120, 30, t.canvas->planeDistance}));
       },
       {320, 120, 20, 20}},
      {"its parent scaled",
       [](const Parts& t) {
         // Scaling works about the panel's pivot, its top-left corner. The child's centre was
         // (210, 100) away from it and is now (105, 50) away, at (125, 80), with a size of 10 by
         // 10.
         t.panel->transform().SetLocalScale({0.5f, 0.5f, 1});
       },
       {120, 75, 10, 10}},
      {"another parent, its local position kept",
       [](const Parts& t) { t.child->transform().SetParent(&t.other->transform(), false); },
       {1820, 1020, 20, 20}},
      {"its parent resized while it was hidden",
       [](const Parts& t) {
         // The layout in the middle uses up the panel's change while the child is out of the tree.
         // On its return the child must still be measured against the new panel size, though
         // nothing changes on the panel any more.
         t.child->gameObject().SetActive(false);
         eng::Canvas::LayoutAll();
         t.panel->SetSizeDelta({200, 100});
         eng::Canvas::LayoutAll();
         t.child->gameObject().SetActive(true);
       },
       {120, 70, 20, 20}},
      {"the camera moved",
       [](const Parts& t) {
         // The canvas follows its camera, so the rectangle on the screen stays as it was while the
         // world positions behind it must change. The projection in ExpectChildAt is what would
         // notice a transform left at the old camera's place.
         t.camera->transform().SetLocalPosition({4, -2, -10});
         t.camera->orthographicSize = 3;
       },
       {220, 120, 20, 20}},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // gtest has already run SetUp for the first case and will run TearDown after the last one, so
    // the loop does both by hand only in between.
    if (!first) {  // a fresh tree, laid out twice, for each edit
      TearDown();
      SetUp();
    }
    first = false;
    // The members are handed over afresh because SetUp has just replaced them. A table entry that
    // captured them would still point into the first tree, so the edits take Parts as an argument.
    c.edit({panel, child, other, camera, canvas});
    ExpectChildAt(c.childScreen);
  }
}

// A canvas that saw no UI change compares only its own and its camera's values; whatever
// moves the canvas or an object above it must still place it anew.
TEST_F(CanvasLayoutTest, EveryChangeAboveTheCanvasPlacesItAnew) {
  struct Case {
    const char* what;
    std::function<void(eng::Transform& holder, const Parts&)> edit;
  };
  // These edits share one expected rectangle: a canvas drawn through a camera is placed by that
  // camera, so whatever happens to its parents must not show on the screen.
  const Case cases[] = {
      {"nothing changed", [](eng::Transform&, const Parts&) {}},
      {"the object above moved",
       [](eng::Transform& h, const Parts&) {
         h.SetLocalPosition({1.5f, -0.5f, 2});
       }},
      {"the object above turned", [](eng::Transform& h, const Parts&) { h.SetLocalRotationZ(30); }},
      {"the object above under another, moved one",
       [](eng::Transform& h, const Parts&) {
         eng::GameObject* far = eng::GameObject::Create("Far");
         far->transform().SetLocalPosition({-3, 1, 0});
         // Passing false keeps the holder's local values, so hanging it under an object that
         // stands elsewhere moves it in the world without any write to its own position.
         h.SetParent(&far->transform(), false);
       }},
      {"the object above moved, then back",
       [](eng::Transform& h, const Parts&) {
         h.SetLocalPosition({2, 0, 0});
         // This layout makes the kept values those of the moved place. Going back to zero must
         // then count as a new change, even though the position equals one that was laid out
         // before.
         eng::Canvas::LayoutAll();
         h.SetLocalPosition({0, 0, 0});
       }},
      {"the canvas's plane distance", [](eng::Transform&, const Parts& t) { t.canvas->planeDistance = 6; }},
      {"the camera moved",
       [](eng::Transform&, const Parts& t) {
         t.camera->transform().SetLocalPosition({1, 1, -12});
       }},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    canvas->transform().SetParent(&holder->transform(), false);
    // Settles the canvas under its new parent first, so that the edit below is the only difference
    // the next layout can find.
    eng::Canvas::LayoutAll();
    eng::Canvas::LayoutAll();
    c.edit(holder->transform(), {panel, child, other, camera, canvas});
    ExpectChildAt({220, 120, 20, 20});
    ExpectChildAt({220, 120, 20, 20});  // and again, with nothing changed since
  }
}

TEST_F(CanvasLayoutTest, AWorldCanvasRelaysOutWhenItsOwnRectangleChanges) {
  eng::Canvas* world = eng::UIFactory::CreateCanvas("Sign", eng::RenderMode::WorldSpace);
  world->transform().SetLocalScale({0.01f, 0.01f, 1});
  auto* own = world->gameObject().GetComponent<eng::RectTransform>();
  ASSERT_NE(own, nullptr);
  // At a scale of 0.01 the 200 by 100 rectangle covers 2 by 1 world units about its centre, so its
  // top-right corner is at (1, 0.5).
  own->SetSizeDelta({200, 100});
  eng::RectTransform* corner = eng::UIFactory::CreateElement(&world->transform(), "Corner");
  corner->Place({1, 1}, {0, 0}, {10, 10});
  eng::Canvas::LayoutAll();
  EXPECT_NEAR(corner->transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(corner->transform().position().y, 0.5f, 1e-4f);
  own->SetSizeDelta({400, 100});
  eng::Canvas::LayoutAll();
  EXPECT_NEAR(corner->transform().position().x, 2, 1e-4f);
  // With the pivot at the bottom-left corner the whole 4 by 1 units lie to the right of and above
  // the canvas's position, which moves the corner from (2, 0.5) to (4, 1).
  own->SetPivot({0, 0});
  eng::Canvas::LayoutAll();
  EXPECT_NEAR(corner->transform().position().x, 4, 1e-4f);
  EXPECT_NEAR(corner->transform().position().y, 1, 1e-4f);
}

TEST_F(CanvasLayoutTest, ChangesBesideTheRectValuesAreSeenToo) {
  struct Case {
    const char* what;
    std::function<void(const Parts&)> check;
  };
  // The checks differ too much for one expected rectangle, so the entries do their own layouts and
  // comparisons. An ASSERT inside one leaves only that lambda, and the loop goes on with the next
  // case.
  const Case cases[] = {
      {"an element created after the layout",
       [](const Parts& t) {
         eng::RectTransform* late = eng::UIFactory::CreateElement(&t.panel->transform(), "Late");
         late->Place({1, 0}, {0, 0}, {50, 40});
         eng::Canvas::LayoutAll();
         eng::Rect r = late->ScreenRect();
         // The panel's bottom-right corner is at (420, 230) on the screen, and the new element's
         // own bottom-right corner sits on it, so its size is taken off both coordinates.
         EXPECT_NEAR(r.x, 420 - 50, 1e-2f);
         EXPECT_NEAR(r.y, 230 - 40, 1e-2f);
       }},
      {"a grouping object without a rect moved by code",
       [](const Parts& t) {
         eng::GameObject* group = eng::GameObject::Create("Group", &t.panel->transform());
         t.child->transform().SetParent(&group->transform(), false);
         eng::Canvas::LayoutAll();
         // Kept as a copy taken after a layout, so it holds the place the layout chose and can be
         // compared after code has moved the group away.
         const eng::Vector3 filled = group->transform().localPosition;
         group->transform().SetLocalPosition(filled + eng::Vector3{3, 0, 0});
         eng::Canvas::LayoutAll();
         EXPECT_EQ(group->transform().localPosition, filled);  // it fills its parent again
         EXPECT_NEAR(t.child->ScreenRect().x, 220, 1e-2f);
         EXPECT_NEAR(t.camera->WorldToScreenPoint(t.child->transform().position()).x, 230, 1e-2f);
       }},
      {"a slider's value",
       [](const Parts& t) {
         eng::Slider* s =
             eng::UIFactory::CreateSlider(&t.canvas->transform(), "S", {{0.5f, 0.5f}, {0, 0}, {300, 20}}, 0, 1, 1);
         eng::Canvas::LayoutAll();
         // The slider starts at the top of its range, so this is the full width of the fill, and
         // the value 0.5 must halve it to within a pixel.
         const float full = s->fillRect->ScreenRect().width;
         s->SetValue(0.5f);
         eng::Canvas::LayoutAll();
         EXPECT_NEAR(s->fillRect->ScreenRect().width, full / 2, 1);
       }},
      {"a widget's hover tint",
       [](const Parts& t) {
         eng::Button* b = eng::UIFactory::CreateButton(&t.canvas->transform(), "B", "b");
         b->rectTransform()->Place({0, 0}, {600, 600}, {200, 80});
         eng::Canvas::LayoutAll();
         eng::Canvas::LayoutAll();
         eng::Graphic* face = b->targetGraphic.Get();
         ASSERT_NE(face, nullptr);
         EXPECT_EQ(face->stateTint, b->colors.normal);
         // The pointer is aimed with the button's laid-out rectangle, so this has to come after
         // the layouts above.
         eng::Input::SetPointer(b->rectTransform()->ScreenRect().Center());
         eng::World::RunFrame(1.f / 60);  // the pointer arrives: the button hears of it
         eng::Canvas::LayoutAll();        // the next layout (a drawn frame) shows it
         EXPECT_EQ(face->stateTint, b->colors.highlighted);
       }},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    c.check({panel, child, other, camera, canvas});
  }
}

TEST_F(CanvasLayoutTest, TheRootCanvasesFollowEveryChangeAtOnce) {
  eng::Canvas* second = eng::UIFactory::CreateCanvas("Second");
  eng::GameObject* plain = eng::GameObject::Create("Plain");
  eng::Canvas* bare = plain->AddComponent<eng::Canvas>();  // a canvas without a RectTransform
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<eng::Canvas*> roots;
  };
  // The steps build on one another, so the order of the rows matters: "plain" is still below
  // "second" when that one is disabled, enabled and destroyed. Destroying takes a Canvas, which is
  // a component, so the object beneath it lives on and its own canvas becomes a root.
  const Step steps[] = {
      {"as made", [] {}, {canvas, second, bare}},
      {"one moved below an element", [&] { second->transform().SetParent(&panel->transform()); }, {canvas, bare}},
      {"moved out again", [&] { second->transform().SetParent(nullptr); }, {canvas, second, bare}},
      {"one without a rect moved below another canvas",
       [&] { plain->transform().SetParent(&second->transform()); },
       {canvas, second}},
      {"that canvas disabled (a disabled canvas still holds its tree)", [&] { second->SetEnabled(false); }, {canvas}},
      {"enabled again", [&] { second->SetEnabled(true); }, {canvas, second}},
      {"destroyed: the one below it is a root at once", [&] { eng::Object::Destroy(second); }, {canvas, bare}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // Asked straight after the change, with no layout or frame in between, and compared as a list,
    // so the order of the roots counts as well.
    EXPECT_EQ(eng::Canvas::RootCanvases(), step.roots);
  }
}

// The draw order is kept between calls: every key it sorts by must still reorder it, without a
// UI change counted in between.
TEST_F(CanvasLayoutTest, TheDrawOrderFollowsEveryKeyAtOnce) {
  // The layers are shared by the whole program, not owned by the fixture, so the list is copied
  // here and put back at the end.
  const std::vector<std::string> layers = eng::SortingLayer::layers();
  eng::SortingLayer::SetLayers({"Default", "Back", "Front"});
  eng::Canvas* overlay = eng::UIFactory::CreateCanvas("Overlay", eng::RenderMode::ScreenSpaceOverlay);
  eng::Canvas* near = eng::UIFactory::CreateCanvas("Near", eng::RenderMode::WorldSpace);
  eng::Canvas* far = eng::UIFactory::CreateCanvas("Far", eng::RenderMode::WorldSpace);
  eng::Canvas* late = eng::UIFactory::CreateCanvas("Late", eng::RenderMode::ScreenSpaceCamera);
  near->transform().SetPosition({0, 0, 1});
  far->transform().SetPosition({0, 0, 5});
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<eng::Canvas*> order;
  };
  // The steps add up, so later rows depend on earlier ones. With "late" on Front, its layer
  // outweighs the sorting order 3 that "canvas" still has; once Front is listed before Back, the
  // two swap. When "near" becomes a camera canvas with order 0, it leaves the world canvases and
  // lands before "canvas", not after it.
  const Step steps[] = {
      {"as made: world canvases far first, then camera, then overlay", [] {}, {far, near, canvas, late, overlay}},
      {"asked again", [] {}, {far, near, canvas, late, overlay}},
      {"the near one moved behind the far one",
       [&] {
         near->transform().SetPosition({0, 0, 9});
       },
       {near, far, canvas, late, overlay}},
      {"a higher order", [&] { canvas->sortingOrder = 3; }, {near, far, late, canvas, overlay}},
      {"a later layer", [&] { late->sortingLayerName = "Front"; }, {near, far, canvas, late, overlay}},
      {"the other on an earlier layer", [&] { canvas->sortingLayerName = "Back"; }, {near, far, canvas, late, overlay}},
      {"the layers' order turned round",
       [] {
         eng::SortingLayer::SetLayers({"Default", "Front", "Back"});
       },
       {near, far, late, canvas, overlay}},
      {"a layer that does not exist sorts as the default one",
       [&] { canvas->sortingLayerName = "Nowhere"; },
       {near, far, canvas, late, overlay}},
      {"a camera canvas turned overlay",
       [&] { late->renderMode = eng::RenderMode::ScreenSpaceOverlay; },
       {near, far, canvas, overlay, late}},
      {"a world canvas turned camera",
       [&] { near->renderMode = eng::RenderMode::ScreenSpaceCamera; },
       {far, near, canvas, overlay, late}},
      {"one disabled", [&] { near->SetEnabled(false); }, {far, canvas, overlay, late}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // Nothing between the edit and this call tells the canvases to sort again, so an order kept
    // from the previous step would show up here as a mismatch.
    EXPECT_EQ(eng::Canvas::RootCanvasesInDrawOrder(), step.order);
  }
  // The checks in the loop are EXPECTs, which do not leave the test, so a failed step still gets
  // here and later tests find their usual layers.
  eng::SortingLayer::SetLayers(layers);
}

// After a layout the pointer's target comes from the rectangles that layout kept (and the box
// round them); at every point, near the edges too, it is the first of a fresh search.
TEST_F(CanvasLayoutTest, TheKeptTargetsHitWhatAFreshSearchHits) {
  eng::Canvas* world = eng::UIFactory::CreateCanvas("World", eng::RenderMode::WorldSpace);
  world->transform().SetLocalScale({0.01f, 0.01f, 1});
  world->GetComponent<eng::RectTransform>()->SetSizeDelta({200, 100});
  struct Box {
    eng::Canvas* on;
    eng::Vector2 at, size;
  };
  // Positions are offsets from the canvas's centre with y upwards: {-300, 100} with a size of 120
  // by 80 covers 600 to 720 across and 400 to 480 down the screen. The world canvas uses the same
  // units at a scale of 0.01, so its targets reach the screen through the camera.
  const Box boxes[] = {{canvas, {-300, 100}, {120, 80}},  {canvas, {250, -200}, {60, 200}},
                       {canvas, {400, 300}, {0, 50}},      // no width: never hit
                       {canvas, {-500, -300}, {40, -30}},  // upside down
                       {world, {-50, 0}, {60, 40}},       {world, {40, 20}, {50, 50}}};
  for (const Box& b : boxes) {
    eng::Image* image = eng::UIFactory::CreateImage(&b.on->transform(), "Box", eng::Color::White());
    image->rectTransform()->Place({0.5f, 0.5f}, b.at, b.size);
    image->raycastTarget = true;
  }
  eng::Canvas::LayoutAll();
  int hits = 0;
  // The step of 12.5 is exact in a float, so no error builds up over the grid. Some points fall
  // right on an edge: 48 steps reach x = 600 and 32 reach y = 400, the first box's top-left
  // corner.
  for (float x = 0; x <= 1920; x += 12.5f)
    for (float y = 0; y <= 1080; y += 12.5f) {
      const std::vector<eng::Graphic*> all = eng::EventSystem::RaycastAll({x, y});
      const eng::Graphic* first = all.empty() ? nullptr : all.front();
      // The single search must agree with the head of the full list, and also give null exactly
      // where that list is empty.
      EXPECT_EQ(eng::EventSystem::Raycast({x, y}), first) << x << ", " << y;
      hits += first != nullptr;
    }
  // If nothing were ever hit, the comparisons above would pass by matching null with null. The
  // first two boxes alone cover well over 100 grid points.
  EXPECT_GT(hits, 100);
}

}  // namespace
