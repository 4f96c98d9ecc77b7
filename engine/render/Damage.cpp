#include "engine/render/Damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
  // from floor(x) to ceil(xMax) - 1. The edges are first held to a tile beyond the grid
  // (one not a number to the far side, which marks more, never less), so that the floor can
  // be taken by converting to int: std::floor is a call here, and every piece marks a box.
  constexpr float kInv = 1.f / kTile;
  auto low = [](float v, int n) {
    v = v > -1.f ? std::min(v, static_cast<float>(n)) : -1.f;
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v);
  };
  auto high = [](float v, int n) {
    v = v < static_cast<float>(n) ? std::max(v, -1.f) : static_cast<float>(n);
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v);
  };
  const int fx0 = low(box.x * kInv, cols_), fx1 = high(box.xMax() * kInv, cols_);
  const int fy0 = low(box.y * kInv, rows_), fy1 = high(box.yMax() * kInv, rows_);
  if (fx1 < 0 || fy1 < 0 || fx0 >= cols_ || fy0 >= rows_) return false;
  x0 = std::max(0, fx0);
  y0 = std::max(0, fy0);
  x1 = std::min(cols_ - 1, fx1);
  y1 = std::min(rows_ - 1, fy1);
  return true;
}

void DamageGrid::Mark(const Rect& box) {
  int x0, y0, x1, y1;
  if (!Span(box, x0, y0, x1, y1)) return;
  // Counted in a local: a tile written through a byte pointer may alias the member. Each
  // row's clear tiles are counted, then the run filled, both in steps of many tiles.
  size_t added = 0;
  const size_t n = static_cast<size_t>(x1 - x0 + 1);
  for (int y = y0; y <= y1; ++y) {
    uint8_t* row = &tiles_[static_cast<size_t>(y) * cols_ + x0];
    added += static_cast<size_t>(std::count(row, row + n, uint8_t{0}));
    std::memset(row, 1, n);
  }
  marked_ += added;
}

void DamageGrid::Add(const DamageGrid& other) {
  if (other.tiles_.size() != tiles_.size()) {
    MarkAll();
    return;
  }
  if (other.marked_ == 0) return;
  size_t marked = 0;
  for (size_t i = 0; i < tiles_.size(); ++i) {
    tiles_[i] |= other.tiles_[i];
    marked += tiles_[i];
  }
  marked_ = marked;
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

double DamageGrid::FitIn(const TileBox& part, double rectCost, std::vector<TileBox>& out) const {
  const int w = part.x1 - part.x0, h = part.y1 - part.y0;
  // Each row's and column's first and last marked tile, and the box round them.
  std::vector<int> rowLo(h, part.x1), rowHi(h, part.x0 - 1), colLo(w, part.y1), colHi(w, part.y0 - 1);
  int64_t count = 0;
  TileBox box{part.x1, part.y1, part.x0, part.y0};
  for (int y = part.y0; y < part.y1; ++y) {
    const uint8_t* row = &tiles_[static_cast<size_t>(y) * cols_];
    int first = part.x0, last = part.x1 - 1;
    while (first <= last && !row[first]) ++first;
    if (first > last) continue;
    while (!row[last]) --last;
    rowLo[y - part.y0] = first, rowHi[y - part.y0] = last;
    box = {std::min(box.x0, first), std::min(box.y0, y), std::max(box.x1, last + 1), y + 1};
    // Without branches, so that it runs over the row's span in steps of many tiles.
    int* lo = colLo.data() - part.x0;
    int* hi = colHi.data() - part.x0;
    int n = 0;
    for (int x = first; x <= last; ++x) {
      const int v = row[x];
      n += v;
      lo[x] = v && lo[x] > y ? y : lo[x];
      hi[x] = v ? y : hi[x];
    }
    count += n;
  }
  if (count == 0) return 0;
  const double whole = rectCost + static_cast<double>(box.area());
  // A cut adds a rectangle and saves at most the unmarked tiles.
  if (static_cast<double>(box.area() - count) <= rectCost) {
    out.push_back(box);
    return whole;
  }
  // The best cut along one axis: line i's marked span across it is [lo[i], hi[i]] (lo > hi:
  // none); the part before the cut at k is lines [0, k), the part after [k, n). The parts'
  // boxes in (along, across) order.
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
    int firstAny = 0, lastAny = n - 1;
    while (firstAny < n && lo[firstAny] > hi[firstAny]) ++firstAny;
    while (lastAny >= 0 && lo[lastAny] > hi[lastAny]) --lastAny;
    int sufLo = INT32_MAX, sufHi = INT32_MIN, sufFirst = n;
    for (int k = n - 1; k >= 1; --k) {
      if (lo[k] <= hi[k]) sufLo = std::min(sufLo, lo[k]), sufHi = std::max(sufHi, hi[k]), sufFirst = k;
      if (preLast[k] < 0 || sufFirst >= n) continue;
      const TileBox a{origin + firstAny, preLo[k], origin + preLast[k] + 1, preHi[k] + 1};
      const TileBox b{origin + sufFirst, sufLo, origin + lastAny + 1, sufHi + 1};
      const int64_t area = a.area() + b.area();
      if (area < cut.area) cut = {area, k, a, b};
    }
    return cut;
  };
  // Across the rows: spans of x per row; across the columns: spans of y per column.
  const Cut rows = best(rowLo, rowHi, part.y0), cols = best(colLo, colHi, part.x0);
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
  if (marked_ == 0) return {};
  std::vector<TileBox> boxes;
  FitIn({0, 0, cols_, rows_}, rectCost / (kTile * kTile), boxes);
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
  seenMask_ = 8 * size - 1;
  seen_.assign(size / 8, 0);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const size_t s = Slot(pieces[i].hash);
    const size_t bit = (s >> 32) & seenMask_;
    seen_[bit >> 6] |= uint64_t{1} << (bit & 63);
    size_t at = s & mask_;
    while (slots_[at].second != kNone) at = (at + 1) & mask_;
    slots_[at] = {pieces[i].hash, static_cast<uint32_t>(i)};
  }
}

