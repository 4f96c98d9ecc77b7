#include "content/foundation/Foundation.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioPlayer_SFX.h"
#include "game/audio/SOData_Audio.h"
#include "game/diagnostics/Exception_handle.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/manager/DataManager.h"

namespace content {

game::SOData_Audio& AudioCatalogue() {
  static game::SOData_Audio catalogue = game::SOData_Audio::FromBank(eng::SoundBank::LoadEmbedded("audio/"));
  return catalogue;
}

const eng::Prefab* SfxPlayerPrefab() {
  // Looked up every time: the registry owns the template and may have been cleared.
  if (const eng::Prefab* p = eng::Resources::LoadPrefab("Prefabs/Audio/AudioPlayer_SFX")) return p;
  return eng::Resources::AddPrefab("Prefabs/Audio/AudioPlayer_SFX", [](eng::GameObject& root) {
    root.AddComponent<eng::AudioSource>();
    root.AddComponent<game::AudioPlayer_SFX>();
  });
}

void BuildPersistentObjects() {
  eng::GameObject* settings = eng::GameObject::Create("DataManager");
  auto* dm = settings->AddComponent<game::DataManager>();
  dm->selectCard = {"HeroCard_Tovrin_Orlune",  "HeroCard_Drossel_Ismere", "HeroCard_Stavik_Brakka",
                    "HeroCard_Nessim_Duvessa", "HeroCard_Ambrel_Gulvane", "HeroCard_Ruvvet_Pyrelle",
                    "HeroCard_Fentrel_Umbrin"};
  dm->value_SFX = 1;
  dm->value_BGM = 1;
  dm->IsHollowmere = true;

  eng::GameObject* audio = eng::GameObject::Create("AudioManager");
  auto* am = audio->AddComponent<game::AudioManager>();
  am->_audioDatas = &AudioCatalogue();
  am->_audioPlayer_SFX = SfxPlayerPrefab();
  eng::GameObject* playlist = eng::GameObject::Create("[Audio_RandomBGM]", &audio->transform());
  auto* source = playlist->AddComponent<eng::AudioSource>();
  am->audio_RandomBGM = source;
}

eng::GameObject* BuildCamera() {
  eng::GameObject* cam = eng::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 0, -10};
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->backgroundColor = {0.06f, 0.07f, 0.09f, 1};
  return cam;
}

game::ObjectPoolManager* BuildPoolManager() {
  eng::GameObject* go = eng::GameObject::Create("ObjectPoolManager");
  auto* pm = go->AddComponent<game::ObjectPoolManager>();
  pm->vfx.push_back(game::ObjectPool(SfxPlayerPrefab(), 8));
  return pm;
}

void BuildExceptionLog() {
  eng::Canvas* canvas = BuildScreenCanvas("ExceptionLogCanvas", "UI", 100);
  eng::Text* text =
      UiText("ExceptionLogText", canvas->transform(), {0, 0}, {20, 140}, {1100, 260}, "", 20, {1, 0.45f, 0.4f, 1});
  text->alignment = eng::TextAnchor::LowerLeft;
  text->shadowColor = {0, 0, 0, 0.8f};
  eng::GameObject* go = eng::GameObject::Create("ExceptionLog");
  auto* log = go->AddComponent<game::Exception_handle>();
  log->IsHandler = true;
  log->exepat_txt = text;
}

eng::Canvas* BuildScreenCanvas(const std::string& name, const std::string& sortingLayer, int sortingOrder) {
  eng::GameObject* go = eng::GameObject::Create(name);
  auto* canvas = go->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::RenderMode::ScreenSpaceCamera;
  canvas->sortingLayerName = sortingLayer;
  canvas->sortingOrder = sortingOrder;
  auto* rect = go->AddComponent<eng::RectTransform>();
  rect->sizeDelta = {eng::Camera::kLogicalWidth, eng::Camera::kLogicalHeight};
  return canvas;
}

eng::GameObject* UiElement(const std::string& name, eng::Transform& parent, eng::Vector2 anchor, eng::Vector2 position,
                           eng::Vector2 size) {
  eng::GameObject* go = eng::GameObject::Create(name, &parent);
  auto* rect = go->AddComponent<eng::RectTransform>();
  rect->Place(anchor, position, size);
  return go;
}

eng::Image* UiImage(const std::string& name, eng::Transform& parent, eng::Vector2 anchor, eng::Vector2 position,
                    eng::Vector2 size, eng::Color color, const eng::Sprite* sprite) {
  eng::GameObject* go = UiElement(name, parent, anchor, position, size);
  auto* image = go->AddComponent<eng::Image>();
  image->color = color;
  image->sprite = sprite;
  image->raycastTarget = false;
  return image;
}

