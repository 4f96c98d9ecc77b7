#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/data/SOData.h"

namespace eng {
class SoundBank;
}

namespace game {

enum class AudioType { SFX = 0, BGM = 1 };

// One catalogue entry; callers name it by audioCliName, compared exactly (case matters).
struct AudioData {
  int id = 0;
  std::string audioCliName;
  eng::AudioClipPtr audioClip;
  float volume = 1;  // used only by the random playlist
};

// One named list of entries, searched in order, with the player the audio manager gives it.
struct AudioDataList {
  std::string audioListName;
  AudioType audioType = AudioType::SFX;
  std::vector<AudioData> audioDataList;
  eng::Ref<eng::AudioSource> audio;
};

// The audio catalogue: music lists and sound-effect lists.
class SOData_Audio : public SOData {
 public:
  std::vector<AudioDataList> bgmDataLists;
  std::vector<AudioDataList> sfxDataLists;

  // A catalogue with the bank's lists, each in the music or effect group by its type.
  static SOData_Audio FromBank(const eng::SoundBank& bank);
};

}  // namespace game
