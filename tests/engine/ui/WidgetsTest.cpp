// Widget values and layout: fill amounts stay in range, sliders and toggles report only
// real changes, rect transforms place elements on the 1920 x 1080 reference layout.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UiTestFixture.h"

namespace {

// These tests drive images, sliders, toggles, events, buttons and rect transforms on the screen
// canvas that the fixture sets up afresh for each test. Placements are given with y pointing up
// from an anchor, while the expected rectangles are in screen pixels with y pointing down, so an
// offset of -30 from the top edge reads back as y 30. Where a test reads a screen rectangle, it
// runs Canvas::LayoutAll after the last placement and before the read. Clicks go through the
// fixture's pointer input and frames, not through direct calls to the button.
class WidgetsTest : public uitest::UiFixture {};

// Compares within a thousandth of a pixel, since layout results come from float arithmetic and
// need not be bit-exact.
void ExpectSameRect(const eng::Rect& a, const eng::Rect& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.width, b.width, 1e-3f);
  EXPECT_NEAR(a.height, b.height, 1e-3f);
}

TEST_F(WidgetsTest, FillAmountIsClampedToZeroToOne) {
  eng::Image* img = eng::UIFactory::CreateImage(&canvas->transform(), "Fill", eng::Color::White());
  struct Case {
    float in, out;
  };
  // NaN compares false with both bounds, so a plain min/max clamp could let it through; the table
  // requires it to end as empty, and infinity as full.
  const Case cases[] = {{-1, 0},
                        {0, 0},
                        {0.3f, 0.3f},
                        {1, 1},
                        {2.5f, 1},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    img->SetFillAmount(c.in);
    EXPECT_FLOAT_EQ(img->fillAmount(), c.out);
  }
  // Draining as the cooldown cover does never goes below empty.
  img->SetFillAmount(0.01f);
  // 0.01 - 0.5 is -0.49, which has to be stored as 0.
  img->SetFillAmount(img->fillAmount() - 0.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0);
}

TEST_F(WidgetsTest, FilledImageDrawsOnlyItsShare) {
  eng::Image* img = eng::UIFactory::CreateImage(&canvas->transform(), "Bar", eng::Color::White());
  // Anchored at the bottom-left corner, the 400 x 100 image covers x 0 to 400 and y 980 to 1080 on
  // screen, which is the base for the bounds below.
  img->rectTransform()->Place({0, 0}, {0, 0}, {400, 100});
  img->type = eng::Image::Type::Filled;
  eng::Canvas::LayoutAll();
  struct Case {
    eng::Image::FillMethod method;
    eng::Image::Origin origin;
    float fill;
    float minX, maxX, minY, maxY;  // screen bounds of what is drawn
  };
  // A quarter from the right keeps the last 100 of 400 pixels, so x runs from 300 to 400. Radial
  // fills sweep clockwise from their origin: half from the top is the right half, and a quarter
  // from the bottom is the lower-left quarter.
  const Case cases[] = {
      {eng::Image::FillMethod::Horizontal, eng::Image::Origin::Left, 0.25f, 0, 100, 980, 1080},
      {eng::Image::FillMethod::Horizontal, eng::Image::Origin::Right, 0.25f, 300, 400, 980, 1080},
      {eng::Image::FillMethod::Vertical, eng::Image::Origin::Bottom, 0.5f, 0, 400, 1030, 1080},
      {eng::Image::FillMethod::Vertical, eng::Image::Origin::Top, 0.5f, 0, 400, 980, 1030},
      {eng::Image::FillMethod::Radial360, eng::Image::Origin::Top, 0.5f, 200, 400, 980, 1080},
      {eng::Image::FillMethod::Radial360, eng::Image::Origin::Bottom, 0.25f, 0, 200, 1030, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin));
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->SetFillAmount(c.fill);
    // A fresh list for each case, so vertices of an earlier fill cannot widen the bounds measured
    // here.
    eng::DrawList list;
    img->Emit(*canvas, list);
    // With no vertices the bounds would keep their 1e9 starting values and the checks below would
    // say nothing useful.
    ASSERT_FALSE(list.vertices.empty());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : list.vertices) {
      minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
      minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    EXPECT_NEAR(minX, c.minX, 0.01f);
    EXPECT_NEAR(maxX, c.maxX, 0.01f);
    EXPECT_NEAR(minY, c.minY, 0.01f);
    EXPECT_NEAR(maxY, c.maxY, 0.01f);
  }
  // An empty fill must add no draw command at all, not a zero-sized one.
  img->SetFillAmount(0);
  eng::DrawList empty;
  img->Emit(*canvas, empty);
  EXPECT_TRUE(empty.commands.empty());
}

