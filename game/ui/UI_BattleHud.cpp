/*
 * Polls the game manager each frame and passes its wave, clock and score to the texts, remembering
 * the last values to detect a change.
 */
#include "game/ui/UI_BattleHud.h"

#include "engine/ui/Text.h"
#include "game/manager/GameManager.h"
#include "game/ui/UI_GameOver.h"

namespace game {

std::string UI_BattleHud::WaveLabel(int32_t level) { return "第" + std::to_string(level) + "波"; }

void UI_BattleHud::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // The remembered level starts at -1, so a first level of 0 counts as a change too.
  if (gm->currentGameLevel != shownLevel) {
    shownLevel = gm->currentGameLevel;
    if (eng::Text* t = text_Wave.Get()) t->text = WaveLabel(shownLevel);
  }
  // The clock as the game-over screen will show it.
  if (eng::Text* t = text_Time.Get()) {
    if (const long long s = UI_GameOver::WholeSeconds(gm->GAMETime); s != labelSeconds_) {
      labelSeconds_ = s;
      timeLabel_ = UI_GameOver::TimeLabel(gm->GAMETime);
    }
    // Compared with the text itself, so a text assigned later still receives the current label.
    if (timeLabel_ != t->text) t->text = timeLabel_;
  }
  if (gm->gameScore != shownScore) {
    shownScore = gm->gameScore;
    if (eng::Text* t = text_Score.Get()) t->text = std::to_string(shownScore);
  }
}

}  // namespace game
