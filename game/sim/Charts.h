#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "game/sim/Simulation.h"

namespace game {

// The simulator's pictures, drawn as 1920 x 1080 frames for the game's own renderer.
class Charts {
 public:
  // The share of battles still standing against game time, up to the time limit.
  static eng::DrawList Survival(const std::vector<BattleOutcome>& battles, double limit, const std::string& caption);
  // One point a battle: the level it reached across, its score up; lost and held told apart.
  static eng::DrawList ScoreByLevel(const std::vector<BattleOutcome>& battles, const std::string& caption);
  // The heroes bought per battle, by kind.
  static eng::DrawList HeroesBought(const std::vector<BattleOutcome>& battles, const std::string& caption);
};

}  // namespace game