TEST_F(WidgetsTest, SliderValueIsCleanedAndListenersHearOnlyChanges) {
  eng::Slider* s = eng::UIFactory::CreateSlider(&canvas->transform(), "S", 0, 10, 5);
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  s->SetValue(5);   // same value
  s->SetValue(12);  // clamped to 10
  s->SetValue(30);  // clamped to 10 again: no change
  // The value still moves to 3 here, unheard. The 3.4 below is silent only because it rounds to
  // this stored 3.
  s->SetValueWithoutNotify(3);
  s->wholeNumbers = true;
  s->SetValue(3.4f);  // rounds to 3: no change
  s->SetValue(3.6f);
  // Starting from 5, the calls that change the value are 12, stored as 10, and 3.6, stored as 4.
  // The final 4 on the range 0 to 10 gives the normalized 0.4.
  EXPECT_EQ(heard, (std::vector<float>{10, 4}));
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.4f);
  // The fill follows the value.
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0.4f);
}

TEST_F(WidgetsTest, ToggleNotifiesOnChangeOnly) {
  eng::Toggle* t = eng::UIFactory::CreateToggle(&canvas->transform(), "T", "t", false);
  int calls = 0;
  t->onValueChanged.AddListener([&](bool) { ++calls; });
  // The toggle starts off, so this call changes nothing; of the next two only the first is a
  // change.
  t->SetIsOn(false);
  t->SetIsOn(true);
  t->SetIsOn(true);
  t->SetIsOnWithoutNotify(false);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t->isOn());
  // The silent setter skips the listeners but must still hide the graphic.
  EXPECT_FALSE(t->graphic->enabled());
}

TEST_F(WidgetsTest, UiEventListenersCanBeRemovedAndMayEditTheListWhileCalled) {
  eng::UIEvent<int> ev;
  std::vector<int> heard;
  int first = ev.AddListener([&](int v) { heard.push_back(v); });
  ev.AddListener([&](int v) {
    heard.push_back(v * 10);
    // Runs inside Invoke, after the first listener has already been called. The first call
    // therefore records 1 and 10, and the second only 20; on that second call the id is already
    // gone and removing it again must do no harm.
    ev.RemoveListener(first);
  });
  ev.Invoke(1);
  ev.Invoke(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 10, 20}));
  ev.RemoveAllListeners();
  EXPECT_EQ(ev.listenerCount(), 0u);
}

