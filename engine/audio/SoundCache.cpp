#include "engine/audio/SoundCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "engine/audio/Synth.h"

namespace eng {

namespace {

constexpr char kMagic[8] = {'E', 'M', 'B', 'S', 'O', 'U', 'N', 'D'};
constexpr uint32_t kFormat = 1;
constexpr uint32_t kByteOrder = 0x01020304;  // reads otherwise on a machine of the other order

// The fixed-size header in front of the samples (float32, the machine's order).
struct Header {
  char magic[8];
  uint32_t format;
  uint32_t byteOrder;
  uint32_t synthVersion;
  uint32_t sampleRate;
  uint64_t keyHash;
  uint64_t keyCheck;
  uint64_t sampleCount;
  uint64_t checksum;
  uint64_t reserved;
};
static_assert(sizeof(Header) == 64, "the header is laid out without padding");

uint64_t Fnv1a(const void* data, size_t size, uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// Over the samples' bits, a word at a time: cheap enough for a minute of music.
uint64_t Checksum(const std::vector<float>& samples) {
  uint64_t h = 0x9e3779b97f4a7c15ull ^ samples.size();
  for (float s : samples) {
    uint32_t bits;
    std::memcpy(&bits, &s, sizeof bits);
    h = (h ^ bits) * 0x100000001b3ull;
  }
  return Mix(h);
}

std::string Reason(int code) { return std::generic_category().message(code); }

struct File {
  std::FILE* f = nullptr;
  ~File() {
    if (f) std::fclose(f);
  }
};

}  // namespace

std::optional<std::filesystem::path> SoundCache::FolderFor(bool headless) {
  if (const char* chosen = std::getenv(kFolderVariable)) {
    if (*chosen == 0) return std::nullopt;
    return std::filesystem::path(chosen);
  }
  if (headless) return std::nullopt;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "embervale";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache" / "embervale";
  return std::nullopt;
}

SoundCache::Key SoundCache::KeyOf(const nlohmann::json& recipe, int sampleRate) {
  // Objects dump with their keys sorted, so the text is the same however the file spaced it.
  const std::string text = recipe.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const uint32_t prefix[2] = {Synth::kVersion, static_cast<uint32_t>(sampleRate)};
  Key key;
  key.hash = Fnv1a(text.data(), text.size(), Fnv1a(prefix, sizeof prefix, 0xcbf29ce484222325ull));
  key.check = Mix(Fnv1a(text.data(), text.size(), Fnv1a(prefix, sizeof prefix, 0x84222325cbf29ce4ull)) + text.size());
  return key;
}

std::filesystem::path SoundCache::PathOf(const Key& key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(key.hash));
  return folder_ / "sounds" / name;
}

std::optional<std::vector<float>> SoundCache::Load(const Key& key, size_t expectedSamples, int sampleRate,
                                                   std::string* problem) const {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<float>> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  const std::filesystem::path path = PathOf(key);
  // Opened without blocking and checked to be a plain file before anything is read: a pipe
  // or a device put in its place must not hang the worker or feed it without end.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // not made yet: no problem
    return fail("cannot be read (" + Reason(errno) + ")");
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail("is not a plain file");
  }
  File file;
  file.f = ::fdopen(fd, "rb");
  if (!file.f) {
    const int error = errno;
    ::close(fd);
    return fail("cannot be read (" + Reason(error) + ")");
  }
  // The size is checked against what the recipe makes before anything is allocated, so a
  // file can never decide how much is read.
  const auto size = static_cast<uint64_t>(info.st_size);
  const uint64_t wanted = sizeof(Header) + static_cast<uint64_t>(expectedSamples) * sizeof(float);
  if (size != wanted)
    return fail("is " + std::to_string(size) + " bytes, not the " + std::to_string(wanted) + " expected");
  Header h{};
  if (std::fread(&h, sizeof h, 1, file.f) != 1) return fail("ends inside its header");
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return fail("is not a sound cache file");
  if (h.format != kFormat || h.byteOrder != kByteOrder) return fail("has another layout");
  if (h.synthVersion != Synth::kVersion) return fail("was made by another version of the synthesiser");
  if (h.sampleRate != static_cast<uint32_t>(sampleRate)) return fail("holds another sample rate");
  if (h.keyHash != key.hash || h.keyCheck != key.check) return fail("holds another recipe");
  if (h.sampleCount != expectedSamples) return fail("holds another number of samples");
  std::vector<float> samples(expectedSamples);
  if (expectedSamples > 0 && std::fread(samples.data(), sizeof(float), expectedSamples, file.f) != expectedSamples)
    return fail("ends early");
  if (Checksum(samples) != h.checksum) return fail("does not match its checksum");
  for (float s : samples)
    if (!std::isfinite(s) || std::fabs(s) > 1.f) return fail("holds a sample out of range");
  return samples;
}

bool SoundCache::Store(const Key& key, const std::vector<float>& samples, int sampleRate, std::string* problem) const {
  auto fail = [&](const std::string& why) {
    if (problem) *problem = why;
    return false;
  };
  const std::filesystem::path path = PathOf(key);
  std::error_code code;
  std::filesystem::create_directories(path.parent_path(), code);
  if (code) return fail("cannot make " + path.parent_path().string() + " (" + code.message() + ")");
  // A name of its own per writer: two runs (or threads) may write the same sound at once.
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".tmp-%lu-%zx", static_cast<unsigned long>(::getpid()),
                std::hash<std::thread::id>{}(std::this_thread::get_id()));
  std::filesystem::path temp = path;
  temp += suffix;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.format = kFormat;
  h.byteOrder = kByteOrder;
  h.synthVersion = Synth::kVersion;
  h.sampleRate = static_cast<uint32_t>(sampleRate);
  h.keyHash = key.hash;
  h.keyCheck = key.check;
  h.sampleCount = samples.size();
  h.checksum = Checksum(samples);
  bool written = false;
  int error = 0;
  if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
    written = std::fwrite(&h, sizeof h, 1, f) == 1 &&
              (samples.empty() || std::fwrite(samples.data(), sizeof(float), samples.size(), f) == samples.size());
    if (!written) error = errno;
    if (std::fclose(f) != 0 && written) written = false, error = errno;
  } else {
    error = errno;
  }
  if (!written) {
    std::filesystem::remove(temp, code);
    return fail("cannot write " + temp.string() + " (" + Reason(error) + ")");
  }
  std::filesystem::rename(temp, path, code);
  if (code) {
    const std::string why = code.message();
    std::filesystem::remove(temp, code);
    return fail("cannot rename into " + path.string() + " (" + why + ")");
  }
  return true;
}

}  // namespace eng
