#include "engine/render/Damage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

void DamageGrid::Reset(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  cols_ = (width_ + kTile - 1) / kTile;
  rows_ = (height_ + kTile - 1) / kTile;
  tiles_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), 0);
  marked_ = 0;
}

void DamageGrid::MarkAll() {
  std::fill(tiles_.begin(), tiles_.end(), 1);
  marked_ = tiles_.size();
}

bool DamageGrid::Span(const Rect& box, int& x0, int& y0, int& x1, int& y1) const {
  if (!(box.width > 0) || !(box.height > 0) || cols_ == 0 || rows_ == 0) return false;
  // A pixel is touched when the box reaches into it; floor of both edges keeps every pixel
  // from floor(x) to ceil(xMax) - 1.
  const float fx0 = std::floor(box.x / kTile), fx1 = std::floor(box.xMax() / kTile);
  const float fy0 = std::floor(box.y / kTile), fy1 = std::floor(box.yMax() / kTile);
  if (fx1 < 0 || fy1 < 0 || fx0 >= static_cast<float>(cols_) || fy0 >= static_cast<float>(rows_)) return false;
  x0 = static_cast<int>(std::max(0.f, fx0));
  y0 = static_cast<int>(std::max(0.f, fy0));
  x1 = static_cast<int>(std::min(static_cast<float>(cols_ - 1), fx1));
  y1 = static_cast<int>(std::min(static_cast<float>(rows_ - 1), fy1));
  return true;
}

void DamageGrid::Mark(const Rect& box) {
  int x0, y0, x1, y1;
  if (!Span(box, x0, y0, x1, y1)) return;
  for (int y = y0; y <= y1; ++y) {
    uint8_t* row = &tiles_[static_cast<size_t>(y) * cols_];
    for (int x = x0; x <= x1; ++x) {
      marked_ += row[x] == 0;
      row[x] = 1;
    }
  }
}

void DamageGrid::Add(const DamageGrid& other) {
  if (other.tiles_.size() != tiles_.size()) {
    MarkAll();
    return;
  }
  if (other.marked_ == 0) return;
  marked_ = 0;
  for (size_t i = 0; i < tiles_.size(); ++i) {
    tiles_[i] |= other.tiles_[i];
    marked_ += tiles_[i];
  }
}

bool DamageGrid::Touches(const Rect& box) const {
  int x0, y0, x1, y1;
  if (marked_ == 0 || !Span(box, x0, y0, x1, y1)) return false;
  for (int y = y0; y <= y1; ++y) {
    const uint8_t* row = &tiles_[static_cast<size_t>(y) * cols_];
    for (int x = x0; x <= x1; ++x)
      if (row[x]) return true;
  }
  return false;
}

bool DamageGrid::Spread(const Rect& box) {
  int x0, y0, x1, y1;
  if (marked_ == 0 || !Span(box, x0, y0, x1, y1)) return false;
  bool touches = false, whole = true;
  for (int y = y0; y <= y1; ++y) {
    const uint8_t* row = &tiles_[static_cast<size_t>(y) * cols_];
    for (int x = x0; x <= x1; ++x) {
      if (row[x])
        touches = true;
      else
        whole = false;
    }
  }
  if (!touches || whole) return false;
  Mark(box);
  return true;
}

std::vector<PixelRect> DamageGrid::Rects() const { return Runs(tiles_, cols_, rows_, kTile); }

std::vector<PixelRect> DamageGrid::Runs(const std::vector<uint8_t>& cells, int cols, int rows, int cell) const {
  std::vector<PixelRect> out;
  // Runs of the row before, [first, end) in tiles, with the rectangle each one grows.
  struct Open {
    int first, end;
    size_t rect;
  };
  std::vector<Open> open, next;
  for (int y = 0; y < rows; ++y) {
    next.clear();
    const uint8_t* row = &cells[static_cast<size_t>(y) * cols];
    size_t o = 0;
    for (int x = 0; x < cols;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < cols && row[x]) ++x;
      while (o < open.size() && open[o].first < first) ++o;
      const int py = y * cell, ph = std::min(cell, height_ - py);
      if (o < open.size() && open[o].first == first && open[o].end == x) {
        out[open[o].rect].h += ph;
        next.push_back(open[o]);
      } else {
        const int px = first * cell;
        out.push_back({px, py, std::min(x * cell, width_) - px, ph});
        next.push_back({first, x, out.size() - 1});
      }
    }
    open.swap(next);
  }
  return out;
}

