#pragma once
// A small audio world for tests: a hand-made catalogue of short clips, the pooled effect
// player and an audio manager, built without the synthesiser.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioPlayer_SFX.h"
#include "game/audio/SOData_Audio.h"
#include "game/framework/ObjectPoolManager.h"

namespace testsupport {

inline eng::AudioClipPtr TestClip(const std::string& name, float seconds = 0.1f) {
  int n = static_cast<int>(seconds * eng::AudioClip::kDefaultSampleRate);
  return std::make_shared<eng::AudioClip>(name, std::vector<float>(n, 0.25f));
}

inline game::AudioDataList TestList(const std::string& name, game::AudioType type, std::vector<std::string> clips) {
  game::AudioDataList list;
  list.audioListName = name;
  list.audioType = type;
  int id = 1;
  for (const std::string& c : clips) list.audioDataList.push_back({id++, c, TestClip(c), 1});
  return list;
}

struct AudioKit {
  game::SOData_Audio catalogue;
  eng::Prefab player{"AudioPlayer_SFX", [](eng::GameObject& root) {
                       root.AddComponent<eng::AudioSource>();
                       root.AddComponent<game::AudioPlayer_SFX>();
                     }};
  game::AudioManager* manager = nullptr;

  AudioKit() {
    using game::AudioType;
    catalogue.sfxDataLists = {
        TestList("UI", AudioType::SFX, {"基础按钮.mp3", "暂停界面弹出.mp3"}),
        TestList("InGame", AudioType::SFX, {"残像突破防线.MP3", "放置角色.mp3"}),
        TestList("Hero", AudioType::SFX, {"攻击", "攻击_2"}),
        TestList("UI", AudioType::SFX, {"Late.mp3"}),
    };
    catalogue.bgmDataLists = {
        TestList("BGM", AudioType::BGM, {"Hollowmere.mp3", "Cindergate.mp3", "Starfallow.mp3"}),
        TestList("Menu", AudioType::BGM, {"Theme.mp3"}),
    };
  }

  // The pool manager and the audio manager; their Start hooks run in the next frame. Call
  // inside a World build so that the fields are set before Awake.
  void Build() {
    eng::GameObject* pools = eng::GameObject::Create("ObjectPoolManager");
    auto* pm = pools->AddComponent<game::ObjectPoolManager>();
    pm->vfx.push_back(game::ObjectPool(&player, 1));
    eng::GameObject* go = eng::GameObject::Create("AudioManager");
    manager = go->AddComponent<game::AudioManager>();
    manager->_audioDatas = &catalogue;
    manager->_audioPlayer_SFX = &player;
    eng::GameObject* playlist = eng::GameObject::Create("[Audio_RandomBGM]", &go->transform());
    manager->audio_RandomBGM = playlist->AddComponent<eng::AudioSource>();
  }
};

}  // namespace testsupport
