#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/Singleton.h"

namespace game {

class PlacementGrid;

// Registers every cell of the battle and, on a slow schedule, destroys one of the cells
// nearest the enemy side, so that the defence has to give ground as the battle drags on.
class PlacementGridManager : public Singleton<PlacementGridManager> {
 public:
  static constexpr float kFirstDestroyDelay = 60;
  static constexpr float kShortDestroyDelay = 120;  // once more than kManyDestroyed are gone
  static constexpr float kLongDestroyDelay = 300;
  static constexpr int kManyDestroyed = 10;
  static constexpr int kDestroyCandidates = 5;
  // The cell to go is chosen this long before it is destroyed and crumbles meanwhile, so the
  // player sees it coming; the destructions themselves keep their times.
  static constexpr float kWarningTime = 3;

  std::vector<eng::Ref<PlacementGrid>> _placementGridList;  // registration order

  void Start() override;

  // Appends a cell to the registry (cells register themselves at start).
  void AddPlacementGridList(PlacementGrid* placementGrid);
  // Destroys one random cell among the `count` living, intact cells with the largest x.
  void DestroyRandomOneAmongTopByX(int count);
  // Picks that cell without destroying it (nullptr when none is left).
  PlacementGrid* PickRandomOneAmongTopByX(int count) const;

  // The cells DestroyRandomOneAmongTopByX picks from: intact ones, largest x first, ties in
  // registration order, at most `count`.
  std::vector<PlacementGrid*> DestroyCandidates(int count) const;
  // Registered cells that still exist and are destroyed.
  int DestroyedCount() const;
  // The pause before the next scheduled destruction, given how many cells are destroyed.
  static float DelayAfter(int destroyedCount);
  // The cell at (row, col), or nullptr.
  PlacementGrid* FindCell(int row, int col) const;

 private:
  eng::Routine DestroyScheduler();
};

}  // namespace game
