#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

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
/// Clips are synthesised on a few worker threads at load time (the recipes are independent);
/// everything else, including the log messages, happens on the calling thread.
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

  /// A bank whose clips are synthesised at sampleRate (tools and fuzzing use a low one).
  explicit SoundBank(int sampleRate = AudioClip::kDefaultSampleRate) : sampleRate_(sampleRate) {}

  /// Synthesises every list file under prefix in the embedded data.
  static SoundBank LoadEmbedded(std::string_view prefix = "audio/");

  /// Adds the list held in one file's text; path names the file in messages.
  void AddFile(const std::string& path, std::string_view text);
  /// Adds several files (path, text) in order, synthesising their clips side by side.
  void AddFiles(const std::vector<std::pair<std::string, std::string_view>>& files);

  const std::vector<List>& lists() const { return lists_; }
  /// First list with this exact name, or nullptr.
  const List* FindList(std::string_view name) const;
  /// Clip of the first entry with this name in the first list of this name that holds it,
  /// searched the way the game's audio manager searches; null when absent.
  AudioClipPtr Find(std::string_view list, std::string_view clip) const;
  /// Number of entries over all lists.
  size_t clipCount() const;
  /// Wall-clock seconds spent synthesising (for the start-up budget).
  double synthSeconds() const { return synthSeconds_; }

 private:
  // Reads one file's list into lists_ (clips still empty) and hands back its recipes by entry.
  bool ParseFile(const std::string& path, std::string_view text,
                 std::vector<std::pair<size_t, nlohmann::json>>& recipes);
  bool ParseList(const std::string& path, nlohmann::json& doc, std::vector<std::pair<size_t, nlohmann::json>>& recipes);

  std::vector<List> lists_;
  int sampleRate_ = AudioClip::kDefaultSampleRate;
  double synthSeconds_ = 0;
};

}  // namespace eng