uint32_t PieceIndex::NextEqual(uint64_t hash, uint32_t from) const {
  if (slots_.empty()) return kNone;
  const size_t s = Slot(hash);
  const size_t bit = (s >> 32) & seenMask_;
  if (!((seen_[bit >> 6] >> (bit & 63)) & 1)) return kNone;
  uint32_t best = kNone;
  // Equal hashes lie along one probe run, which ends at an empty slot. A run is cut short
  // where many pieces are alike: a pair missed only marks more.
  size_t at = s & mask_;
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
  auto same = [](const Rect& r, const Rect& q) {
    return r.x == q.x && r.y == q.y && r.width == q.width && r.height == q.height;
  };
  // A box just marked from the same list (the second triangle of a shape drawn as its
  // outline is boxed by that outline, as the first) marks nothing more.
  Rect lastNow, lastBefore;
  auto mark = [&](const DrawnPiece& p, Rect& last) {
    if (same(p.box, last)) return;
    grid.Mark(p.box);
    last = p.box;
  };
  uint32_t i = 0, j = 0;  // now, before
  bool dropped = false;   // the last step left a piece of each list unpaired
  while (i < n && j < m) {
    if (now[i].hash == before[j].hash) {
      ++i, ++j;
      dropped = false;
      continue;
    }
    // The rest of a unit both of whose lists' pieces just went unpaired is left unpaired
    // too without looking it up (leaving pieces unpaired only marks more).
    if (dropped && same(now[i].box, now[i - 1].box) && same(before[j].box, before[j - 1].box)) {
      mark(now[i++], lastNow);
      mark(before[j++], lastBefore);
      continue;
    }
    // Skip whichever run is shorter to the next pair: pieces that went away, or new ones.
    const uint32_t inBefore = a.NextEqual(now[i].hash, j);
    const uint32_t inNow = b.NextEqual(before[j].hash, i);
    dropped = false;
    if (inBefore != kNone && (inNow == kNone || inBefore - j <= inNow - i)) {
      for (; j < inBefore; ++j) mark(before[j], lastBefore);
    } else if (inNow != kNone) {
      for (; i < inNow; ++i) mark(now[i], lastNow);
    } else {
      mark(now[i++], lastNow);
      mark(before[j++], lastBefore);
      dropped = true;
    }
  }
  for (; i < n; ++i) mark(now[i], lastNow);
  for (; j < m; ++j) mark(before[j], lastBefore);
}

}  // namespace eng
