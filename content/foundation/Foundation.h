#pragma once
// Building blocks the scenes share: the audio catalogue, the persistent settings and audio
// objects, the pool manager, the camera and the game's look for UI widgets.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/ui/UIFactory.h"

namespace eng {
struct Sprite;
}  // namespace eng

namespace game {
class SOData_Audio;
class ObjectPoolManager;
}  // namespace game

namespace content {

// The audio catalogue asset, made from the embedded sound recipes on first use: the recipes
// are checked at once and their samples made in the background, the menu's theme first (a
// sound asked for before it is made is made for the asker, see eng::SoundBank).
game::SOData_Audio& AudioCatalogue();
// Where the catalogue keeps rendered sounds between runs (eng::SoundCache); none unless set
// before its first use. The executable sets it; tests and tools synthesise afresh.
void SetSoundCacheFolder(std::optional<std::filesystem::path> folder);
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

// The game's look for eng::UIFactory widgets: outlined button faces with white shadowed
// captions, full-height slider tracks with an outlined knob. Made on every call, since the
// sprites it names live in the resource registry.
eng::UIStyle GameStyle();
// The game's look for a button with this face colour and caption size.
eng::UIStyle ButtonStyle(eng::Color face, float fontSize);

// A world sprite object (a look), on a sorting layer.
eng::GameObject* WorldSprite(const std::string& name, const eng::Sprite* sprite, eng::Vector3 position,
                             const std::string& sortingLayer, int sortingOrder, eng::Transform* parent = nullptr);

// Row geometry of the battlefield: six rows, row 0 at the bottom.
constexpr int kRowCount = 6;
constexpr float kRow0Y = -2.73f;
constexpr float kRowHeight = 1.02f;
constexpr float kFieldRight = 3.3f;
inline float RowCentreY(int row) { return kRow0Y + kRowHeight * static_cast<float>(row); }

// The battle camera shows 2 x kBattleViewSize units vertically around kBattleViewCentreY:
// a little more than the field, so that the heads and health bars of tall enemies in the top
// row clear the card bar and the bottom row clears the panels along the bottom edge.
constexpr float kBattleViewSize = 5.25f;
constexpr float kBattleViewCentreY = 0.2f;

}  // namespace content
