#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// Rendered sounds kept between runs, one file a clip, so a start-up need not synthesise
/// the music again. A file is named by a hash of the recipe, the sample rate and the
/// synthesiser's version (Synth::kVersion), so an edited recipe or a changed synthesiser
/// simply finds no file. Each file is checked whole before it is used: that it is a plain
/// file (a pipe or a device in its place is never read), its header (kind, versions, rate,
/// the recipe's two hashes, the sample count the caller expects), its exact size, a
/// checksum of the samples and every sample finite and within -1..1; anything else is a
/// damaged file, reported and made again. Files are written under a temporary name and
/// renamed, so a reader never sees half a file.
///
/// Safe to use from several threads at once (each call opens its own file).
class SoundCache {
 public:
  /// The environment variable that names the cache folder (empty: no cache).
  static constexpr const char* kFolderVariable = "EMBERVALE_CACHE_DIR";

  /// Where a run keeps its sounds: the folder EMBERVALE_CACHE_DIR names (none when it is set
  /// but empty); otherwise, for a run in a window, "embervale" in $XDG_CACHE_HOME (when it is
  /// an absolute path) or in ~/.cache; a headless run keeps none unless the variable asks.
  static std::optional<std::filesystem::path> FolderFor(bool headless);

  explicit SoundCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& folder() const { return folder_; }

  /// Identifies one recipe rendered at one rate by one version of the synthesiser.
  struct Key {
    uint64_t hash = 0;   ///< names the file
    uint64_t check = 0;  ///< a second, independent hash kept in the header
  };
  static Key KeyOf(const nlohmann::json& recipe, int sampleRate);

  /// The file a key is kept in.
  std::filesystem::path PathOf(const Key& key) const;

  /// The samples kept for key, when the file exists and holds exactly expectedSamples
  /// samples at sampleRate; nullopt otherwise. problem is set (and the file should be made
  /// again) when a file exists but is damaged or does not match.
  std::optional<std::vector<float>> Load(const Key& key, size_t expectedSamples, int sampleRate,
                                         std::string* problem) const;
  /// Keeps samples for key; false with problem set when the folder or file cannot be written.
  bool Store(const Key& key, const std::vector<float>& samples, int sampleRate, std::string* problem) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace eng