std::vector<PixelRect> DamageGrid::Cover(size_t most, double spare, int block) const {
  most = std::max<size_t>(1, most);
  if (marked_ == 0) return {};
  // Blocks of tiles first: the exact runs of a busy frame are hundreds. Pairing costs the
  // cube of the runs, so blocks grow while they make too many.
  constexpr size_t kMostRuns = 64;
  std::vector<PixelRect> out;
  for (int b = std::max(1, block);; b *= 2) {
    const int bcols = (cols_ + b - 1) / b, brows = (rows_ + b - 1) / b;
    std::vector<uint8_t> blocks(static_cast<size_t>(bcols) * static_cast<size_t>(brows), 0);
    for (int y = 0; y < rows_; ++y)
      for (int x = 0; x < cols_; ++x)
        if (tiles_[static_cast<size_t>(y) * cols_ + x]) blocks[static_cast<size_t>(y / b) * bcols + x / b] = 1;
    out = Runs(blocks, bcols, brows, b * kTile);
    if (out.size() <= kMostRuns || b >= 8) break;
  }
  auto area = [](const PixelRect& r) { return static_cast<double>(r.w) * r.h; };
  auto unite = [](const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return PixelRect{x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
  };
  // Too scattered to pair up cheaply: one box round it all.
  if (out.size() > kMostRuns) {
    PixelRect all = out[0];
    for (const PixelRect& r : out) all = unite(all, r);
    return {all};
  }
  while (out.size() > 1) {
    size_t bi = 0, bj = 1;
    double best = INFINITY;
    for (size_t i = 0; i < out.size(); ++i)
      for (size_t j = i + 1; j < out.size(); ++j) {
        const double added = area(unite(out[i], out[j])) - area(out[i]) - area(out[j]);
        if (added < best) best = added, bi = i, bj = j;
      }
    if (best > spare && out.size() <= most) break;
    const PixelRect joined = unite(out[bi], out[bj]);
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(bj));
    out[bi] = joined;
    // What the joined one swallowed whole would only be drawn twice.
    for (size_t k = out.size(); k-- > 0;) {
      const PixelRect& r = out[k];
      if (k != bi && r.x >= joined.x && r.y >= joined.y && r.x + r.w <= joined.x + joined.w &&
          r.y + r.h <= joined.y + joined.h) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(k));
        if (k < bi) --bi;
      }
    }
  }
  return out;
}

bool DamageGrid::Bounds(const TileBox& in, TileBox& out, int64_t* count) const {
  out = {in.x1, in.y1, in.x0, in.y0};
  int64_t n = 0;
  for (int y = in.y0; y < in.y1; ++y) {
    const uint8_t* row = &tiles_[static_cast<size_t>(y) * cols_];
    for (int x = in.x0; x < in.x1; ++x)
      if (row[x]) {
        ++n;
        out.x0 = std::min(out.x0, x), out.x1 = std::max(out.x1, x + 1);
        out.y0 = std::min(out.y0, y), out.y1 = std::max(out.y1, y + 1);
      }
  }
  if (count) *count = n;
  return n > 0;
}

double DamageGrid::FitIn(const TileBox& box, double rectCost, std::vector<TileBox>& out) const {
  const double whole = rectCost + static_cast<double>(box.area());
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  // Each row's and column's first and last marked tile (the box is tight: the outer ones hold some).
  std::vector<int> rowLo(h, box.x1), rowHi(h, box.x0 - 1), colLo(w, box.y1), colHi(w, box.y0 - 1);
  int64_t count = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    const uint8_t* row = &tiles_[static_cast<size_t>(y) * cols_];
    for (int x = box.x0; x < box.x1; ++x)
      if (row[x]) {
        ++count;
        int& lo = rowLo[y - box.y0];
        lo = std::min(lo, x), rowHi[y - box.y0] = x;
        colLo[x - box.x0] = std::min(colLo[x - box.x0], y), colHi[x - box.x0] = y;
      }
  }
  // A cut adds a rectangle and saves at most the unmarked tiles.
  if (static_cast<double>(box.area() - count) <= rectCost) {
    out.push_back(box);
    return whole;
  }
  // The best cut along one axis: lines[i] holds the marked span across line i (lo > hi: none);
  // the part before the cut at k is lines [0, k), the part after [k, n). The parts' boxes in
  // (along, across) order.
  struct Cut {
    int64_t area = INT64_MAX;
    int at = 0;
    TileBox before, after;
  };
  auto best = [](const std::vector<int>& lo, const std::vector<int>& hi, int origin) {
    const int n = static_cast<int>(lo.size());
    // Spans of the lines [0, k) and [k, n), with their first and last marked line.
    std::vector<int> preLo(n + 1, INT32_MAX), preHi(n + 1, INT32_MIN), preLast(n + 1, -1);
    for (int i = 0; i < n; ++i) {
      const bool any = lo[i] <= hi[i];
      preLo[i + 1] = any ? std::min(preLo[i], lo[i]) : preLo[i];
      preHi[i + 1] = any ? std::max(preHi[i], hi[i]) : preHi[i];
      preLast[i + 1] = any ? i : preLast[i];
    }
    Cut cut;
    int sufLo = INT32_MAX, sufHi = INT32_MIN, sufFirst = n;
    for (int k = n - 1; k >= 1; --k) {
      if (lo[k] <= hi[k]) sufLo = std::min(sufLo, lo[k]), sufHi = std::max(sufHi, hi[k]), sufFirst = k;
      if (preLast[k] < 0 || sufFirst >= n) continue;
      const TileBox a{origin, preLo[k], origin + preLast[k] + 1, preHi[k] + 1};
      const TileBox b{origin + sufFirst, sufLo, origin + n, sufHi + 1};
      const int64_t area = a.area() + b.area();
      if (area < cut.area) cut = {area, k, a, b};
    }
    return cut;
  };
  // Across the rows: spans of x per row; across the columns: spans of y per column.
  const Cut rows = best(rowLo, rowHi, box.y0), cols = best(colLo, colHi, box.x0);
  TileBox a, b;
  if (rows.area <= cols.area && rows.area < box.area()) {
    a = {rows.before.y0, rows.before.x0, rows.before.y1, rows.before.x1};
    b = {rows.after.y0, rows.after.x0, rows.after.y1, rows.after.x1};
  } else if (cols.area < box.area()) {
    a = {cols.before.x0, cols.before.y0, cols.before.x1, cols.before.y1};
    b = {cols.after.x0, cols.after.y0, cols.after.x1, cols.after.y1};
  } else {
    out.push_back(box);
    return whole;
  }
  const size_t mark = out.size();
  const double parts = FitIn(a, rectCost, out) + FitIn(b, rectCost, out);
  if (parts < whole) return parts;
  out.resize(mark);
  out.push_back(box);
  return whole;
}

