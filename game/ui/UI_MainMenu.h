#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Slider;
class Text;
}  // namespace eng

namespace game {

// The main menu: start and quit, the music and effect volume sliders with their percent
// labels, and the link button that opens the menu's page in the system browser. The sliders
// show the stored settings when the menu opens, but the audio manager keeps its present
// volumes until a slider moves.
class UI_MainMenu : public eng::Component {
 public:
  eng::Ref<eng::Slider> slider_bgm;
  eng::Ref<eng::Slider> slider_sfx;
  eng::Ref<eng::Button> sl;  // the link button
  eng::Ref<eng::Text> bgmvt;
  eng::Ref<eng::Text> sfxvt;
  // The link button's address, a setting of the menu; opened only through the engine's safe
  // opener (web addresses and the game's own pages).
  std::string url;

  // Starts a battle.
  void SwitchScene();
  // Quits the program.
  void ExitGame();

  void Start() override;
  void OnDestroy() override;

 private:
  int bgmListener_ = 0;
  int sfxListener_ = 0;
  int linkListener_ = 0;
};

// Keys of the title screen, as players expect: Enter starts the battle.
class MainMenuKeys : public eng::Component {
 public:
  eng::Ref<UI_MainMenu> menu;

  void Update() override;
};

}  // namespace game
