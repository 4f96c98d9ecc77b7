#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/EventChannel.h"
#include "game/framework/Singleton.h"

namespace eng {
class Text;
class Slider;
class Button;
}  // namespace eng

namespace game {

class SelectHero;
class UI_CardInformation;
class RemoveHero;
class UI_SummonHalvra;

// The battle's shared state: sun wallet, clock, level number, score, game-over flag, the card
// selection, the wave banner and the speed controls. Other components read and write the
// public fields directly; the instance is GameManager::Instance().
class GameManager : public Singleton<GameManager> {
 public:
  static constexpr int32_t kMaxSun = 9999999;

  int32_t currentSunValue = 0;
  std::optional<std::string> selectCardName;  // key of the selected card, none when nothing is selected
  int32_t costSunValue = 0;
  eng::Ref<SelectHero> selectHero;
  eng::Ref<UI_CardInformation> cardInformation;
  eng::Ref<RemoveHero> removeHero;
  int32_t currentGameLevel = 1;
  int32_t gameScore = 0;
  bool isGameOver = false;
  VoidEventChannel* evnet_UpdateSunGenerateData = nullptr;  // the level-advance channel
  eng::Ref<eng::GameObject> bctext;                         // the wave banner object
  eng::Ref<eng::Text> bc;                                   // the wave banner text
  eng::Ref<UI_SummonHalvra> MyUiSummonHalvra;
  eng::Ref<eng::Slider> _slider;          // speed: time scale = value x 10
  eng::Ref<eng::Button> _button;          // display toggle
  eng::Ref<eng::GameObject> WD;           // what the display toggle shows and hides
  float GAMETime = 0;                     // seconds of scaled time since the battle started
  std::vector<std::string> bannersShown;  // every banner text shown this battle, in order
  // Every skill fired this battle, by hero key; heroes that have gone keep their count.
  std::map<std::string, int, std::less<>> skillsFired;

  // The wallet; every write clamps to 0..9999999.
  int32_t CurrentSunValue() const { return currentSunValue; }
  void SetCurrentSunValue(int32_t value);
  // Clamps a wallet value the way every write does (for callers that compute current - price).
  static int32_t ClampSun(int64_t value);

  // Restarts the battle by reloading the active scene.
  void RE();
  // Sets the global time scale (0 pauses, 1 normal speed).
  void GameTime(int x);
  // Shows the wave banner with the level that begins and plays its sound.
  void UpdateBC();

  // The banner's text while the banner is shown, otherwise none (driver dump).
  std::optional<std::string> BannerText() const;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sliderListener_ = 0;
  int buttonListener_ = 0;
};

}  // namespace game
