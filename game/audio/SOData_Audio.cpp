/*
 * Turns a sound bank into the catalogue, copying entries in the bank's order and sorting the lists
 * into music and effects.
 */
#include "game/audio/SOData_Audio.h"

#include "engine/audio/SoundBank.h"

namespace game {

SOData_Audio SOData_Audio::FromBank(const eng::SoundBank& bank) {
  SOData_Audio catalogue;
  for (const eng::SoundBank::List& list : bank.lists()) {
    AudioDataList out;
    out.audioListName = list.name;
    // Any type other than BGM lands among the effect lists.
    out.audioType = list.type == eng::SoundBank::ListType::BGM ? AudioType::BGM : AudioType::SFX;
    for (const eng::SoundBank::Entry& e : list.entries)
      out.audioDataList.push_back(AudioData{e.id, e.name, e.clip, e.volume});
    (out.audioType == AudioType::BGM ? catalogue.bgmDataLists : catalogue.sfxDataLists).push_back(std::move(out));
  }
  return catalogue;
}

}  // namespace game
