#include "engine/app/PresentationCommands.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/app/Presenters.h"
#include "engine/app/WindowedPresenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugViews.h"
#include "engine/render/Presentation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

constexpr int kW = static_cast<int>(Camera::kLogicalWidth);
constexpr int kH = static_cast<int>(Camera::kLogicalHeight);

std::string Arity(const std::vector<std::string>& a, size_t n, const char* usage) {
  return a.size() == n ? std::string() : std::string("expected: ") + usage;
}

// The active UI elements, objects with a RectTransform at or below a canvas, in creation
// order. Which objects those are changes only with a UI change (a canvas or element created,
// destroyed, enabled, disabled, activated, deactivated or moved, each counted), so the trees
// are walked again only then; whether an element is alive, active and so named is read at
// every search. An element whose RectTransform is disabled tells of no such change.
const std::vector<Ref<GameObject>>& UiElements() {
  static uint64_t changes = 0;
  static std::vector<Ref<GameObject>> elements;
  if (changes == RectTransform::layoutChanges()) return elements;
  changes = RectTransform::layoutChanges();
  std::vector<GameObject*> found;
  auto visit = [&](auto& self, const Transform& t) -> void {
    GameObject& g = t.gameObject();
    if (!g.activeInHierarchy() || g.IsDestroyed()) return;
    if (g.GetComponent<RectTransform>()) found.push_back(&g);
    for (const Transform* child : t.children()) self(self, *child);
  };
  World::VisitAll<Canvas>([&](Canvas& canvas) {
    if (!canvas.gameObject().activeInHierarchy()) return;  // nothing below it is active
    // A canvas below another is walked with the outer one's tree.
    for (const Transform* p = canvas.transform().parent(); p; p = p->parent())
      if (p->gameObject().GetComponent<Canvas>()) return;
    visit(visit, canvas.transform());
  });
  std::sort(found.begin(), found.end(),
            [](const GameObject* a, const GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  elements.assign(found.begin(), found.end());
  return elements;
}

// The first created of the active UI elements of that name.
GameObject* FindUiElement(const std::string& name) {
  for (const Ref<GameObject>& ref : UiElements())
    if (GameObject* g = ref.Get(); g && g->name == name && g->activeInHierarchy() && !g->IsDestroyed()) return g;
  return nullptr;
}

// The named active UI element (under a canvas), else the named active scene object.
GameObject* FindTarget(const std::string& name, bool& isUi) {
  if (GameObject* ui = FindUiElement(name)) {
    isUi = true;
    return ui;
  }
  isUi = false;
  return World::FindObject([&](GameObject& g) { return g.name == name && g.activeInHierarchy(); });
}

std::string PointAt(const std::string& name, Vector2& screen) {
  Canvas::LayoutAll();
  bool isUi = false;
  GameObject* g = FindTarget(name, isUi);
  if (!g) {
    if (auto e = Driver::SceneNotLoadedYet(); !e.empty()) return e;
    return "no active UI element or scene object named '" + name + "'";
  }
  if (isUi) {
    auto* rt = g->GetComponent<RectTransform>();
    Rect r = rt->ScreenRect();
    if (r.width <= 0 && r.height <= 0) {
      Canvas* c = rt->canvas();
      r = {c->CanvasToScreen(c->WorldToCanvas(g->transform().position())).x,
           c->CanvasToScreen(c->WorldToCanvas(g->transform().position())).y, 0, 0};
    }
    screen = r.Center();
  } else {
    Camera* cam = Camera::main();
    if (!cam) return "no camera in the scene to find '" + name + "' on the screen";
    Vector3 world = g->transform().position();
    if (auto* box = g->GetComponent<BoxCollider2D>(); box && box->enabled()) {
      Vector2 c = box->WorldBounds().Center();
      world = {c.x, c.y, world.z};
    } else if (auto* sr = g->GetComponent<SpriteRenderer>(); sr && sr->sprite) {
      Vector2 c = sr->bounds().Center();
      world = {c.x, c.y, world.z};
    }
    screen = Vector2(cam->WorldToScreenPoint(world));
  }
  if (screen.x < 0 || screen.y < 0 || screen.x > Camera::kLogicalWidth || screen.y > Camera::kLogicalHeight)
    return "'" + name + "' is off the screen";
  return {};
}

// The screen rectangle (x/y top-left) around everything drawn in the world for an object and
// its children: sprites and posed skeletons. False when nothing of it is drawn.
bool DrawnScreenRect(const GameObject& g, Rect& out) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
  auto add = [&](Vector2 world) {
    Vector3 p = cam->WorldToScreenPoint({world.x, world.y, 0});
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  };
  for (SpriteRenderer* r : g.GetComponentsInChildren<SpriteRenderer>()) {
    if (!r->enabled() || !r->sprite) continue;
    Rect b = r->bounds();
    add({b.x, b.y});
    add({b.xMax(), b.yMax()});
  }
  std::vector<SkeletonShape> shapes;
  for (SkeletonAnimation* sk : g.GetComponentsInChildren<SkeletonAnimation>())
    if (sk->enabled()) sk->CollectShapes(shapes);
  for (const SkeletonShape& shape : shapes)
    for (Vector2 p : shape.triangles) add(p);
  if (!(x1 > x0 && y1 > y0)) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

std::string Step() {
  if (!Application::StepFrame(1.f / 60.f)) return "the game has quit";
  return {};
}

}  // namespace

void PresentationCommands::Register() {
  Driver::RegisterCommand("screenshot", "screenshot FILE [X Y W H]", [](const std::vector<std::string>& a) {
    const char* usage = "screenshot FILE [X Y W H]";
    if (a.size() != 1 && a.size() != 5) return std::string("expected: ") + usage;
    Rect part;
    if (a.size() == 5 && !(Driver::ParseFloat(a[1], part.x) && Driver::ParseFloat(a[2], part.y) &&
                           Driver::ParseFloat(a[3], part.width) && Driver::ParseFloat(a[4], part.height)))
      return std::string("screenshot wants four numbers after the file: X Y W H in screen pixels");
    const Rect* cut = a.size() == 5 ? &part : nullptr;
    std::string error;
    Presenter* p = Application::presenter();
    bool ok = p ? p->SaveScreenshot(a[0], error, cut) : Presentation::SaveScenePng(a[0], error, cut);
    return ok ? std::string() : "screenshot failed: " + error;
  });
  Driver::RegisterCommand("portrait", "portrait FILE NAME [MARGIN [ZOOM]]", [](const std::vector<std::string>& a) {
    if (a.size() < 2 || a.size() > 4) return std::string("expected: portrait FILE NAME [MARGIN [ZOOM]]");
    float margin = 24, zoom = 1;
    if (a.size() >= 3 && (!Driver::ParseFloat(a[2], margin) || margin < 0 || margin > 500))
      return std::string("portrait wants a margin of 0 to 500 screen pixels");
    if (a.size() == 4 && (!Driver::ParseFloat(a[3], zoom) || zoom < 1 || zoom > 4))
      return std::string("portrait wants a zoom of 1 to 4");
    // The first object of that name drawn in the world (a card of the same name in the card
    // bar is not the hero).
    GameObject* target = nullptr;
    bool any = false;
    Rect r;
    for (GameObject* g : World::Objects()) {
      if (g->name != a[1] || !g->activeInHierarchy() || g->IsDestroyed()) continue;
      any = true;
      if (DrawnScreenRect(*g, r)) {
        target = g;
        break;
      }
    }
    if (!any) return "no active scene object named '" + a[1] + "'";
    if (!target) return "nothing of '" + a[1] + "' is drawn in the world";
    Camera* cam = Camera::main();
    // Zoomed, the camera looks at the object's middle with a narrower view for this picture
    // only; nothing of the game sees the change.
    Vector3 oldPosition = cam->transform().position();
    float oldSize = cam->orthographicSize;
    if (zoom > 1) {
      Vector3 middle = cam->ScreenToWorldPoint({r.Center().x, r.Center().y, 10});
      cam->transform().SetPosition({middle.x, middle.y, oldPosition.z});
      cam->orthographicSize = oldSize / zoom;
      DrawnScreenRect(*target, r);
    }
    float x0 = std::max(0.f, std::floor(r.x - margin)), y0 = std::max(0.f, std::floor(r.y - margin));
    float x1 = std::min(static_cast<float>(kW), std::ceil(r.xMax() + margin));
    float y1 = std::min(static_cast<float>(kH), std::ceil(r.yMax() + margin));
    std::string error;
    bool ok = false;
    if (x1 <= x0 || y1 <= y0) {
      error = "'" + a[1] + "' is off the screen";
    } else {
      Rect part{x0, y0, x1 - x0, y1 - y0};
      if (zoom > 1) {
        ok = Presentation::SaveScenePng(a[0], error, &part);
      } else {
        Presenter* p = Application::presenter();
        ok = p ? p->SaveScreenshot(a[0], error, &part) : Presentation::SaveScenePng(a[0], error, &part);
      }
    }
    cam->transform().SetPosition(oldPosition);
    cam->orthographicSize = oldSize;
    return ok ? std::string() : "portrait failed: " + error;
  });
  Driver::RegisterCommand("screenshot-window", "screenshot-window FILE", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 1, "screenshot-window FILE"); !e.empty()) return e;
    auto* w = dynamic_cast<WindowedPresenter*>(Application::presenter());
    if (!w) return std::string("screenshot-window needs a window (this run has none)");
    std::string error;
    return w->SaveWindowPixels(a[0], error) ? std::string() : "screenshot-window failed: " + error;
  });
  Driver::RegisterCommand("pointer-screen", "pointer-screen X Y", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 2, "pointer-screen X Y"); !e.empty()) return e;
    float x = 0, y = 0;
    if (!Driver::ParseFloat(a[0], x) || !Driver::ParseFloat(a[1], y))
      return std::string("pointer-screen wants two numbers");
    // Window pixels: in a window they go through its letterbox; headless, the window is
    // the 1920 x 1080 screen itself.
    Letterbox box = Presenters::letterbox();
    if (x < 0 || y < 0 || x > box.windowWidth || y > box.windowHeight || !box.ContainsWindowPoint({x, y}))
      return "pointer-screen wants a point of the " + std::to_string(static_cast<int>(box.windowWidth)) + " x " +
             std::to_string(static_cast<int>(box.windowHeight)) + " window's picture";
    Input::SetPointer(box.WindowToLogical({x, y}));
    return std::string();
  });
  Driver::RegisterCommand("hover", "hover NAME", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 1, "hover NAME"); !e.empty()) return e;
    Vector2 p;
    if (auto e = PointAt(a[0], p); !e.empty()) return e;
    Input::SetPointer(p);
    return std::string();
  });
  Driver::RegisterCommand("click", "click NAME", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 1, "click NAME"); !e.empty()) return e;
    Vector2 p;
    if (auto e = PointAt(a[0], p); !e.empty()) return e;
    // One frame each for arriving, pressing and releasing, so the UI sees every edge.
    Input::SetPointer(p);
    if (auto e = Step(); !e.empty()) return e;
    Input::SetButton(Input::kLeft, true);
    if (auto e = Step(); !e.empty()) return e;
    Input::SetButton(Input::kLeft, false);
    return Step();
  });
  Driver::RegisterCommand("debug-view", "debug-view colliders|grid|timings on|off",
                          [](const std::vector<std::string>& a) {
                            if (auto e = Arity(a, 2, "debug-view colliders|grid|timings on|off"); !e.empty()) return e;
                            DebugViews::View v;
                            if (!DebugViews::Parse(a[0], v)) return "unknown debug view '" + a[0] + "'";
                            if (a[1] != "on" && a[1] != "off") return std::string("debug-view wants on or off");
                            DebugViews::Set(v, a[1] == "on");
                            return std::string();
                          });
  Driver::AddDumpSection("render", [] {
    const RenderStats& s = Presenters::stats();
    return nlohmann::json{
        {"frames", s.frames}, {"drawCalls", s.drawCalls}, {"triangles", s.triangles}, {"texts", s.texts}};
  });
}

}  // namespace eng
