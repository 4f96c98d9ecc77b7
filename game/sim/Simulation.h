#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace game {

// What one autoplayed battle came to.
struct BattleOutcome {
  int battle = 0;
  uint64_t seed = 0;
  double survived = 0;  // seconds of game time
  int level = 0;
  int score = 0;
  bool lost = false;
  std::string cause;  // the enemy kind and row at the line, "held" or why the battle failed
  std::map<std::string, int> bought;
  bool failed = false;  // the battle's process died or said nothing
};

// The balance simulator: many autoplayed headless battles at once, one process each (the
// engine's world is one per process), with a table of what each came to and three charts.
class Simulation {
 public:
  struct Options {
    int battles = 0;
    uint64_t seed = 1;   // battle i plays seed + i
    std::string tables;  // "" = the shipped tables
    int jobs = 0;        // 0 = one per core
    std::string out = "simulation";
    double limit = 3600;  // game seconds a battle may last
  };

  // Reads the words after `simulate`; "" or the fault.
  static std::string ParseArgs(const std::vector<std::string>& args, Options& out);
  // The `simulate` command: returns the exit status.
  static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  // Plays one battle in this process.
  static BattleOutcome RunOne(uint64_t seed, double limit);
  // One row a battle, one column per hero kind bought in any of them.
  static std::string Csv(const std::vector<BattleOutcome>& outcomes);
  static std::string Usage();
};

}  // namespace game
