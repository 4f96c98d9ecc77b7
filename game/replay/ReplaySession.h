#pragma once
#include <ostream>
#include <string>

#include "engine/app/Application.h"
#include "game/replay/Replay.h"

namespace game {

// Records a run into a replay, or plays one back, by setting up the application's hooks: the
// input recorder, the driver's observer, the frame delta, the player and the end of the run.
class ReplaySession {
 public:
  // Records the run config describes into path, written when the run ends (whole or not at
  // all). Gives the run a seed if it has none, so that the replay repeats it. Returns "" or
  // why the file cannot be written (checked before the run starts).
  static std::string Record(eng::AppConfig& config, const std::string& path, std::ostream& err);
  // Reads and checks a replay file: "" or the fault.
  static std::string Load(const std::string& path, Replay& out);
  // Sets config up to play r back (its seed, first scene, frame deltas; the window's own
  // mouse and keys are ignored meanwhile). The run ends at the recorded frame with a verdict
  // line on out: exit status 0 when the state hash matches, 1 when it does not, 2 on a fault.
  static void Play(eng::AppConfig& config, const Replay& r, std::ostream& out, std::ostream& err);
};

}  // namespace game
