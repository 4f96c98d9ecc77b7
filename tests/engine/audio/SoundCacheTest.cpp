// The sound cache is input from outside the program: every file is checked whole before its
// samples are used, and a file that does not fit is refused with the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/SoundCache.h"

namespace {

namespace fs = std::filesystem;
using Samples = std::vector<float>;
using Bytes = std::string;

// The rate goes into both the key and the file, so storing and loading must agree on it.
constexpr int kRate = 22050;

class SoundCacheFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own for each test, with a random name so that runs side by side do not meet.
    dir_ = fs::temp_directory_path() / ("embervale-sound-cache-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static Bytes Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Replaces the whole content; without that, a shortened file would keep the tail of the longer
  // one.
  static void Write(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  fs::path dir_;
  const nlohmann::json recipe_ = nlohmann::json::parse(R"({"layers": [{"wave": "sine", "freq": 440}]})");
  // Includes both ends of the scale, 1 and -1, which must still be accepted. Six samples of 4
  // bytes after a header of 64 make a file of 88 bytes.
  const Samples samples_ = {0.f, 0.5f, -0.5f, 1.f, -1.f, 0.25f};
};

TEST_F(SoundCacheFiles, KeepsSamplesBitForBitAndAMissingFileIsNoProblem) {
  eng::SoundCache cache(dir_);
  const auto key = eng::SoundCache::KeyOf(recipe_, kRate);
  std::string problem;
  // Nothing is loaded, but the problem stays empty. That is how a caller tells a sound not yet
  // made from a damaged file that deserves a warning.
  EXPECT_FALSE(cache.Load(key, samples_.size(), kRate, &problem));
  EXPECT_EQ(problem, "") << "not made yet";
  ASSERT_TRUE(cache.Store(key, samples_, kRate, &problem)) << problem;
  EXPECT_EQ(cache.PathOf(key).parent_path(), dir_ / "sounds");
  EXPECT_EQ(cache.Load(key, samples_.size(), kRate, &problem), samples_);
  EXPECT_EQ(problem, "");
  size_t files = 0;
  // Counts the regular files, each adding 1, to show that storing leaves just the finished one.
  for (const auto& entry : fs::directory_iterator(dir_ / "sounds")) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST_F(SoundCacheFiles, TheKeyFollowsTheRecipeNotItsSpacingAndTheRateToo) {
  const auto key = eng::SoundCache::KeyOf(recipe_, kRate);
  // The fields are also in another order here. The JSON library keeps an object's fields sorted by
  // name, so order and spacing are both gone before the key is computed.
  const auto respaced = nlohmann::json::parse(R"({ "layers" : [ { "freq" : 440, "wave" : "sine" } ] })");
  EXPECT_EQ(eng::SoundCache::KeyOf(respaced, kRate).hash, key.hash);
  EXPECT_EQ(eng::SoundCache::KeyOf(respaced, kRate).check, key.check);
  const auto retuned = nlohmann::json::parse(R"({"layers": [{"wave": "sine", "freq": 441}]})");
  EXPECT_NE(eng::SoundCache::KeyOf(retuned, kRate).hash, key.hash);
  EXPECT_NE(eng::SoundCache::KeyOf(recipe_, 8000).hash, key.hash);
}

TEST_F(SoundCacheFiles, ADamagedOrMismatchingFileIsRefusedWithTheReason) {
  eng::SoundCache cache(dir_);
  const auto key = eng::SoundCache::KeyOf(recipe_, kRate);
  ASSERT_TRUE(cache.Store(key, samples_, kRate, nullptr));
  const Bytes good = Read(cache.PathOf(key));
  // The inner function copies the position and the value, because both belong to a call that has
  // returned by the time it runs.
  auto poke = [](size_t at, char value) { return [=](Bytes& b) { b[at] = value; }; };
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* reason;
    // What the loader is asked for: by default the six samples, rate and key that were stored. The
    // cases that leave the file undamaged change one of these instead.
    size_t expected = 6;
    int rate = kRate;
    eng::SoundCache::Key key{};
  };
  eng::SoundCache::Key otherRecipe = key;
  // The hash stays the same, so the same file is opened, and the differing check value alone must
  // reveal that it belongs to another recipe.
  otherRecipe.check ^= 1;
  // Sizes follow from the 64-byte header: six samples give 88 bytes, and asking for five gives 64
  // + 20 = 84. A changed count leaves the size right, so it needs a check of its own. Position 64
  // + 5 lies inside the second sample, which no header field would give away, so the checksum has
  // to catch it.
  const Case cases[] = {
      {"cut inside the header", [](Bytes& b) { b.resize(20); }, "is 20 bytes, not the 88 expected"},
      {"cut inside the samples", [](Bytes& b) { b.resize(b.size() - 3); }, "is 85 bytes"},
      {"empty", [](Bytes& b) { b.clear(); }, "is 0 bytes"},
      {"a byte too many", [](Bytes& b) { b.push_back(0); }, "is 89 bytes"},
      {"another kind of file", poke(0, 'X'), "is not a sound cache file"},
      {"another layout", poke(8, 9), "has another layout"},
      {"the other byte order", poke(12, 1), "has another layout"},
      {"another synthesiser", poke(16, 77), "another version of the synthesiser"},
      {"a sample changed", poke(64 + 5, 0x11), "does not match its checksum"},
      {"a count that lies", poke(40, 7), "holds another number of samples"},
      {"fewer samples wanted", nullptr, "is 88 bytes, not the 84 expected", 5},
      {"another rate", nullptr, "holds another sample rate", 6, 8000},
      {"another recipe under the same name", nullptr, "holds another recipe", 6, kRate, otherRecipe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = good;
    // A case without damage holds an empty function, and calling that would throw.
    if (c.damage) c.damage(bytes);
    // Each case starts from the good bytes, so damages never add up.
    Write(cache.PathOf(key), bytes);
    std::string problem;
    const auto& asked = c.key.hash ? c.key : key;
    EXPECT_FALSE(cache.Load(asked, c.expected, c.rate, &problem));
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
  }
}

// The kind of file has to be checked before reading: opening a pipe with no writer blocks, and a
// device without end never stops giving bytes. A loader that read first would hang here rather
// than fail.
TEST_F(SoundCacheFiles, SomethingElseInAFilesPlaceIsRefusedWithoutBeingRead) {
  eng::SoundCache cache(dir_);
  const auto key = eng::SoundCache::KeyOf(recipe_, kRate);
  const fs::path path = cache.PathOf(key);
  fs::create_directories(path.parent_path());
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a folder", [&] { fs::create_directory(path); }},
      {"a pipe nobody writes to (reading it would wait for ever)", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"a link to a device without end", [&] { fs::create_symlink("/dev/zero", path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left. For the link this removes the link itself and not the
    // device it points to.
    fs::remove_all(path);
    c.make();
    std::string problem;
    EXPECT_FALSE(cache.Load(key, samples_.size(), kRate, &problem));
    EXPECT_EQ(problem, "is not a plain file");
  }
  fs::remove_all(path);
}

// Storing does not judge the samples and computes a matching checksum for them, so the loader's
// own range check is the last thing that can refuse the file. NaN needs care there: it fails every
// comparison, so a test for "above 1 or below -1" would let it through.
TEST_F(SoundCacheFiles, SamplesThatAreNotFiniteOrBeyondFullScaleAreRefusedEvenWithAGoodChecksum) {
  eng::SoundCache cache(dir_);
  const auto key = eng::SoundCache::KeyOf(recipe_, kRate);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1.5f}) {
    SCOPED_TRACE(bad);
    Samples s = samples_;
    s[2] = bad;
    ASSERT_TRUE(cache.Store(key, s, kRate, nullptr));
    std::string problem;
    EXPECT_FALSE(cache.Load(key, s.size(), kRate, &problem));
    EXPECT_NE(problem.find("holds a sample out of range"), std::string::npos) << problem;
  }
}

TEST_F(SoundCacheFiles, AFolderThatCannotBeMadeIsReportedNotThrown) {
  // A file in the folder's place makes creating anything below it fail, which the cache must turn
  // into a false result and a message. Loading from there has to fail just as quietly.
  Write(dir_ / "occupied", "a file where the folder should be");
  eng::SoundCache cache(dir_ / "occupied");
  std::string problem;
  EXPECT_FALSE(cache.Store(eng::SoundCache::KeyOf(recipe_, kRate), samples_, kRate, &problem));
  EXPECT_NE(problem.find("cannot make"), std::string::npos) << problem;
  EXPECT_FALSE(cache.Load(eng::SoundCache::KeyOf(recipe_, kRate), samples_.size(), kRate, &problem));
}

// The environment decides where the cache is; every variable is put back afterwards.
TEST(SoundCacheFolder, ComesFromTheVariableOrTheUsersCacheAndHeadlessRunsKeepNoneUnlessAsked) {
  const char* names[] = {eng::SoundCache::kFolderVariable, "XDG_CACHE_HOME", "HOME"};
  // Copies of the texts, since the pointers from getenv may not survive the changes below; no
  // value stands for a variable that was not set.
  std::vector<std::optional<std::string>> saved;
  for (const char* n : names)
    saved.push_back(std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt);
  struct Case {
    const char* what;
    // No value means unset and an empty text means set but empty. For the chosen folder the two
    // differ: unset goes on to the next variable, empty turns the cache off.
    std::optional<std::string> chosen, xdg, home;
    bool headless;
    std::optional<fs::path> expected;
  };
  // The chosen folder is used as it stands, even headless, while the other two get a subfolder
  // added: "/x" gives "/x/embervale" and "/h" gives "/h/.cache/embervale". A relative path is
  // passed over, so "rel" falls through to the home folder.
  const Case cases[] = {
      {"the variable, in a window", "/tmp/c", "/x", "/h", false, fs::path("/tmp/c")},
      {"the variable, headless", "/tmp/c", "/x", "/h", true, fs::path("/tmp/c")},
      {"the variable set empty turns it off", "", "/x", "/h", false, std::nullopt},
      {"XDG_CACHE_HOME", std::nullopt, "/x", "/h", false, fs::path("/x/embervale")},
      {"a relative XDG_CACHE_HOME is ignored", std::nullopt, "rel", "/h", false, fs::path("/h/.cache/embervale")},
      {"~/.cache", std::nullopt, std::nullopt, "/h", false, fs::path("/h/.cache/embervale")},
      {"no home at all", std::nullopt, std::nullopt, std::nullopt, false, std::nullopt},
      {"headless, not asked", std::nullopt, "/x", "/h", true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Same order as the names above, since the loop pairs them by index.
    const std::optional<std::string>* values[] = {&c.chosen, &c.xdg, &c.home};
    for (size_t i = 0; i < 3; ++i) *values[i] ? setenv(names[i], (*values[i])->c_str(), 1) : unsetenv(names[i]);
    // A check that does not end the test on failure, so the variables are still put back below.
    EXPECT_EQ(eng::SoundCache::FolderFor(c.headless), c.expected);
  }
  for (size_t i = 0; i < 3; ++i) saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

}  // namespace