TEST_F(WidgetsTest, RectTransformsLayOutOnTheReferenceScreen) {
  eng::RectTransform* a = eng::UIFactory::CreateElement(&canvas->transform(), "A");
  eng::RectTransform* child = eng::UIFactory::CreateElement(&a->transform(), "Child");
  struct Case {
    const char* what;
    void (*setA)(eng::RectTransform&);
    void (*setChild)(eng::RectTransform&);
    eng::Rect childScreen;
  };
  // In the second case the box ends 30 from the right and 20 from the bottom, so Stretch takes
  // bottom as its second margin and right as its third; the child lands at x 1835, y 995. In the
  // third the box centre is (1820, 1030), the child's centre moves to x 1830, and half its size
  // brings its corner to (1820, 1020).
  const Case cases[] = {
      {"top-left placement",
       [](eng::RectTransform& r) {
         r.Place({0, 1}, {20, -30}, {400, 200});
       },
       [](eng::RectTransform& r) { r.Stretch(); },
       {20, 30, 400, 200}},
      {"stretch with margins",
       [](eng::RectTransform& r) { r.Stretch(10, 20, 30, 40); },
       [](eng::RectTransform& r) {
         r.Place({1, 0}, {-5, 5}, {50, 60});
       },
       {1920 - 30 - 5 - 50, 1080 - 20 - 5 - 60, 50, 60}},
      {"centred child in a bottom-right box",
       [](eng::RectTransform& r) {
         r.Place({1, 0}, {0, 0}, {200, 100});
       },
       [](eng::RectTransform& r) {
         r.Place({0.5f, 0.5f}, {10, 0}, {20, 20});
       },
       {1920 - 100 + 10 - 10, 1080 - 50 - 10, 20, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same two elements serve all the cases, so each setter has to replace the whole placement
    // left by the case before.
    c.setA(*a);
    c.setChild(*child);
    eng::Canvas::LayoutAll();
    eng::Rect r = child->ScreenRect();
    EXPECT_NEAR(r.x, c.childScreen.x, 1e-3f);
    EXPECT_NEAR(r.y, c.childScreen.y, 1e-3f);
    EXPECT_NEAR(r.width, c.childScreen.width, 1e-3f);
    EXPECT_NEAR(r.height, c.childScreen.height, 1e-3f);
  }
}

TEST_F(WidgetsTest, UiPointsConvertToTheScreenThroughTheCanvasCamera) {
  // A camera canvas places its elements on the camera's plane, so the camera's own
  // world-to-screen conversion of an element's position gives its screen point.
  camera->transform().SetLocalPosition({3, -1, -10});
  eng::RectTransform* counter = eng::UIFactory::CreateElement(&canvas->transform(), "SunCounter");
  counter->Place({0, 1}, {100, -60}, {120, 80});  // pivot at its top-left corner
  eng::Canvas::LayoutAll();
  // With the pivot on the top-left corner, the element's position is that corner, so the offset
  // {100, -60} must come back as screen point (100, 60) even though the camera has been moved off
  // the origin.
  eng::Vector2 p = eng::RectTransformUtility::WorldToScreenPoint(camera, counter->transform().position());
  EXPECT_NEAR(p.x, 100, 1e-2f);
  EXPECT_NEAR(p.y, 60, 1e-2f);
  EXPECT_NEAR(counter->transform().position().z, camera->transform().position().z + canvas->planeDistance, 1e-4f);
  // Without a camera the point's own x and y are its screen point.
  eng::Vector2 raw = eng::RectTransformUtility::WorldToScreenPoint(nullptr, {7, 8, 9});
  EXPECT_EQ(raw, (eng::Vector2{7, 8}));
  // Code that moves an element's transform moves the element.
  counter->transform().SetPosition(camera->ScreenToWorldPoint({300, 200, canvas->planeDistance}));
  // This layout must take up the moved position instead of restoring the placed one. The
  // rectangle's x and y can be compared directly with the target because the pivot is its top-left
  // corner.
  eng::Canvas::LayoutAll();
  EXPECT_NEAR(counter->ScreenRect().x, 300, 1e-2f);
  EXPECT_NEAR(counter->ScreenRect().y, 200, 1e-2f);
}

TEST_F(WidgetsTest, PlacedWidgetsSitWhereTheySayAndTakeTheirLookFromTheStyle) {
  eng::UIStyle style;
  auto face = eng::Shapes::RoundedRect("face", 64, 64, 20, eng::Color::White());
  // The style receives only a raw pointer, so the local must keep the sprite alive while the
  // button is drawn and checked below.
  style.buttonSprite = face.get();
  style.buttonBorder = 30;
  style.buttonTextShadow = {0, 0, 0, 0.5f};
  int clicks = 0;
  eng::Button* b = eng::UIFactory::CreateButton(&canvas->transform(), "Go", {{0, 1}, {100, -50}, {200, 80}}, "go",
                                                style, [&] { ++clicks; });
  // A picture laid over the button, as a card's art lies over the card, lets presses through.
  eng::Image* art =
      eng::UIFactory::CreateImage(&canvas->transform(), "Art", {{0, 1}, {100, -50}, {200, 80}}, eng::Color::White());
  eng::Canvas::LayoutAll();
  eng::Rect r = b->rectTransform()->ScreenRect();
  EXPECT_NEAR(r.x, 100, 1e-3f);
  EXPECT_NEAR(r.y, 50, 1e-3f) << "50 below the top edge";
  EXPECT_NEAR(r.width, 200, 1e-3f);
  EXPECT_NEAR(r.height, 80, 1e-3f);
  ExpectSameRect(art->rectTransform()->ScreenRect(), r);
  // The art covers exactly the button's rectangle, so this press at (200, 90) reaches the button
  // only by passing through it.
  ClickAt(r.Center());
  EXPECT_EQ(clicks, 1);

  auto* image = b->GetComponent<eng::Image>();
  EXPECT_EQ(image->sprite, face.get());
  EXPECT_EQ(image->sliceLeft, 30);
  eng::Transform* label = b->transform().Find("Text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->gameObject().GetComponent<eng::Text>()->shadowColor, style.buttonTextShadow);

  // A full-height track with the fill inset inside it and a handle larger than the slider.
  style.trackHeight = 1;
  // The inset applies on each side: 300 - 2 * 4 = 292 wide and 20 - 2 * 4 = 12 high. The handle is
  // 1.5 times the slider's height, 30.
  style.fillInset = 4;
  style.handleSize = 1.5f;
  // The value sits at the maximum of the range 0 to 1, so the fill spans its full width and the
  // inset alone accounts for the difference.
  eng::Slider* s =
      eng::UIFactory::CreateSlider(&canvas->transform(), "S", {{0.5f, 0.5f}, {0, 0}, {300, 20}}, 0, 1, 1, style);
  eng::Canvas::LayoutAll();
  eng::Rect whole = s->rectTransform()->ScreenRect();
  eng::Rect track = s->transform().Find("Background")->gameObject().GetComponent<eng::RectTransform>()->ScreenRect();
  ExpectSameRect(track, whole);
  eng::Rect fill = s->fillRect->ScreenRect();
  EXPECT_NEAR(fill.width, 292, 1e-3f);
  EXPECT_NEAR(fill.height, 12, 1e-3f);
  EXPECT_NEAR(s->handleRect->ScreenRect().height, 30, 1e-3f);
}

TEST_F(WidgetsTest, LayoutAndRoutingNeedNoWindow) {
  // Nothing here opens a window or a renderer: the pointer stage alone drives the button.
  eng::Button* b = eng::UIFactory::CreateButton(&canvas->transform(), "Go", "go");
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // The centre of the 1920 x 1080 screen; a button created without a placement has to cover it.
  ClickAt({960, 540});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