std::vector<PixelRect> DamageGrid::Fit(double rectCost) const {
  TileBox all;
  if (marked_ == 0 || !Bounds({0, 0, cols_, rows_}, all)) return {};
  std::vector<TileBox> boxes;
  FitIn(all, rectCost / (kTile * kTile), boxes);
  std::vector<PixelRect> out;
  out.reserve(boxes.size());
  for (const TileBox& t : boxes) {
    const int x = t.x0 * kTile, y = t.y0 * kTile;
    out.push_back({x, y, std::min(t.x1 * kTile, width_) - x, std::min(t.y1 * kTile, height_) - y});
  }
  return out;
}

double DamageGrid::share() const {
  return tiles_.empty() ? 0 : static_cast<double>(marked_) / static_cast<double>(tiles_.size());
}

namespace {

// The pieces' hashes keep their low bits poorly mixed; a slot comes from all of them.
size_t Slot(uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return static_cast<size_t>(h ^ (h >> 33));
}

}  // namespace

void PieceIndex::Build(const std::vector<DrawnPiece>& pieces) {
  size_t size = 16;
  while (size < 2 * pieces.size()) size *= 2;
  mask_ = size - 1;
  slots_.assign(size, {0, kNone});
  for (size_t i = 0; i < pieces.size(); ++i) {
    size_t at = Slot(pieces[i].hash) & mask_;
    while (slots_[at].second != kNone) at = (at + 1) & mask_;
    slots_[at] = {pieces[i].hash, static_cast<uint32_t>(i)};
  }
}

uint32_t PieceIndex::NextEqual(uint64_t hash, uint32_t from) const {
  if (slots_.empty()) return kNone;
  uint32_t best = kNone;
  // Equal hashes lie along one probe run, which ends at an empty slot. A run is cut short
  // where many pieces are alike: a pair missed only marks more.
  size_t at = Slot(hash) & mask_;
  for (int probes = 0; probes < 64 && slots_[at].second != kNone; ++probes, at = (at + 1) & mask_)
    if (slots_[at].first == hash && slots_[at].second >= from) best = std::min(best, slots_[at].second);
  return best;
}

void MarkChanges(const std::vector<DrawnPiece>& before, const std::vector<DrawnPiece>& now, DamageGrid& grid) {
  PieceIndex a, b;
  a.Build(before);
  b.Build(now);
  MarkChanges(before, a, now, b, grid);
}

void MarkChanges(const std::vector<DrawnPiece>& before, const PieceIndex& a, const std::vector<DrawnPiece>& now,
                 const PieceIndex& b, DamageGrid& grid) {
  constexpr uint32_t kNone = PieceIndex::kNone;
  const uint32_t m = static_cast<uint32_t>(before.size()), n = static_cast<uint32_t>(now.size());
  uint32_t i = 0, j = 0;  // now, before
  while (i < n && j < m) {
    if (now[i].hash == before[j].hash) {
      ++i, ++j;
      continue;
    }
    // Skip whichever run is shorter to the next pair: pieces that went away, or new ones.
    const uint32_t inBefore = a.NextEqual(now[i].hash, j);
    const uint32_t inNow = b.NextEqual(before[j].hash, i);
    if (inBefore != kNone && (inNow == kNone || inBefore - j <= inNow - i)) {
      for (; j < inBefore; ++j) grid.Mark(before[j].box);
    } else if (inNow != kNone) {
      for (; i < inNow; ++i) grid.Mark(now[i].box);
    } else {
      grid.Mark(now[i++].box);
      grid.Mark(before[j++].box);
    }
  }
  for (; i < n; ++i) grid.Mark(now[i].box);
  for (; j < m; ++j) grid.Mark(before[j].box);
}

}  // namespace eng
