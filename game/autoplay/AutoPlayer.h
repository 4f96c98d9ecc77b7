#pragma once
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Driver.h"

namespace game {

/// Plays a whole battle by itself through the same pointer input a person uses: it reads the
/// state the driver dumps and answers with driver commands (collect a sun, drag a card onto a
/// cell), so a battle runs from the menu to the game-over screen with no one at the keyboard.
class AutoPlayer {
 public:
  struct Options {
    double maxSeconds = 3600;  ///< game seconds after which it stops even if the battle goes on
    int thinkEveryFrames = 6;  ///< frames between two decisions
  };

  /// Runs until the battle ends (or the limit); prints one summary line. Returns an exit status.
  static int Run(const eng::Driver::Host& host, std::ostream& out, std::ostream& err, Options options);

  /// One decision for a given state: the driver lines to send next (empty: wait). Pure, so
  /// that the choices can be tested without a running battle.
  static std::vector<std::string> Decide(const nlohmann::json& state);
};

}  // namespace game
