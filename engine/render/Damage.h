#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// Whole window pixels, x/y the top-left corner.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

/// The parts of a window a frame has to draw again, kept on a grid of small tiles. A box
/// marks every tile it may touch (its edges rounded outwards), so what lies outside the
/// marked tiles is certainly outside every box marked.
class DamageGrid {
 public:
  static constexpr int kTile = 8;

  /// A grid over a window of that size, nothing marked.
  void Reset(int width, int height);
  void MarkAll();
  void Mark(const Rect& box);
  /// Marks what `other` (of the same size) marks too.
  void Add(const DamageGrid& other);
  /// Whether a tile the box may touch is marked.
  bool Touches(const Rect& box) const;
  /// Marks the box when it touches a marked tile and leaves some of its tiles unmarked;
  /// true when it marked something.
  bool Spread(const Rect& box);
  /// The marked tiles as few rectangles (runs along the rows, runs of equal width merged down
  /// the rows), clipped to the window; they do not overlap.
  std::vector<PixelRect> Rects() const;
  /// Rectangles that cover every marked tile, do not overlap and keep few unmarked ones:
  /// the marked tiles' box is cut in two (across the rows or the columns, where the two
  /// halves' boxes hold the least) while that saves more than `rectCost` pixels a
  /// rectangle added, as weighed over the cuts below it. For drawing a part of a window
  /// again, where each rectangle costs about that many pixels' worth of drawing.
  std::vector<PixelRect> Fit(double rectCost) const;
  /// The share of the window's tiles that are marked.
  double share() const;
  bool empty() const { return marked_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // The tiles a box may touch, or false when it touches none.
  bool Span(const Rect& box, int& x0, int& y0, int& x1, int& y1) const;
  // The runs of marked cells (each `cell` pixels on a side) merged down the rows.
  std::vector<PixelRect> Runs(const std::vector<uint8_t>& cells, int cols, int rows, int cell) const;
  // A box of tiles, [x0, x1) x [y0, y1).
  struct TileBox {
    int x0, y0, x1, y1;
    int64_t area() const { return static_cast<int64_t>(x1 - x0) * (y1 - y0); }
  };
  // Fit's cuts of the marked tiles' box inside `part`: appends its rectangles, in tiles, to
  // `out` and returns their cost, in tiles (0: nothing marked there).
  double FitIn(const TileBox& part, double rectCost, std::vector<TileBox>& out) const;
  int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
  size_t marked_ = 0;
  std::vector<uint8_t> tiles_;
};

/// One thing a frame draws (a triangle, a text block): a hash of everything that decides its
/// pixels, and the window box it may touch.
struct DrawnPiece {
  uint64_t hash = 0;
  Rect box;
};

/// Finds, for a frame's pieces, the next one with a given hash from a position on.
class PieceIndex {
 public:
  void Build(const std::vector<DrawnPiece>& pieces);
  /// The first position at or after `from` holding that hash, or kNone.
  uint32_t NextEqual(uint64_t hash, uint32_t from) const;
  static constexpr uint32_t kNone = ~0u;

 private:
  // Open addressing: (hash, position) pairs, a power of two of slots at least twice the pieces.
  std::vector<std::pair<uint64_t, uint32_t>> slots_;
  size_t mask_ = 0;
  // One bit for each of eight times the slots, set for every hash held: most pieces of a busy
  // frame have no partner, and their look-ups end here, in a table small enough to stay cached,
  // instead of on a probe run in the large one.
  std::vector<uint64_t> seen_;
  size_t seenMask_ = 0;
};

/// Marks in `grid` where two frames' pieces (each list in drawing order) may differ. Equal
/// pieces are paired in order (neither list's order is crossed); every piece left without a
/// partner marks its box. Outside the marked tiles both frames draw the same pieces in the
/// same order, so their pixels are the same. The indices are of the two lists.
void MarkChanges(const std::vector<DrawnPiece>& before, const PieceIndex& beforeIndex,
                 const std::vector<DrawnPiece>& now, const PieceIndex& nowIndex, DamageGrid& grid);
void MarkChanges(const std::vector<DrawnPiece>& before, const std::vector<DrawnPiece>& now, DamageGrid& grid);

}  // namespace eng
