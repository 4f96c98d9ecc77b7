#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

// The state hash of a battle: 64-bit FNV-1a over its logical state as the driver's dump
// sections give it (the scene's name, then "battle": wallet, clock, level, score, game over,
// waves; "heroes" and "enemies": kind, row, position, health, state and the rest of each;
// "champion": the meter and the champion on the field). Objects are hashed key by key in
// name order and the heroes and enemies in the order of their own encodings, so the hash does
// not depend on where the objects sit in the world. A number with a fraction is hashed as the
// bit pattern of the float it was (minus zero as zero), a whole number as a 64-bit integer.
class StateHash {
 public:
  // The dump sections the hash reads.
  static const std::vector<std::string>& Sections();
  static uint64_t Of(const nlohmann::json& dump);
  // 16 lower-case hex digits.
  static std::string Text(uint64_t hash);
  // The hash of the running game, as text.
  static std::string Current();
};

}  // namespace game
