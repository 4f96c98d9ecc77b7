#pragma once
// Building blocks the scenes share: the audio catalogue, the persistent settings and audio
// objects, the pool manager, the camera and the small UI builders.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace eng {
class Button;
class Canvas;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace eng

namespace game {
class SOData_Audio;
class ObjectPoolManager;
}  // namespace game

namespace content {

// The audio catalogue asset, synthesised from the embedded sound recipes on first use.
game::SOData_Audio& AudioCatalogue();
// The pooled sound-effect player template ("Prefabs/Audio/AudioPlayer_SFX").
const eng::Prefab* SfxPlayerPrefab();

// The game's sorting layers, back to front; merging again is harmless, so every scene that
// this part builds makes sure of them.
void RegisterSortingLayers();

// The settings ("DataManager") and audio manager ("AudioManager") objects. Every scene that
// can be entered first carries them; the copies of later scenes destroy themselves.
void BuildPersistentObjects();
// "Main Camera" at z = -10.
eng::GameObject* BuildCamera();
// "ObjectPoolManager" with the sound-effect player pool; scenes add their own pools.
game::ObjectPoolManager* BuildPoolManager();

// "ExceptionLog": the testers' label in the bottom-left corner that shows the last error.
void BuildExceptionLog();

// A screen canvas over the whole 1920 x 1080 layout.
eng::Canvas* BuildScreenCanvas(const std::string& name, const std::string& sortingLayer, int sortingOrder);
// A plain UI element placed at an anchor of its parent (anchor {0,1} = top-left).
eng::GameObject* UiElement(const std::string& name, eng::Transform& parent, eng::Vector2 anchor, eng::Vector2 position,
                           eng::Vector2 size);
eng::Image* UiImage(const std::string& name, eng::Transform& parent, eng::Vector2 anchor, eng::Vector2 position,
                    eng::Vector2 size, eng::Color color, const eng::Sprite* sprite = nullptr);
eng::Text* UiText(const std::string& name, eng::Transform& parent, eng::Vector2 anchor, eng::Vector2 position,
                  eng::Vector2 size, const std::string& text, float fontSize, eng::Color color = eng::Color::White());
// A rounded button with a caption; the click runs onClick.
eng::Button* UiButton(const std::string& name, eng::Transform& parent, eng::Vector2 anchor, eng::Vector2 position,
                      eng::Vector2 size, const std::string& caption, float fontSize, eng::Color fill,
                      std::function<void()> onClick);
// A horizontal slider with a track, fill and handle.
eng::Slider* UiSlider(const std::string& name, eng::Transform& parent, eng::Vector2 anchor, eng::Vector2 position,
                      eng::Vector2 size, float minValue, float maxValue, float value);

// A world sprite object (a look), on a sorting layer.
eng::GameObject* WorldSprite(const std::string& name, const eng::Sprite* sprite, eng::Vector3 position,
                             const std::string& sortingLayer, int sortingOrder, eng::Transform* parent = nullptr);

// Row geometry of the battlefield: six rows, row 0 at the bottom.
constexpr int kRowCount = 6;
constexpr float kRow0Y = -2.73f;
constexpr float kRowHeight = 1.02f;
constexpr float kFieldRight = 3.3f;
inline float RowCentreY(int row) { return kRow0Y + kRowHeight * static_cast<float>(row); }

}  // namespace content
