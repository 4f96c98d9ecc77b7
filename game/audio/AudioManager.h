#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/audio/SOData_Audio.h"
#include "game/framework/Singleton.h"

namespace game {

// Plays music and sound effects by (list, clip) name from the audio catalogue. Music plays on
// one looping player that every music list shares; each effect plays on its own player taken
// from the scene's object pool, so effects overlap freely. Lives for the whole program.
class AudioManager : public PersistentSingleton<AudioManager> {
 public:
  SOData_Audio* _audioDatas = nullptr;            // the catalogue
  const eng::Prefab* _audioPlayer_SFX = nullptr;  // pooled effect player (an AudioSource)
  std::vector<AudioDataList*> _bgmList;           // the catalogue's music lists
  float CurrentVolume_BGM = 1;
  bool IsSoundOff_BGM = false;
  eng::Ref<eng::AudioSource> audio_RandomBGM;  // plays the random playlist
  std::vector<AudioData> randomBgmList;
  int lastBGMIndex = -1;
  std::string bgmName;                   // playlist entry playing now
  std::vector<AudioDataList*> _sfxList;  // the catalogue's effect lists
  float CurrentVolume_SFX = 1;
  bool IsSoundOff_SFX = false;

  // Plays one effect; an unknown (list, clip) pair logs "No AudioData found with name: ".
  void PlaySFX(std::string_view sfxListName, std::string_view sfxName);
  // Switches the shared music player to a clip and plays it from the start.
  void PlayBGM(std::string_view bgmListName, std::string_view bgmName);
  // Plays name, name_2 or name_3 (one third each); a missing variant plays nothing, silently.
  void Play_Random_Audio(std::string_view sfxListName, std::string_view sfxName);
  // Starts the endless random playlist; never the same index twice in a row.
  void PlayRandomBGM(std::vector<AudioData> audioData);
  void SetBGMVolume(float volume);
  void SetSFXVolume(float volume);
  void SetBGMMute();
  void SetSFXMute();
  // The start hook's steps again (a further music player and further list sources).
  void InitializeManager();

  // Name of the music clip now sounding on the music player, or "" (driver dump).
  std::string CurrentBGMName() const;
  // Clip names of the effects started in the current frame, in start order (driver dump).
  std::vector<std::string> SFXStartedThisFrame() const;
  // How many clips the random playlist has started.
  int playlistPlays() const { return playlistPlays_; }
  // The shared music player, or nullptr before the start hook.
  eng::AudioSource* BGMPlayer() const { return bgmPlayer_.Get(); }

  void Start() override;

 private:
  const AudioData* FindSFX(std::string_view list, std::string_view name) const;
  eng::AudioSource* TakePlayer(const AudioData& entry);
  void NoteStarted(const std::string& name);
  eng::Routine RandomBGMRoutine();

  eng::Ref<eng::AudioSource> bgmPlayer_;
  int startedFrame_ = -1;
  std::vector<std::string> startedThisFrame_;
  eng::RoutineId playlist_ = 0;
  int playlistPlays_ = 0;
};

}  // namespace game
