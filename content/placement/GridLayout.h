#pragma once
// The battlefield grid: six rows of nine cells. Row and column edges are the thresholds the
// champion sorts itself by, so a cell's sorting layer and order agree with what the champion
// computes for a point inside it; the last column ends at the field edge x = 3.3.
#include <array>

namespace content {

constexpr int kGridRows = 6;
constexpr int kGridCols = 9;
// Lower edges of rows 1..5 (row 0 lies below the first); the outer edges close the field.
constexpr std::array<float, kGridRows + 1> kRowEdges = {-3.24f, -2.23f, -1.24f, -0.2f, 0.79f, 1.86f, 2.88f};
constexpr std::array<float, kGridCols + 1> kColEdges = {-4.2f, -3.4f, -2.49f, -1.67f, -0.82f,
                                                        0.05f, 0.83f, 1.66f,  2.5f,   3.3f};

constexpr float CellCentreX(int col) { return (kColEdges[col] + kColEdges[col + 1]) / 2; }
constexpr float CellCentreY(int row) { return (kRowEdges[row] + kRowEdges[row + 1]) / 2; }
constexpr float CellWidth(int col) { return kColEdges[col + 1] - kColEdges[col]; }
constexpr float CellHeight(int row) { return kRowEdges[row + 1] - kRowEdges[row]; }

}  // namespace content
