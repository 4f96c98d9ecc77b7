/*
 * Draws three charts of battle outcomes as draw lists for a 1920 by 1080 page. Each chart drops
 * the failed battles through Played, finds the largest values it must show, and calls Begin for
 * the paper, titles and axes. It then adds its own marks to the Frame that Begin returns, whose X
 * and Y turn data values into pixels. Those two depend on the maxima that Begin sets, so marks can
 * be placed only afterwards.
 */
#include "game/sim/Charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace game {
namespace {

using eng::Color;
using eng::DrawList;
using eng::Rect;
using eng::Vector2;

const Color kPaper = Color{0.97f, 0.96f, 0.93f, 1};
const Color kInk = Color{0.16f, 0.16f, 0.2f, 1};
const Color kGrid = Color{0.84f, 0.83f, 0.8f, 1};
const Color kHeld = Color{0.2f, 0.55f, 0.3f, 1};
const Color kLost = Color{0.8f, 0.25f, 0.2f, 1};
const Color kBar = Color{0.85f, 0.55f, 0.15f, 1};

// The plotting area of every chart, in screen pixels.
const Rect kArea{200, 210, 1620, 720};

void Text(DrawList& d, const std::string& s, Rect r, float size, eng::TextAnchor anchor, Color c = kInk,
          bool bold = false) {
  eng::TextBlock t;
  t.text = s;
  t.rect = r;
  t.size = size;
  t.anchor = anchor;
  t.color = c;
  t.bold = bold;
  t.wrap = false;
  d.AddText(std::move(t));
}

// A round step for about `count` grid lines over 0..max.
double NiceStep(double max, int count) {
  // Rounds the raw step up to 1, 2, 5 or 10 times a power of ten. For a max of 37 and a count of
  // 10, raw is 3.7 and p is 1, so the step is 5. A max of zero or less has no logarithm to use and
  // gets 1.
  if (max <= 0) return 1;
  const double raw = max / count;
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * p) return m * p;
  // Reached only if rounding in log10 or pow left p a little too small.
  return 10 * p;
}

