/*
 * Draws debugging overlays into a DrawList: collider boxes, a world grid or the rectangles of a
 * supplied source, and a panel of frame timings. One shared state holds the switches, the grid
 * source and the running figures. RecordFrame feeds the figures frame by frame, whether or not the
 * panel is on, and Emit reads them and adds the views that are switched on. World shapes go
 * through the camera to screen points first, while the panel sits at fixed coordinates on a screen
 * 1080 high.
 */
#include "engine/render/DebugViews.h"

#include <cmath>
#include <cstdio>

#include "engine/core/FrameTimes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace eng {
namespace {

struct State {
  // Indexed by Slot(view), so a view added to the enum needs a larger array and a line in Reset.
  bool on[3] = {false, false, false};
  std::function<std::vector<DebugRect>()> grid;
  float smoothed = 1.f / 60;
  float worst = 0;
  // Frames since worst was last set.
  int worstAge = 0;
  size_t draws = 0, triangles = 0, still = 0;
  FrameTimes phases;  // smoothed like the frame
};
State& S() {
  static State s;
  return s;
}

// The two corners may swap order on the way to the screen, as when y runs the other way, so the
// minimum and the absolute difference keep width and height from going negative.
Rect ScreenRectOf(const Camera& cam, const Rect& world) {
  Vector3 a = cam.WorldToScreenPoint({world.x, world.y, 0});
  Vector3 b = cam.WorldToScreenPoint({world.xMax(), world.yMax(), 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void Label(DrawList& list, const std::string& text, float x, float y, float size, Color color) {
  TextBlock t;
  t.text = text;
  t.size = size;
  t.color = color;
  t.rect = {x, y, 600, size * 1.5f};
  t.wrap = false;
  t.shadowColor = {0, 0, 0, 0.8f};
  t.shadowOffset = {1, 1};
  list.AddText(std::move(t));
}

void Colliders(DrawList& list, const Camera& cam) {
  for (BoxCollider2D* box : World::FindAll<BoxCollider2D>()) {
    if (!box->isActiveAndEnabled()) continue;
    Rect r = ScreenRectOf(cam, box->WorldBounds());
    list.AddRect(r, {0.2f, 1, 0.3f, 0.12f});
    list.AddRectOutline(r, {0.2f, 1, 0.3f, 0.9f}, 2);
    Label(list, box->name(), r.x + 3, r.y + 2, 14, {0.7f, 1, 0.7f, 1});
  }
}

// A source, when set, replaces the unit grid entirely, even if it returns no rectangles. It is
// called again each time the grid is drawn.
void Grid(DrawList& list, const Camera& cam) {
  State& s = S();
  if (s.grid) {
    for (const DebugRect& d : s.grid()) {
      Rect r = ScreenRectOf(cam, d.world);
      list.AddRectOutline(r, d.color, 2);
      if (!d.label.empty()) Label(list, d.label, r.x + 4, r.y + 4, 16, d.color);
    }
    return;
  }
  Vector2 half = cam.HalfExtents();
  Vector3 eye = cam.transform().position();
  Color line{1, 1, 1, 0.18f}, axis{1, 0.9f, 0.3f, 0.6f};
  // Rounding outwards covers the whole view: with eye.x 0.5 and half.x 2 the lines run from -2 to
  // 3.
  for (int x = static_cast<int>(std::floor(eye.x - half.x)); x <= static_cast<int>(std::ceil(eye.x + half.x)); ++x) {
    Vector2 a(cam.WorldToScreenPoint({static_cast<float>(x), eye.y - half.y, 0}));
    Vector2 b(cam.WorldToScreenPoint({static_cast<float>(x), eye.y + half.y, 0}));
    list.AddLine(a, b, x == 0 ? axis : line, x == 0 ? 2.f : 1.f);
    // The factor 4 lifts the line's faint alpha from 0.18 to 0.72 so that the number can be read.
    Label(list, std::to_string(x), a.x + 3, 1080 - 22, 14, line * Color{1, 1, 1, 4});
  }
  for (int y = static_cast<int>(std::floor(eye.y - half.y)); y <= static_cast<int>(std::ceil(eye.y + half.y)); ++y) {
    Vector2 a(cam.WorldToScreenPoint({eye.x - half.x, static_cast<float>(y), 0}));
    Vector2 b(cam.WorldToScreenPoint({eye.x + half.x, static_cast<float>(y), 0}));
    list.AddLine(a, b, y == 0 ? axis : line, y == 0 ? 2.f : 1.f);
    Label(list, std::to_string(y), 4, a.y + 2, 14, line * Color{1, 1, 1, 4});
  }
}

void Timings(DrawList& list) {
  State& s = S();
  char frame[256], phases[256];
  // Times are kept in seconds and shown in milliseconds; snprintf cuts a line that outgrows its
  // buffer.
  std::snprintf(frame, sizeof frame,
                "%.0f fps   %.1f ms (worst %.1f)   draws %zu (%zu still)   triangles %zu   objects %zu   t %.1f s",
                s.smoothed > 0 ? 1 / s.smoothed : 0.0, s.smoothed * 1000.0, s.worst * 1000.0, s.draws, s.still,
                s.triangles, World::ObjectCount(), static_cast<double>(Time::time));
  const FrameTimes& p = s.phases;
  std::snprintf(phases, sizeof phases, "logic %.2f   physics %.2f   render %.2f   present %.2f   events %.2f ms",
                p.logic() * 1000, p.physics * 1000, p.render * 1000, p.present * 1000, p.pump * 1000);
  // Bottom-left, where the game's own interface rarely is.
  list.AddRect({8, 1080 - 72, 980, 62}, {0, 0, 0, 0.6f});
  Label(list, frame, 16, 1080 - 67, 20, {0.9f, 1, 0.6f, 1});
  Label(list, phases, 16, 1080 - 41, 20, {0.9f, 1, 0.6f, 1});
}

int Slot(DebugViews::View v) { return static_cast<int>(v); }

}  // namespace

void DebugViews::Toggle(View view) { S().on[Slot(view)] = !S().on[Slot(view)]; }

void DebugViews::Set(View view, bool on) { S().on[Slot(view)] = on; }

bool DebugViews::IsOn(View view) { return S().on[Slot(view)]; }

// Leaves view untouched when the name is unknown; the match is case-sensitive.
bool DebugViews::Parse(const std::string& name, View& view) {
  if (name == "colliders")
    view = View::Colliders;
  else if (name == "grid")
    view = View::Grid;
  else if (name == "timings")
    view = View::Timings;
  else
    return false;
  return true;
}

void DebugViews::SetGridSource(std::function<std::vector<DebugRect>()> source) { S().grid = std::move(source); }

void DebugViews::RecordFrame(float realSeconds, size_t drawCalls, size_t triangles, size_t stillDraws) {
  State& s = S();
  // Each frame moves the average a tenth of the way to the new value: from 20 ms, one frame of 120
  // ms gives 30 ms.
  s.smoothed += (realSeconds - s.smoothed) * 0.1f;
  const FrameTimes& last = FrameTimes::last();
  auto smooth = [](double& into, double v) { into += (v - into) * 0.1; };
  smooth(s.phases.pump, last.pump);
  smooth(s.phases.world, last.world);
  smooth(s.phases.physics, last.physics);
  smooth(s.phases.render, last.render);
  smooth(s.phases.present, last.present);
  // The age grows only when the frame is not a new worst, since the right side is skipped
  // otherwise. After 120 such frames the next one replaces the peak even if it is shorter, so an
  // old spike fades from the panel.
  if (realSeconds > s.worst || ++s.worstAge > 120) {
    s.worst = realSeconds;
    s.worstAge = 0;
  }
  s.draws = drawCalls;
  s.triangles = triangles;
  s.still = stillDraws;
}

// Without a main camera the two world views are skipped, but the timings still show. They are
// added last, after the world views.
void DebugViews::Emit(DrawList& list) {
  State& s = S();
  Camera* cam = Camera::main();
  if (cam && s.on[Slot(View::Grid)]) Grid(list, *cam);
  if (cam && s.on[Slot(View::Colliders)]) Colliders(list, *cam);
  if (s.on[Slot(View::Timings)]) Timings(list);
}

// Clears the switches and drops the source with whatever it captured; the timing figures carry on.
void DebugViews::Reset() {
  State& s = S();
  s.on[0] = s.on[1] = s.on[2] = false;
  s.grid = nullptr;
}

}  // namespace eng
