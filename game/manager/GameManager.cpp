/*
 * Holds the battle's shared state: the sun wallet, the game speed, the elapsed time and the wave
 * banner. Start chooses the music from DataManager's flags, connects the display button and the
 * speed slider, and fills the wallet. The wave event is listened to only between OnEnable and
 * OnDisable; each raise runs UpdateBC, and BannerText reads back what it put on screen.
 */
#include "game/manager/GameManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/manager/DataManager.h"

namespace game {

// Takes 64 bits so that a caller can add to the wallet before clamping without overflowing 32
// bits.
int32_t GameManager::ClampSun(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kMaxSun)); }

void GameManager::SetCurrentSunValue(int32_t value) { currentSunValue = ClampSun(value); }

void GameManager::RE() { eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex); }

void GameManager::GameTime(int x) { eng::Time::SetTimeScale(static_cast<float>(x)); }

void GameManager::OnEnable() {
  if (evnet_UpdateSunGenerateData) evnet_UpdateSunGenerateData->AddListener(this, &GameManager::UpdateBC);
}

void GameManager::OnDisable() {
  if (evnet_UpdateSunGenerateData) evnet_UpdateSunGenerateData->RemoveListener(this, &GameManager::UpdateBC);
}

void GameManager::Start() {
  DataManager* settings = DataManager::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (settings && audio) {
    if (settings->IsHollowmere) audio->PlayBGM("BGM", "Hollowmere.mp3");
    if (settings->IsCindergate) audio->PlayBGM("BGM", "Cindergate.mp3");
    if (settings->IsStarfallow) audio->PlayBGM("BGM", "Starfallow.mp3");
  }
  if (eng::Button* button = _button.Get()) {
    // Dropping the earlier listener first keeps a repeated Start from toggling the display twice
    // per click.
    button->onClick.RemoveListener(buttonListener_);
    buttonListener_ = button->onClick.AddListener([this] {
      DataManager* s = DataManager::Instance();
      if (!s) return;
      s->IsWD = !s->IsWD;
      if (eng::GameObject* wd = WD.Get()) wd->SetActive(s->IsWD);
    });
  }
  if (eng::Slider* slider = _slider.Get()) {
    slider->onValueChanged.RemoveListener(sliderListener_);
    // The slider value is scaled by ten, so 0.1 is normal speed and 0.5 is five times that.
    sliderListener_ = slider->onValueChanged.AddListener([](float v) { eng::Time::SetTimeScale(v * 10); });
  }
  currentSunValue = 200;
}

void GameManager::Update() { GAMETime += eng::Time::deltaTime; }

void GameManager::UpdateBC() {
  if (eng::GameObject* banner = bctext.Get()) banner->SetActive(true);
  std::string banner = "第" + std::to_string(currentGameLevel) + "波攻势";
  if (eng::Text* text = bc.Get()) text->text = banner;
  bannersShown.push_back(banner);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("InGame", "残像突破防线.MP3");
}

// No value means the banner is hidden; an empty string means it is visible but has no text
// element.
std::optional<std::string> GameManager::BannerText() const {
  eng::GameObject* banner = bctext.Get();
  if (!banner || !banner->activeInHierarchy()) return std::nullopt;
  if (eng::Text* text = bc.Get()) return text->text;
  return std::string();
}

}  // namespace game