std::string Number(double v) {
  char buf[32];
  // Grid values are sums of steps and may be off by a hair; the tolerance still prints such a
  // value as a whole number.
  if (std::fabs(v - std::round(v)) < 1e-9)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Paper, title, caption, axes with grid lines and labels; returns the list to draw into.
struct Frame {
  DrawList d;
  Rect area = kArea;
  double xMax = 1, yMax = 1;
  float X(double v) const { return area.x + static_cast<float>(v / xMax) * area.width; }
  // Screen y grows downwards, so zero sits on the bottom edge: in kArea, 0 maps to 930 and yMax to
  // 210.
  float Y(double v) const { return area.y + area.height - static_cast<float>(v / yMax) * area.height; }
};

enum class YAxis { Numbers, Percent, None };

Frame Begin(const std::string& title, const std::string& caption, double xMax, double yMax, const std::string& xLabel,
            const std::string& yLabel, YAxis yAxis = YAxis::Numbers, Rect area = kArea, bool wholeX = false) {
  Frame f;
  f.area = area;
  f.d.clearColor = kPaper;
  f.d.AddRect({0, 0, 1920, 1080}, kPaper);
  Text(f.d, title, {area.x, 30, area.width, 60}, 52, eng::TextAnchor::MiddleLeft, kInk, true);
  Text(f.d, caption, {area.x, 92, area.width, 40}, 30, eng::TextAnchor::MiddleLeft, Color{0.4f, 0.4f, 0.45f, 1});
  // With wholeX the step never falls below 1. For an xMax of 3 it would be 0.5, which puts labels
  // between whole levels.
  const double xs = wholeX ? std::max(1.0, NiceStep(xMax, 10)) : NiceStep(xMax, 10), ys = NiceStep(yMax, 8);
  // Each axis spans at least one step, which also keeps X and Y from dividing by zero. This has to
  // come before the grid, whose lines are placed with them.
  f.xMax = std::max(xMax, xs);
  f.yMax = std::max(yMax, ys);
  // The small allowance keeps the last grid line when the summed steps land just above the
  // maximum.
  if (yAxis != YAxis::None)
    for (double y = 0; y <= f.yMax + 1e-9; y += ys) {
      f.d.AddLine({area.x, f.Y(y)}, {area.x + area.width, f.Y(y)}, kGrid, 2);
      Text(f.d, Number(y) + (yAxis == YAxis::Percent ? " %" : ""), {area.x - 190, f.Y(y) - 20, 175, 40}, 28,
           eng::TextAnchor::MiddleRight);
    }
  for (double x = 0; x <= f.xMax + 1e-9; x += xs) {
    f.d.AddLine({f.X(x), area.y}, {f.X(x), area.y + area.height}, kGrid, 2);
    Text(f.d, Number(x), {f.X(x) - 80, area.y + area.height + 10, 160, 40}, 28, eng::TextAnchor::UpperCenter);
  }
  f.d.AddLine({area.x, area.y + area.height}, {area.x + area.width, area.y + area.height}, kInk, 3);
  f.d.AddLine({area.x, area.y}, {area.x, area.y + area.height}, kInk, 3);
  Text(f.d, xLabel, {area.x, area.y + area.height + 60, area.width, 44}, 32, eng::TextAnchor::MiddleCenter);
  Text(f.d, yLabel, {40, area.y - 62, 700, 44}, 32, eng::TextAnchor::MiddleLeft);
  return f;
}

// A circle as a polygon of 16 corners, close enough at the small radius used here.
void Dot(DrawList& d, Vector2 c, float r, Color color) {
  std::vector<Vector2> pts;
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 16;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  d.AddConvexPolygon(pts, color);
}

void Legend(DrawList& d, float x, float y, const std::vector<std::pair<std::string, Color>>& items) {
  for (const auto& [name, color] : items) {
    d.AddRect({x, y + 8, 28, 28}, color);
    Text(d, name, {x + 40, y, 600, 44}, 30, eng::TextAnchor::MiddleLeft);
    y += 50;
  }
}

// The pointers lead into battles, so the result is usable only while that vector lives unchanged.
std::vector<const BattleOutcome*> Played(const std::vector<BattleOutcome>& battles) {
  std::vector<const BattleOutcome*> out;
  for (const BattleOutcome& b : battles)
    if (!b.failed) out.push_back(&b);
  return out;
}

// Puts the last part first: "HeroCard_Tovrin_Orlune" becomes "Orlune (Tovrin)". A key without the
// prefix is kept whole before the split at its first underscore, and one without an underscore is
// returned as it is.
std::string ShortName(const std::string& key) {
  const std::string prefix = "HeroCard_";
  std::string s = key.rfind(prefix, 0) == 0 ? key.substr(prefix.size()) : key;
  if (auto u = s.find('_'); u != std::string::npos) s = s.substr(u + 1) + " (" + s.substr(0, u) + ")";
  return s;
}

}  // namespace

eng::DrawList Charts::Survival(const std::vector<BattleOutcome>& battles, double limit, const std::string& caption) {
  const auto played = Played(battles);
  const double minutes = limit / 60;
  Frame f = Begin("Battles still standing", caption, minutes, 100, "minutes of game time", "battles standing",
                  YAxis::Percent);
  std::vector<double> ends;
  // Outcomes and the limit are in seconds, the axis in minutes. Only lost battles make a step, and
  // they must be sorted for the line to run from left to right.
  for (const BattleOutcome* b : played)
    if (b->lost) ends.push_back(b->survived / 60);
  std::sort(ends.begin(), ends.end());
  const double n = static_cast<double>(played.size());
  if (n > 0) {
    // A step down at each lost battle's end; the held ones keep the line up to the limit.
    double standing = 100;
    Vector2 at{f.X(0), f.Y(standing)};
    for (double t : ends) {
      Vector2 to{f.X(std::min(t, minutes)), at.y};
      f.d.AddLine(at, to, kLost, 6);
      // n counts the held battles too, so with one of four lost the line ends at 75.
      standing -= 100 / n;
      Vector2 down{to.x, f.Y(standing)};
      f.d.AddLine(to, down, kLost, 6);
      at = down;
    }
    f.d.AddLine(at, {f.X(minutes), at.y}, kLost, 6);
    char label[96];
    std::snprintf(label, sizeof label, "%.0f %% held to %.0f min", standing, minutes);
    Text(f.d, label, {f.X(minutes) - 500, at.y - 56, 490, 44}, 32, eng::TextAnchor::MiddleRight, kInk, true);
  } else {
    Text(f.d, "no battle finished", kArea, 40, eng::TextAnchor::MiddleCenter);
  }
  // A member of a local is not moved on return by itself; without std::move the whole list would
  // be copied.
  return std::move(f.d);
}

