/*
 * Runs the battle's pause and game-over panels and the volume sliders. The game-over event leads
 * to GameOver, which stops time and fills in the results; Esc and lost focus lead to GameP, and
 * Esc again to GameX. Whether a panel is active is itself the state that IsPaused and IsGameOver
 * report. Slider changes go to the label, the audio manager and the settings. Pausing and game
 * over both set the time scale to 0, and resuming, restarting and returning to the menu set it
 * back to 1.
 */
#include "game/ui/UI_GameOver.h"

#include <cmath>
#include <limits>

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/framework/EventChannel.h"
#include "game/manager/DataManager.h"
#include "game/manager/GameManager.h"
#include "game/ui/PercentLabel.h"
#include "game/ui/TransientUI.h"

namespace game {

namespace {
void PlayUI(const char* clip) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("UI", clip);
}
void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.Get()) t->text = text;
}
bool Shown(const eng::Ref<eng::GameObject>& panel) {
  eng::GameObject* g = panel.Get();
  return g && g->activeSelf();
}
void Show(const eng::Ref<eng::GameObject>& panel, bool shown) {
  if (eng::GameObject* g = panel.Get()) g->SetActive(shown);
}
}  // namespace

std::string UI_GameOver::PercentLabel(float value) { return game::PercentLabel(value); }

long long UI_GameOver::WholeSeconds(float seconds) {
  // NaN and infinity are caught before the cast below, which has no defined result for them.
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  // As a float the largest long long rounds up to 2^63, one past the range, so the comparison must
  // include equality for the cast to stay defined.
  return seconds >= static_cast<float>(std::numeric_limits<long long>::max())
             ? std::numeric_limits<long long>::max()
             : static_cast<long long>(std::floor(seconds));
}

std::string UI_GameOver::TimeLabel(float seconds) {
  const long long s = WholeSeconds(seconds);
  // 125.9 seconds is floored to 125 and gives 2分5秒; the seconds are not padded with a zero.
  return std::to_string(s / 60) + "分" + std::to_string(s % 60) + "秒";
}

std::string UI_GameOver::ClosingMessage(int gameScore) {
  // A score of exactly kGoodScore already earns the success message.
  return gameScore < kGoodScore ? "更多残像入侵了Embervale......" : "成功为Embervale争取了更多时间！";
}

void UI_GameOver::Click() { PlayUI("基础按钮.mp3"); }

void UI_GameOver::OnEnable() {
  // Paired with the removal in OnDisable, so the subscription lasts only while this component is
  // enabled.
  if (eventChannel_GameOver) eventChannel_GameOver->AddListener(this, &UI_GameOver::GameOver);
}

void UI_GameOver::OnDisable() {
  if (eventChannel_GameOver) eventChannel_GameOver->RemoveListener(this, &UI_GameOver::GameOver);
}

void UI_GameOver::Start() {
  DataManager* settings = DataManager::Instance();
  const float musicVolume = settings ? settings->value_BGM : 1.f;
  const float effectVolume = settings ? settings->value_SFX : 1.f;
  AudioManager* audio = AudioManager::Instance();
  // A source assigned beforehand is kept; the manager's player is only the fallback.
  if (!bgm && audio) bgm = audio->BGMPlayer();

  if (eng::Slider* s = slider_bgm.Get()) s->SetValueWithoutNotify(musicVolume);
  if (eng::Slider* s = slider_sfx.Get()) s->SetValueWithoutNotify(effectVolume);
  if (eng::AudioSource* music = bgm.Get()) music->volume = musicVolume;
  if (audio) {
    audio->SetSFXVolume(effectVolume);
    audio->SetBGMVolume(musicVolume);
  }
  SetText(sfxvt, PercentLabel(effectVolume));
  SetText(bgmvt, PercentLabel(musicVolume));

  // Attached only now, so that setting the sliders above does not run them.
  eng::Ref<UI_GameOver> self(this);
  if (eng::Slider* s = slider_sfx.Get())
    sfxListener_ = s->onValueChanged.AddListener([self](float v) {
      // The handle is resolved on each call, so a slider change arriving after this screen is gone
      // does nothing.
      UI_GameOver* me = self.Get();
      if (!me) return;
      SetText(me->sfxvt, PercentLabel(v));
      if (AudioManager* a = AudioManager::Instance()) a->SetSFXVolume(v);
      if (DataManager* d = DataManager::Instance()) d->value_SFX = v;
    });
  if (eng::Slider* s = slider_bgm.Get())
    bgmListener_ = s->onValueChanged.AddListener([self](float v) {
      UI_GameOver* me = self.Get();
      if (!me) return;
      if (DataManager* d = DataManager::Instance()) d->value_BGM = v;
      SetText(me->bgmvt, PercentLabel(v));
      if (AudioManager* a = AudioManager::Instance()) a->SetBGMVolume(v);
      if (eng::AudioSource* music = me->bgm.Get()) music->volume = v;
    });
}

void UI_GameOver::OnDestroy() {
  if (eng::Slider* s = slider_sfx.Get()) s->onValueChanged.RemoveListener(sfxListener_);
  if (eng::Slider* s = slider_bgm.Get()) s->onValueChanged.RemoveListener(bgmListener_);
}

void UI_GameOver::Update() {
  // Keyboard and window focus work on unscaled input, so they act while time stands still.
  if (IsGameOver()) return;
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) {
    // Esc first closes what the player opened last (a hero's panel, a cursor), then pauses.
    if (IsPaused())
      GameX();
    else if (!TransientUI::CloseNewest())
      GameP();
    // Leaving here keeps a focus loss in the same frame from pausing again right after Esc has
    // resumed the battle.
    return;
  }
  // The pause check keeps a focus loss during a pause from replaying the sounds and stopping the
  // music again.
  if (eng::Input::FocusLost() && !IsPaused()) GameP();
}

bool UI_GameOver::IsPaused() const { return Shown(settingPanel); }

bool UI_GameOver::IsGameOver() const { return Shown(panelGameOver); }

void UI_GameOver::GameOver() {
  Click();
  eng::Time::SetTimeScale(0);
  GameManager* gm = GameManager::Instance();
  // Without a game manager the panel still appears, showing zero time and zero points.
  const float clock = gm ? gm->GAMETime : 0.f;
  const int points = gm ? gm->gameScore : 0;
  SetText(bc, TimeLabel(clock));
  SetText(score, std::to_string(points));
  SetText(SH, ClosingMessage(points));
  Show(panelGameOver, true);
}

void UI_GameOver::REgame() {
  Click();
  // Game over or a pause has left the scale at 0; it is put back before the active scene is loaded
  // again.
  eng::Time::SetTimeScale(1);
  eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex);
}

void UI_GameOver::GameExit() {
  Click();
  eng::Application::Quit();
}

// GameX undoes these steps in the same order: panel, sound, time scale, music. A step added here
// needs its counterpart there.
void UI_GameOver::GameP() {
  Click();
  Show(settingPanel, true);
  PlayUI("暂停界面弹出.mp3");
  eng::Time::SetTimeScale(0);
  if (eng::AudioSource* music = bgm.Get()) music->Stop();
}

void UI_GameOver::GameX() {
  Click();
  Show(settingPanel, false);
  PlayUI("退出暂停界面.mp3");
  eng::Time::SetTimeScale(1);
  if (eng::AudioSource* music = bgm.Get()) music->Play();
}

void UI_GameOver::GameBackMianMeun() {
  Click();
  eng::Time::SetTimeScale(1);
  eng::SceneManager::LoadScene("MainMenu");
}

}  // namespace game
