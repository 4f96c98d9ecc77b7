#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

/// How a sound bank's clips are made (SoundBank::Loading).
struct SoundBankLoading {
  bool deferred = false;                             ///< hand the clips out at once; make them in the background
  bool background = true;                            ///< with deferred: false makes a clip only when first needed
  std::optional<std::filesystem::path> cacheFolder;  ///< keep rendered sounds here between runs
  std::vector<std::string> first;                    ///< lists made before the others
};

/// Every sound of the game, synthesised at start-up from the list files under one folder of
/// the embedded data (normally "audio/").
///
/// Layout: one JSON file per named list; files are read in path order, which is the order of
/// the lists (name files "10_ui.json", "20_ingame.json", ... to fix it). Each file is
///
///   {
///     "list": "UI",            the list name callers use (exact, case matters)
///     "type": "SFX",           "SFX" (effects) or "BGM" (music)
///     "clips": [
///       { "id": 1,             designer number (default: position in the list, from 1)
///         "name": "click.mp3", the clip name callers use (exact, case matters)
///         "volume": 1,         per-entry volume 0..1 (default 1)
///         "recipe": { ... } }  the sound, as described in Synth.h
///     ]
///   }
///
/// Every recipe is checked and measured at load time, on the calling thread, which logs its
/// faults and warnings there; the samples are made on a few worker threads (the recipes are
/// independent). By default the load waits for them. A deferred load (Loading::deferred)
/// hands the clips out at once and makes them in the background while the game runs, the
/// lists named in Loading::first first; a clip asked for before it is made is made (or
/// finished) for the one who asks, so it plays exactly as it would have. Destroying the bank
/// stops its workers at their next note; clips it gave out stay usable.
///
/// With Loading::cacheFolder, rendered samples are kept between runs (SoundCache): a clip
/// whose file is there and sound is read instead of synthesised; a damaged or mismatching
/// file is reported with a warning and made again. Messages that arise on the workers (a
/// damaged cache file, a cache that cannot be written) are logged on the game thread by
/// LogWorkerMessages, which Audio::Update calls every frame.
///
/// Faults never stop loading: a file that is not valid JSON or lacks its list is skipped
/// with an error naming the file (line and column for syntax); an entry whose recipe is bad
/// keeps its name and plays silence, with an error naming the list, the clip and the fault.
class SoundBank {
 public:
  enum class ListType { SFX = 0, BGM = 1 };

  /// One playable entry of a list.
  struct Entry {
    int id = 0;
    std::string name;
    float volume = 1;
    AudioClipPtr clip;  ///< never null
  };

  /// One named list, in file order.
  struct List {
    std::string name;
    ListType type = ListType::SFX;
    std::vector<Entry> entries;
    std::string file;  ///< the embedded path it came from
  };

  using Loading = SoundBankLoading;

  /// A bank whose clips are synthesised at sampleRate (tools and fuzzing use a low one).
  explicit SoundBank(int sampleRate = AudioClip::kDefaultSampleRate);
  ~SoundBank();
  SoundBank(SoundBank&&) noexcept;
  SoundBank& operator=(SoundBank&&) noexcept;

  /// Synthesises every list file under prefix in the embedded data.
  static SoundBank LoadEmbedded(std::string_view prefix = "audio/", const Loading& loading = {});

  /// Adds the list held in one file's text; path names the file in messages.
  void AddFile(const std::string& path, std::string_view text, const Loading& loading = {});
  /// Adds several files (path, text) in order, synthesising their clips side by side.
  void AddFiles(const std::vector<std::pair<std::string, std::string_view>>& files, const Loading& loading = {});

  /// Waits until every clip is made (tests, tools).
  void WaitUntilMade() const;
  /// Logs, on the calling thread, what the workers of every bank had to say since the last
  /// call (damaged cache files, a cache that cannot be written, a render that failed).
  static void LogWorkerMessages();

  const std::vector<List>& lists() const { return lists_; }
  /// First list with this exact name, or nullptr.
  const List* FindList(std::string_view name) const;
  /// Clip of the first entry with this name in the first list of this name that holds it,
  /// searched the way the game's audio manager searches; null when absent.
  AudioClipPtr Find(std::string_view list, std::string_view clip) const;
  /// Number of entries over all lists.
  size_t clipCount() const;
  /// Wall-clock seconds the loads took on the calling thread (for the start-up budget): the
  /// synthesis too unless it was deferred.
  double synthSeconds() const { return synthSeconds_; }

 private:
  // Reads one file's list into lists_ (clips still empty) and hands back its recipes by entry.
  bool ParseFile(const std::string& path, std::string_view text,
                 std::vector<std::pair<size_t, nlohmann::json>>& recipes);
  bool ParseList(const std::string& path, nlohmann::json& doc, std::vector<std::pair<size_t, nlohmann::json>>& recipes);

  struct Workers;

  std::vector<List> lists_;
  int sampleRate_ = AudioClip::kDefaultSampleRate;
  double synthSeconds_ = 0;
  std::vector<std::unique_ptr<Workers>> workers_;  // one crew per deferred load
};

}  // namespace eng
