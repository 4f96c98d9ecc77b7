#include "game/manager/DataManager.h"

namespace game {

void DataManager::Start() {
  // A doomed copy (a scene that carries its own settings) must not touch the live flags.
  if (!IsInstance()) return;
  IsHollowmere = true;
}

}  // namespace game
