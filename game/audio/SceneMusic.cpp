/*
 * Asks the audio manager for the scene's clip, or does nothing without a manager.
 */
#include "game/audio/SceneMusic.h"

#include "game/audio/AudioManager.h"

namespace game {

void SceneMusic::Start() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM(bgmListName, bgmName);
}

}  // namespace game
