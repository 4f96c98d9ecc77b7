/*
 * Builds the objects and styles that scenes are put together from: settings, audio, camera, pools,
 * the error text and the UI look. Each builder creates its objects, wires their fields and leaves
 * them to the engine. The sound catalogue and the effect player template are made on first
 * request, and the audio manager and the pools take the template through the same function. The
 * sound cache folder has to be set before the catalogue is first asked for.
 */
#include "content/foundation/Foundation.h"

#include <memory>

#include "content/ui/CardTemplates.h"
#include "engine/app/Application.h"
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

namespace {
// A static inside a function is made on first use, so the folder can be set at any point of
// start-up.
std::optional<std::filesystem::path>& SoundCacheFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}
}  // namespace

// Takes effect only before the first AudioCatalogue call, because the bank reads the folder once,
// when it is made.
void SetSoundCacheFolder(std::optional<std::filesystem::path> folder) { SoundCacheFolder() = std::move(folder); }

game::SOData_Audio& AudioCatalogue() {
  // The bank outlives the catalogue (it was made first) and stops its workers when the
  // program ends, without waiting for music nobody will hear. A headless run has no device
  // and so never needs a sample: it makes none unless something asks.
  static eng::SoundBank bank = eng::SoundBank::LoadEmbedded("audio/", {.deferred = true,
                                                                       .background = !eng::Application::isHeadless(),
                                                                       .cacheFolder = SoundCacheFolder(),
                                                                       .first = {"MenuBGM"}});
  static game::SOData_Audio catalogue = game::SOData_Audio::FromBank(bank);
  return catalogue;
}

// The pointer is good only while the registry keeps the template, so ask again after a clear
// instead of storing it in a static.
const eng::Prefab* SfxPlayerPrefab() {
  // Looked up every time: the registry owns the template and may have been cleared.
  if (const eng::Prefab* p = eng::Resources::LoadPrefab("Prefabs/Audio/AudioPlayer_SFX")) return p;
  return eng::Resources::AddPrefab("Prefabs/Audio/AudioPlayer_SFX", [](eng::GameObject& root) {
    // The source goes on first, so it is already there when the player component is added.
    root.AddComponent<eng::AudioSource>();
    root.AddComponent<game::AudioPlayer_SFX>();
  });
}

// Fields are filled in after AddComponent returns, so code that runs while a component is being
// added still sees its defaults.
void BuildPersistentObjects() {
  eng::GameObject* settings = eng::GameObject::Create("DataManager");
  auto* dm = settings->AddComponent<game::DataManager>();
  dm->selectCard.assign(kBattleCards.begin(), kBattleCards.end());
  dm->value_SFX = 1;
  dm->value_BGM = 1;
  dm->IsHollowmere = true;

  eng::GameObject* audio = eng::GameObject::Create("AudioManager");
  auto* am = audio->AddComponent<game::AudioManager>();
  // A plain pointer is enough here, as the catalogue is a static that lives until the program
  // ends.
  am->_audioDatas = &AudioCatalogue();
  am->_audioPlayer_SFX = SfxPlayerPrefab();
  eng::GameObject* playlist = eng::GameObject::Create("[Audio_RandomBGM]", &audio->transform());
  auto* source = playlist->AddComponent<eng::AudioSource>();
  am->audio_RandomBGM = source;
}

// The view size is left at the camera's default; a caller wanting another sets it through the
// returned object.
eng::GameObject* BuildCamera() {
  eng::GameObject* cam = eng::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->backgroundColor = {0.06f, 0.07f, 0.09f, 1};
  return cam;
}

game::ObjectPoolManager* BuildPoolManager() {
  eng::GameObject* go = eng::GameObject::Create("ObjectPoolManager");
  auto* pm = go->AddComponent<game::ObjectPoolManager>();
  // Uses the template that BuildPersistentObjects gives the audio manager; both hold the same
  // pointer unless the registry is cleared in between.
  pm->vfx.push_back(game::ObjectPool(SfxPlayerPrefab(), 8));
  return pm;
}

// The text starts empty, so nothing shows until something is written to it. The handler sits on an
// object of its own and keeps a bare pointer to the text, so the canvas must not be destroyed
// before it.
void BuildExceptionLog() {
  eng::Canvas* canvas =
      eng::UIFactory::CreateCanvas("ExceptionLogCanvas", eng::RenderMode::ScreenSpaceCamera, 100, nullptr, "UI");
  eng::Text* text = eng::UIFactory::CreateText(&canvas->transform(), "ExceptionLogText",
                                               {{0, 0}, {20, 140}, {1100, 260}}, "", 20, {1, 0.45f, 0.4f, 1});
  text->alignment = eng::TextAnchor::LowerLeft;
  text->shadowColor = {0, 0, 0, 0.8f};
  eng::GameObject* go = eng::GameObject::Create("ExceptionLog");
  auto* log = go->AddComponent<game::Exception_handle>();
  log->IsHandler = true;
  log->exepat_txt = text;
}

eng::UIStyle GameStyle() {
  eng::UIStyle style;
  style.buttonText = eng::Color::White();
  style.buttonTextShadow = {0, 0, 0, 0.45f};
  // The face is drawn white and carries no colour of its own; ButtonStyle picks that through the
  // button field.
  style.buttonSprite = eng::Resources::LoadOrAddSprite("Sprites/UI/ButtonFace", [] {
    return eng::Shapes::RoundedRect("ButtonFace", 96, 96, 22, eng::Color::White(), 4, {1, 1, 1, 0.55f});
  });
  style.buttonBorder = 30;
  style.track = {0.1f, 0.1f, 0.12f, 0.75f};
  style.fill = {0.98f, 0.78f, 0.25f, 1};
  style.handle = {1, 0.97f, 0.88f, 1};
  style.handleSprite = eng::Resources::LoadOrAddSprite("Sprites/UI/Knob", [] {
    return eng::Shapes::Ellipse("Knob", 64, 64, eng::Color::White(), 5, {0.25f, 0.2f, 0.1f, 1});
  });
  style.trackHeight = 1;
  style.fillInset = 4;
  style.handleSize = 1.6f;
  return style;
}

// Works on its own copy of the base style, so changing the face and font size here leaves other
// buttons as they were.
eng::UIStyle ButtonStyle(eng::Color face, float fontSize) {
  eng::UIStyle style = GameStyle();
  style.button = face;
  style.fontSize = fontSize;
  return style;
}

eng::GameObject* WorldSprite(const std::string& name, const eng::Sprite* sprite, eng::Vector3 position,
                             const std::string& sortingLayer, int sortingOrder, eng::Transform* parent) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  // This sets the world position, so a parent's offset does not shift the sprite: under an
  // unscaled, unrotated parent at x = 2, a position of x = 5 stays at 5 in the world and becomes 3
  // locally.
  go->transform().SetPosition(position);
  auto* renderer = go->AddComponent<eng::SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->sortingLayerName = sortingLayer;
  renderer->sortingOrder = sortingOrder;
  return go;
}

}  // namespace content
