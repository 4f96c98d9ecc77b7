#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
class Slider;
class Text;
}  // namespace eng

namespace game {

class VoidEventChannel;

/// The battle's game-over panel and pause panel. When an enemy reaches the defended line it
/// stops time and shows the time survived, the score and a closing message; the pause panel
/// carries resume, the two volume sliders, restart, main menu and quit. Every button plays
/// the click sound first. Esc closes the newest open pop-up (TransientUI) or else opens and
/// closes the pause panel, and a window that loses the focus pauses.
class UI_GameOver : public eng::Component {
 public:
  eng::Ref<eng::GameObject> panelGameOver;
  VoidEventChannel* eventChannel_GameOver = nullptr;
  eng::Ref<eng::Text> bc;  // time survived
  eng::Ref<eng::Text> score;
  eng::Ref<eng::GameObject> settingPanel;
  eng::Ref<eng::Slider> slider_bgm;
  eng::Ref<eng::Slider> slider_sfx;
  eng::Ref<eng::AudioSource> bgm;  // the battle's music; the audio manager's player when unset
  eng::Ref<eng::Text> bgmvt;
  eng::Ref<eng::Text> sfxvt;
  eng::Ref<eng::Text> SH;  // closing message

  static constexpr int kGoodScore = 4000;

  /// Restarts the battle (reloads the active scene).
  void REgame();
  /// Quits the program.
  void GameExit();
  /// Pauses: shows the pause panel and stops time and music.
  void GameP();
  /// Resumes at normal speed and restarts the music.
  void GameX();
  /// Back to the main menu.
  void GameBackMianMeun();

  bool IsPaused() const;
  bool IsGameOver() const;

  /// A volume as plain digits: value × 100 in single precision, rounded half to even.
  static std::string PercentLabel(float value);
  /// "{minutes}分{seconds}秒" of the whole seconds of a clock.
  static std::string TimeLabel(float seconds);
  /// The whole seconds that label shows (none below zero or for a clock that is not finite).
  static long long WholeSeconds(float seconds);
  static std::string ClosingMessage(int gameScore);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void GameOver();
  static void Click();
  int bgmListener_ = 0;
  int sfxListener_ = 0;
};

}  // namespace game
