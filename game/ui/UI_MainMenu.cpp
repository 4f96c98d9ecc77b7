/*
 * Copies the stored volumes onto the menu's sliders and labels, then connects the controls, so
 * that one slider move updates the percent label, the stored setting and the audio manager
 * together. Start keeps the listener numbers, which OnDestroy needs to detach the same handlers.
 * The Enter key component starts the battle through the menu's own SwitchScene, so there is one
 * path into the battle scene.
 */
#include "game/ui/UI_MainMenu.h"

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/manager/DataManager.h"
#include "game/ui/PercentLabel.h"

namespace game {

namespace {
// A label that is not set is skipped, so the menu works without it.
void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.Get()) t->text = text;
}
}  // namespace

void UI_MainMenu::Start() {
  // With no settings object both sliders start at 1.
  DataManager* settings = DataManager::Instance();
  const float effectVolume = settings ? settings->value_SFX : 1.f;
  const float musicVolume = settings ? settings->value_BGM : 1.f;
  if (eng::Slider* s = slider_sfx.Get()) s->SetValueWithoutNotify(effectVolume);
  if (eng::Slider* s = slider_bgm.Get()) s->SetValueWithoutNotify(musicVolume);
  SetText(sfxvt, PercentLabel(effectVolume));
  SetText(bgmvt, PercentLabel(musicVolume));

  // Attached only now, so that setting the sliders above does not run them; the audio
  // manager hears of the stored volumes only when the player moves a slider.
  eng::Ref<UI_MainMenu> self(this);
  // The handler captures a Ref and resolves it at each call, so a call that comes after the menu
  // is gone returns early.
  if (eng::Slider* s = slider_sfx.Get())
    sfxListener_ = s->onValueChanged.AddListener([self](float v) {
      UI_MainMenu* me = self.Get();
      if (!me) return;
      SetText(me->sfxvt, PercentLabel(v));
      if (DataManager* d = DataManager::Instance()) d->value_SFX = v;
      if (AudioManager* a = AudioManager::Instance()) a->SetSFXVolume(v);
    });
  if (eng::Slider* s = slider_bgm.Get())
    bgmListener_ = s->onValueChanged.AddListener([self](float v) {
      UI_MainMenu* me = self.Get();
      if (!me) return;
      if (DataManager* d = DataManager::Instance()) d->value_BGM = v;
      SetText(me->bgmvt, PercentLabel(v));
      if (AudioManager* a = AudioManager::Instance()) a->SetBGMVolume(v);
    });
  if (eng::Button* b = sl.Get())
    linkListener_ = b->onClick.AddListener([self] {
      if (UI_MainMenu* me = self.Get()) eng::Application::OpenURL(me->url);
    });
}

void UI_MainMenu::OnDestroy() {
  // Each control is resolved again here, since it may already be gone when the menu is destroyed.
  if (eng::Slider* s = slider_sfx.Get()) s->onValueChanged.RemoveListener(sfxListener_);
  if (eng::Slider* s = slider_bgm.Get()) s->onValueChanged.RemoveListener(bgmListener_);
  if (eng::Button* b = sl.Get()) b->onClick.RemoveListener(linkListener_);
}

void UI_MainMenu::SwitchScene() { eng::SceneManager::LoadScene("GamePlay"); }

void UI_MainMenu::ExitGame() { eng::Application::Quit(); }

void MainMenuKeys::Update() {
  if (!eng::Input::GetKeyDown(eng::KeyCode::Return)) return;
  if (UI_MainMenu* m = menu.Get()) m->SwitchScene();
}

}  // namespace game
