/*
 * Creates each channel on its first request as a function-local static, so later callers get the
 * same instance.
 */
#include "game/framework/EventChannels.h"

namespace game {

VoidEventChannel& EventChannels::LevelAdvance() {
  static VoidEventChannel channel;
  return channel;
}

VoidEventChannel& EventChannels::GameOver() {
  static VoidEventChannel channel;
  return channel;
}

EnemyDiedEventChannel& EventChannels::EnemyDied() {
  static EnemyDiedEventChannel channel;
  return channel;
}

}  // namespace game