eng::DrawList Charts::ScoreByLevel(const std::vector<BattleOutcome>& battles, const std::string& caption) {
  const auto played = Played(battles);
  // Starting at 1 gives both axes a range even when no battle was played.
  double maxLevel = 1, maxScore = 1;
  for (const BattleOutcome* b : played) {
    maxLevel = std::max(maxLevel, static_cast<double>(b->level));
    maxScore = std::max(maxScore, static_cast<double>(b->score));
  }
  // The extra level leaves room on the right for dots that are shifted sideways.
  Frame f = Begin("Score against level reached", caption, maxLevel + 1, maxScore * 1.05, "level reached", "score",
                  YAxis::Numbers, kArea, true);
  // Battles that ended on the same point are drawn side by side.
  std::map<std::pair<int, int>, int> seen;
  for (const BattleOutcome* b : played) {
    // Scores within the same 200 points count as one point: at equal level, 1250 and 1390 both
    // fall into 6. k starts at zero for a new point and counts the dots already there.
    int& k = seen[{b->level, b->score / 200}];
    // Five dots go side by side, 9 pixels apart, then a new row starts above: the seventh, with k
    // at 6, lands one step right and one up.
    Dot(f.d, {f.X(b->level) + static_cast<float>(k % 5) * 9, f.Y(b->score) - static_cast<float>(k / 5) * 9}, 11,
        b->lost ? kLost : kHeld);
    ++k;
  }
  Legend(f.d, kArea.x + 40, kArea.y + 20, {{"lost", kLost}, {"held to the time limit", kHeld}});
  return std::move(f.d);
}

eng::DrawList Charts::HeroesBought(const std::vector<BattleOutcome>& battles, const std::string& caption) {
  const auto played = Played(battles);
  std::map<std::string, double> total;
  for (const BattleOutcome* b : played)
    for (auto& [key, n] : b->bought) total[key] += n;
  std::vector<std::pair<std::string, double>> rows(total.begin(), total.end());
  // Sorting by totals gives the same order as sorting by means, since each is divided by the same
  // n.
  std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.second > b.second; });
  // At least 1, so that the means below can be computed with no battles.
  const double n = std::max<double>(1, static_cast<double>(played.size()));
  double maxMean = 1;
  for (auto& [key, t] : rows) maxMean = std::max(maxMean, t / n);
  // The area starts further right than kArea to make room for the names. The yMax of 1 has no
  // visible effect, as the rows are placed by hand and no y axis labels are drawn.
  Frame f = Begin("Heroes bought per battle", caption, maxMean * 1.1, 1, "heroes bought per battle (mean)", "",
                  YAxis::None, {460, kArea.y, 1360, kArea.height});
  const Rect& area = f.area;
  // The rows share the height but are at most 90 pixels tall: 4 rows get 90 each, 12 rows get 60.
  // The test for no rows avoids a division by zero.
  const float rowHeight = rows.empty() ? 0 : std::min(90.f, area.height / static_cast<float>(rows.size()));
  float y = area.y;
  for (auto& [key, t] : rows) {
    const double mean = t / n;
    // The bar starts just right of the axis line and fills the middle 70 % of its row, which
    // leaves gaps between neighbours.
    f.d.AddRect({area.x + 2, y + rowHeight * 0.15f, f.X(mean) - area.x, rowHeight * 0.7f}, kBar);
    Text(f.d, ShortName(key), {10, y, area.x - 25, rowHeight}, std::min(30.f, rowHeight * 0.45f),
         eng::TextAnchor::MiddleRight);
    char label[32];
    std::snprintf(label, sizeof label, "%.1f", mean);
    Text(f.d, label, {f.X(mean) + 12, y, 200, rowHeight}, std::min(30.f, rowHeight * 0.45f),
         eng::TextAnchor::MiddleLeft, kInk, true);
    y += rowHeight;
  }
  if (rows.empty()) Text(f.d, "no hero was bought", area, 40, eng::TextAnchor::MiddleCenter);
  return std::move(f.d);
}

}  // namespace game
