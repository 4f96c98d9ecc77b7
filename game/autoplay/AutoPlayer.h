#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Driver.h"
#include "game/autoplay/BattleSnapshot.h"

namespace game {

/// Plays a whole battle by itself through the same pointer input a person uses: it reads the
/// state the driver's dump shows (as a BattleSnapshot, without building the JSON) and answers
/// with driver commands (collect a sun, drag a card onto a cell), so a battle runs from the
/// menu to the game-over screen with no one at the keyboard.
class AutoPlayer {
 public:
  /// What a battle came to, for the balance simulator.
  struct Result {
    nlohmann::json battle;              ///< the battle dump section at the end
    std::map<std::string, int> bought;  ///< heroes placed from the card bar, by kind
    std::string lostTo;                 ///< the enemy kind at the line when the battle was lost
    int lostRow = -1;
  };
  /// Where the time of a run went, in seconds of the steady clock (for benchmarks).
  struct Timings {
    double frames = 0;    ///< the frames its commands ran
    double reading = 0;   ///< taking the snapshot of the battle
    double deciding = 0;  ///< choosing what to do
    double commands = 0;  ///< running its commands, less their frames (finding what to point at, ...)
    long long decisions = 0;
  };
  struct Options {
    double maxSeconds = 3600;    ///< game seconds after which it stops even if the battle goes on
    int thinkEveryFrames = 6;    ///< frames between two decisions
    Result* result = nullptr;    ///< filled in when given
    double gameOverSeconds = 5;  ///< in a window: real seconds the game-over panel stays up
    Timings* timings = nullptr;  ///< added to when given
  };

  /// Runs until the battle ends (or the limit, or the game quits: its window closed, a signal);
  /// prints one summary line. A paused battle is resumed. Returns an exit status.
  static int Run(const eng::Driver::Host& host, std::ostream& out, std::ostream& err, Options options);

  /// One decision for a given state: the driver lines to send next (empty: wait). Pure, so
  /// that the choices can be tested without a running battle.
  static std::vector<std::string> Decide(const BattleSnapshot& state);
  /// The same for a state in the shape of the driver's dump (BattleSnapshot::FromJson).
  static std::vector<std::string> Decide(const nlohmann::json& state);
};

}  // namespace game
