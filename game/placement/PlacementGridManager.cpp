/*
 * Keeps the list of cells and runs an endless routine that picks a doomed cell, warns, waits and
 * destroys it. The choice is made from DestroyCandidates, and the number of cells already
 * destroyed sets the pace. Cells are held as Refs and resolved at each use, since one may vanish
 * while the routine waits.
 */
#include "game/placement/PlacementGridManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/placement/PlacementGrid.h"

namespace game {

void PlacementGridManager::Start() { StartRoutine(DestroyScheduler()); }

// Expects each cell once: there is no duplicate check, and a doubled entry would be counted and
// drawn twice.
void PlacementGridManager::AddPlacementGridList(PlacementGrid* placementGrid) {
  _placementGridList.emplace_back(placementGrid);
}

std::vector<PlacementGrid*> PlacementGridManager::DestroyCandidates(int count) const {
  std::vector<PlacementGrid*> intact;
  for (const auto& ref : _placementGridList)
    if (PlacementGrid* cell = ref.Get(); cell && !cell->IsDestroyed) intact.push_back(cell);
  // Stable, so cells sharing a column keep their registration order.
  std::stable_sort(intact.begin(), intact.end(), [](PlacementGrid* a, PlacementGrid* b) {
    return a->transform().position().x > b->transform().position().x;
  });
  // Clamped before the cast, since a negative count would turn into a huge size and keep the whole
  // list. With x values 4, 9, 9, 7 and a count of 3, the result is 9, 9, 7.
  if (count < 0) count = 0;
  if (intact.size() > static_cast<size_t>(count)) intact.resize(static_cast<size_t>(count));
  return intact;
}

PlacementGrid* PlacementGridManager::PickRandomOneAmongTopByX(int count) const {
  std::vector<PlacementGrid*> candidates = DestroyCandidates(count);
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
}

void PlacementGridManager::DestroyRandomOneAmongTopByX(int count) {
  if (PlacementGrid* cell = PickRandomOneAmongTopByX(count)) cell->DestroyedCell();
}

int PlacementGridManager::DestroyedCount() const {
  int n = 0;
  for (const auto& ref : _placementGridList)
    if (PlacementGrid* cell = ref.Get(); cell && cell->IsDestroyed) ++n;
  return n;
}

// The limit itself still gets the long pause: 10 destroyed cells give 300 s, 11 give 120 s.
float PlacementGridManager::DelayAfter(int destroyedCount) {
  return destroyedCount > kManyDestroyed ? kShortDestroyDelay : kLongDestroyDelay;
}

PlacementGrid* PlacementGridManager::FindCell(int row, int col) const {
  for (const auto& ref : _placementGridList)
    if (PlacementGrid* cell = ref.Get(); cell && cell->row == row && cell->col == col) return cell;
  return nullptr;
}

eng::Routine PlacementGridManager::DestroyScheduler() {
  // The warning time is taken off each pause: 57 s plus 3 s puts the first destruction at 60 s,
  // and 297 s plus 3 s keeps later ones 300 s apart.
  co_await eng::WaitForSeconds{kFirstDestroyDelay - kWarningTime};
  for (;;) {
    eng::Ref<PlacementGrid> doomed = PickRandomOneAmongTopByX(kDestroyCandidates);
    if (PlacementGrid* cell = doomed.Get()) cell->WarnDestruction(kWarningTime);
    co_await eng::WaitForSeconds{kWarningTime};
    // Checked again after the wait, because the cell may have gone or been destroyed by another
    // call in the meantime.
    if (PlacementGrid* cell = doomed.Get(); cell && !cell->IsDestroyed) cell->DestroyedCell();
    co_await eng::WaitForSeconds{DelayAfter(DestroyedCount()) - kWarningTime};
  }
}

}  // namespace game
