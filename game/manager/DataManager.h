#pragma once
#include <string>
#include <vector>

#include "game/framework/Singleton.h"

namespace game {

// The settings the menus and the battle share; they survive scene loads and live in memory
// only, so every program start begins from the values set on the object.
class DataManager : public PersistentSingleton<DataManager> {
 public:
  std::vector<std::string> selectCard;  // cards the card bar shows, in order
  float value_SFX = 1;                  // 0..1
  float value_BGM = 1;                  // 0..1
  bool IsHollowmere = false;
  bool IsCindergate = false;
  bool IsStarfallow = false;
  bool IsWD = false;  // the battle's display toggle

  void BGMF() { IsHollowmere = true; }
  void BGMR() { IsCindergate = true; }
  void BGMY() { IsStarfallow = true; }
  // Clears all three track flags.
  void SetBgm() { IsHollowmere = IsCindergate = IsStarfallow = false; }

  void Start() override;
};

}  // namespace game
