#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace game {

// A recorded run: what it needs to run again the same way (the game's version, the hash of its
// tables and other data, the seed, the first scene) and every input with the frame it came in,
// then the frame the run ended at and its state hash. The text is line-based, one input a line:
//
//   embervale-replay 1
//   game 0.1
//   data 5f0c1d2e3a4b5c6d
//   seed 2
//   scene -
//   delta 0.016666668
//   41 pointer 960 540
//   42 button left down
//   97 do hero HeroCard_Drossel_Ismere 2 3
//   end 5400 98e2b3f673e5ab4b
//
// A replay is outside input: it is read as data only. Its commands are the few driver commands
// that change the battle directly (Commands()); nothing in it names a file or runs a program.
struct Replay {
  static constexpr int kFormat = 1;

  struct Entry {
    enum class Kind { Input, Delta, Command };
    int frame = 0;  // the frame count when it came (before the next frame ran)
    Kind kind = Kind::Input;
    eng::InputEvent input;
    float delta = 0;                 // the real delta of the frames from here on
    std::vector<std::string> words;  // a command and its arguments
  };

  std::string game;  // the game's version
  std::string data;  // DataHash() of the build that recorded it
  uint64_t seed = 0;
  std::string startScene;  // "" = the first scene
  float delta = 1.f / 60;  // the real delta of every frame until an entry changes it
  std::vector<Entry> entries;
  int endFrame = 0;
  std::string endHash;

  std::string Text() const;
  // Reads a replay's text; returns "" or the fault, naming the line.
  static std::string Parse(std::string_view text, Replay& out);
  // Whether this build can play it: "" or why not.
  std::string CheckBuild() const;

  // The driver commands a replay holds and plays (the rest of its lines are inputs).
  static const std::set<std::string>& Commands();
  static std::string GameVersion();
  // 16 hex digits over every data file compiled into the game (or put in its place by
  // --tables): the tables, skeletons, looks and sounds.
  static std::string DataHash();
};

}  // namespace game