eng::Text* UiText(const std::string& name, eng::Transform& parent, eng::Vector2 anchor, eng::Vector2 position,
                  eng::Vector2 size, const std::string& text, float fontSize, eng::Color color) {
  eng::GameObject* go = UiElement(name, parent, anchor, position, size);
  auto* label = go->AddComponent<eng::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

namespace {
const eng::Sprite* SharedSprite(const std::string& path, const std::function<std::shared_ptr<eng::Sprite>()>& make) {
  if (const eng::Sprite* s = eng::Resources::LoadSprite(path)) return s;
  return eng::Resources::AddSprite(path, make());
}
}  // namespace

eng::Button* UiButton(const std::string& name, eng::Transform& parent, eng::Vector2 anchor, eng::Vector2 position,
                      eng::Vector2 size, const std::string& caption, float fontSize, eng::Color fill,
                      std::function<void()> onClick) {
  const eng::Sprite* face = SharedSprite("Sprites/UI/ButtonFace", [] {
    return eng::Shapes::RoundedRect("ButtonFace", 96, 96, 22, eng::Color::White(), 4, {1, 1, 1, 0.55f});
  });
  eng::GameObject* go = UiElement(name, parent, anchor, position, size);
  auto* image = go->AddComponent<eng::Image>();
  image->sprite = face;
  image->type = eng::Image::Type::Sliced;
  image->SetSliceBorder(30);
  image->color = fill;
  auto* button = go->AddComponent<eng::Button>();
  button->targetGraphic = image;
  if (onClick) button->onClick.AddListener(std::move(onClick));
  auto* label = UiText(name + "_Text", go->transform(), {0.5f, 0.5f}, {0, 0}, size, caption, fontSize);
  label->bold = true;
  label->shadowColor = {0, 0, 0, 0.45f};
  return button;
}

eng::Slider* UiSlider(const std::string& name, eng::Transform& parent, eng::Vector2 anchor, eng::Vector2 position,
                      eng::Vector2 size, float minValue, float maxValue, float value) {
  const eng::Sprite* pill =
      SharedSprite("Sprites/UI/Pill", [] { return eng::Shapes::RoundedRect("Pill", 64, 32, 16, eng::Color::White()); });
  const eng::Sprite* knob = SharedSprite("Sprites/UI/Knob", [] {
    return eng::Shapes::Ellipse("Knob", 64, 64, eng::Color::White(), 5, {0.25f, 0.2f, 0.1f, 1});
  });
  eng::GameObject* go = UiElement(name, parent, anchor, position, size);
  auto* track = go->AddComponent<eng::Image>();
  track->sprite = pill;
  track->color = {0.1f, 0.1f, 0.12f, 0.75f};
  eng::GameObject* fill = eng::GameObject::Create("Fill", &go->transform());
  auto* fillRect = fill->AddComponent<eng::RectTransform>();
  fillRect->Stretch(4, 4, 4, 4);
  auto* fillImage = fill->AddComponent<eng::Image>();
  fillImage->sprite = pill;
  fillImage->color = {0.98f, 0.78f, 0.25f, 1};
  fillImage->raycastTarget = false;
  eng::GameObject* handle = eng::GameObject::Create("Handle", &go->transform());
  auto* handleRect = handle->AddComponent<eng::RectTransform>();
  handleRect->sizeDelta = {size.y * 1.6f, size.y * 1.6f};
  auto* handleImage = handle->AddComponent<eng::Image>();
  handleImage->sprite = knob;
  handleImage->color = {1, 0.97f, 0.88f, 1};
  handleImage->raycastTarget = false;
  auto* slider = go->AddComponent<eng::Slider>();
  slider->targetGraphic = track;
  slider->fillRect = fillRect;
  slider->handleRect = handleRect;
  slider->minValue = minValue;
  slider->maxValue = maxValue;
  slider->SetValueWithoutNotify(value);
  return slider;
}

eng::GameObject* WorldSprite(const std::string& name, const eng::Sprite* sprite, eng::Vector3 position,
                             const std::string& sortingLayer, int sortingOrder, eng::Transform* parent) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  go->transform().SetPosition(position);
  auto* renderer = go->AddComponent<eng::SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->sortingLayerName = sortingLayer;
  renderer->sortingOrder = sortingOrder;
  return go;
}

}  // namespace content
