/*
 * Plays music and sound effects by list name and clip name from a catalogue. InitializeManager
 * must run first, since it fills the lists that the lookups search and gives them their sources.
 * Named music plays on one looping source, while an effect is looked up by FindSFX, gets a pooled
 * player from TakePlayer and is recorded by NoteStarted. A separate coroutine plays a shuffled
 * playlist on its own source reference, one entry after another.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioPlayer_SFX.h"
#include "game/framework/ObjectPoolManager.h"

namespace game {
namespace {
const char* kNoSource = "No AudioSource component found on the instantiated audio player!";
}  // namespace

void AudioManager::Start() {
  if (!IsInstance()) return;  // a copy that is about to be destroyed
  InitializeManager();
}

void AudioManager::InitializeManager() {
  // Without a catalogue both lists stay empty, so later play calls find no entry.
  if (!_audioDatas) {
    eng::Log::Error("AudioManager has no audio catalogue; nothing will sound");
    return;
  }
  // Music: every music list shares the one looping player.
  _bgmList.clear();
  // The lists hold pointers to the catalogue's own entries, so the catalogue must outlive them and
  // its lists must not be rebuilt while they are in use.
  for (AudioDataList& l : _audioDatas->bgmDataLists) _bgmList.push_back(&l);
  eng::GameObject* bgm = eng::GameObject::Create("[Audio_BGM]", &transform());
  eng::AudioSource* bgmSource = bgm->AddComponent<eng::AudioSource>();
  if (bgmSource) {
    bgmSource->loop = true;
    bgmPlayer_ = bgmSource;
    for (AudioDataList* l : _bgmList) l->audio = bgmSource;
  } else {
    eng::Log::Error(kNoSource);
  }
  CurrentVolume_BGM = 1;
  IsSoundOff_BGM = false;
  for (AudioDataList* l : _bgmList)
    if (l->audio) l->audio->mute = IsSoundOff_BGM;

  // Effects: each list gets a source that carries the volume and mute settings; the effects
  // themselves play on pooled players.
  _sfxList.clear();
  for (AudioDataList& l : _audioDatas->sfxDataLists) _sfxList.push_back(&l);
  for (AudioDataList* l : _sfxList) {
    eng::GameObject* holder = eng::GameObject::Create("[Audio_" + l->audioListName + "]", &transform());
    eng::AudioSource* source = holder->AddComponent<eng::AudioSource>();
    if (!source) {
      eng::Log::Error(kNoSource);
      // This list goes without a source, which is why the loops over the lists test audio before
      // using it.
      continue;
    }
    source->loop = false;
    l->audio = source;
  }
  CurrentVolume_SFX = 1;
  IsSoundOff_SFX = false;
  for (AudioDataList* l : _sfxList)
    if (l->audio) l->audio->mute = IsSoundOff_SFX;
}

// Returns the first match. A list with the right name but without the entry does not end the
// search, so several lists may share a name. The pointer refers to the catalogue itself and is
// null when nothing matches.
const AudioData* AudioManager::FindSFX(std::string_view list, std::string_view name) const {
  for (const AudioDataList* l : _sfxList) {
    if (l->audioListName != list) continue;
    for (const AudioData& e : l->audioDataList)
      if (e.audioCliName == name) return &e;
  }
  return nullptr;
}

eng::AudioSource* AudioManager::TakePlayer(const AudioData& entry) {
  // Without a pool in this scene there is no player to take; say so rather than stop the
  // caller's work.
  if (!_audioPlayer_SFX || !ObjectPoolManager::FindPool(_audioPlayer_SFX)) {
    eng::Log::Error("No object pool holds the sound-effect player in this scene; " + entry.audioCliName +
                    " is not played");
    return nullptr;
  }
  eng::GameObject* player = ObjectPoolManager::Release(_audioPlayer_SFX);
  eng::AudioSource* source = player->GetComponent<eng::AudioSource>();
  if (!source) {
    eng::Log::Error(kNoSource);
    // The player was already taken from the pool, so it is switched off again rather than left
    // active with nothing to play.
    player->SetActive(false);
    return nullptr;
  }
  // Tells the player how long its clip lasts; an entry without a clip counts as 0 seconds.
  if (auto* keeper = player->GetComponent<AudioPlayer_SFX>())
    keeper->Hold(entry.audioClip ? entry.audioClip->length() : 0.f);
  return source;
}

void AudioManager::NoteStarted(const std::string& name) {
  // The list is cleared lazily, by the first effect of a new frame: two starts in frame 10 are
  // kept together, and one in frame 12 begins a new list.
  if (startedFrame_ != eng::Time::frameCount) {
    startedFrame_ = eng::Time::frameCount;
    startedThisFrame_.clear();
  }
  startedThisFrame_.push_back(name);
}

void AudioManager::PlaySFX(std::string_view sfxListName, std::string_view sfxName) {
  const AudioData* entry = FindSFX(sfxListName, sfxName);
  if (!entry) {
    eng::Log::Warning("No AudioData found with name: " + std::string(sfxName));
    return;
  }
  eng::AudioSource* source = TakePlayer(*entry);
  if (!source) return;
  // The player is reused, so its clip and volume from an earlier effect are replaced before it
  // starts.
  source->clip = entry->audioClip;
  source->volume = CurrentVolume_SFX;
  source->Play();
  NoteStarted(entry->audioCliName);
}

void AudioManager::PlayBGM(std::string_view bgmListName, std::string_view name) {
  for (AudioDataList* l : _bgmList) {
    if (l->audioListName != bgmListName) continue;
    for (const AudioData& e : l->audioDataList) {
      if (e.audioCliName != name) continue;
      // All music lists point to the same source, so a new track replaces the one that is playing.
      // A match ends the search even when the source is gone; the warning is only for names that
      // were not found.
      if (eng::AudioSource* player = l->audio.Get()) {
        player->clip = e.audioClip;
        player->volume = CurrentVolume_BGM;
        player->Play();
      }
      return;
    }
  }
  eng::Log::Warning("No AudioData found with name: " + std::string(name));
}

void AudioManager::Play_Random_Audio(std::string_view sfxListName, std::string_view sfxName) {
  // The upper bound is excluded, so n is 1, 2 or 3. For the name "Hit" this picks "Hit", "Hit_2"
  // or "Hit_3".
  int n = eng::Random::Range(1, 4);
  std::string name(sfxName);
  if (n != 1) name += "_" + std::to_string(n);
  const AudioData* entry = FindSFX(sfxListName, name);
  // A variant that the catalogue lacks is skipped without a warning, unlike in PlaySFX.
  if (!entry) return;
  eng::AudioSource* source = TakePlayer(*entry);
  if (!source) return;
  source->PlayOneShot(entry->audioClip, CurrentVolume_SFX);
  source->volume = CurrentVolume_SFX;
  NoteStarted(entry->audioCliName);
}

void AudioManager::PlayRandomBGM(std::vector<AudioData> audioData) {
  randomBgmList = std::move(audioData);
  // The old routine is stopped before a new one starts, so two playlists never run side by side. A
  // handle of 0 means that none is running.
  if (playlist_) StopRoutine(playlist_);
  playlist_ = 0;
  if (randomBgmList.empty()) {
    eng::Log::Warning("PlayRandomBGM: the playlist is empty");
    return;
  }
  playlist_ = StartRoutine(RandomBGMRoutine());
}

eng::Routine AudioManager::RandomBGMRoutine() {
  for (;;) {
    // The size is read again on each round, because the list can change while the routine waits.
    int count = static_cast<int>(randomBgmList.size());
    if (count == 0) co_return;
    int index = eng::Random::Range(0, count);
    // A single entry can only repeat itself; everything longer never repeats an index.
    while (count > 1 && index == lastBGMIndex) index = eng::Random::Range(0, count);
    lastBGMIndex = index;
    const AudioData& entry = randomBgmList[index];
    // The length is copied before the wait, so the reference into randomBgmList is not used after
    // the routine resumes.
    float length = entry.audioClip ? entry.audioClip->length() : 0.f;
    bgmName = entry.audioCliName;
    ++playlistPlays_;
    if (eng::AudioSource* source = audio_RandomBGM.Get()) {
      source->clip = entry.audioClip;
      source->volume = entry.volume;
      source->Play();
    }
    // A silent (empty) clip still waits a moment, so the playlist cannot spin in one frame.
    co_await eng::WaitForSeconds{std::max(length, 0.05f)};
  }
}

void AudioManager::SetBGMVolume(float volume) {
  // Stored as well as applied, because PlayBGM sets the volume from this field each time it starts
  // a track.
  CurrentVolume_BGM = volume;
  for (AudioDataList* l : _bgmList)
    if (l->audio) l->audio->volume = volume;
}

void AudioManager::SetSFXVolume(float volume) {
  // PlaySFX gives this volume to each pooled player as it starts; the loop below reaches only the
  // lists' own sources.
  CurrentVolume_SFX = volume;
  for (AudioDataList* l : _sfxList)
    if (l->audio) l->audio->volume = volume;
}

void AudioManager::SetBGMMute() {
  IsSoundOff_BGM = !IsSoundOff_BGM;
  for (AudioDataList* l : _bgmList)
    if (l->audio) l->audio->mute = IsSoundOff_BGM;
}

void AudioManager::SetSFXMute() {
  IsSoundOff_SFX = !IsSoundOff_SFX;
  for (AudioDataList* l : _sfxList)
    if (l->audio) l->audio->mute = IsSoundOff_SFX;
}

std::string AudioManager::CurrentBGMName() const {
  eng::AudioSource* player = bgmPlayer_.Get();
  // Gives an empty name while the shared music player is missing, has no clip or is not playing.
  if (!player || !player->clip || !player->isPlaying()) return {};
  return player->clip->name();
}

std::vector<std::string> AudioManager::SFXStartedThisFrame() const {
  // The stored names stay until the next effect starts, so a list from an earlier frame is
  // reported as empty.
  if (startedFrame_ != eng::Time::frameCount) return {};
  return startedThisFrame_;
}

}  // namespace game
