/*
 * Loads sound lists from JSON text and checks both the clips that come out and the exact messages
 * logged on the way. A log callback gathers those messages, and tests clear the list between loads
 * to tell one load's from the next. The later tests load one shared list at once or deferred, with
 * or without background workers and a cache folder, and compare samples with those of a plain
 * load. Since workers keep their messages aside, those tests wait for the clips and then have the
 * messages logged before counting them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundCache.h"
#include "engine/core/Log.h"

namespace {

// Sends log lines into a list instead of the error stream, so that the faults provoked on purpose
// do not clutter the test output.
class SoundBankFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderr(false);
    id_ = eng::Log::AddCallback(
        [this](const std::string& m, const std::string&, eng::LogType t) { logs.emplace_back(t, m); });
  }
  void TearDown() override {
    // The callback holds a pointer to this fixture, so it must be gone before the fixture is.
    eng::Log::RemoveCallback(id_);
    eng::Log::SetStderr(true);
  }
  std::vector<std::pair<eng::LogType, std::string>> logs;

 private:
  int id_ = 0;
};

// An entry without an id takes its position counted from 1, and one without a volume takes 1. Two
// lists of the same name are both kept and not merged, so "one" exists twice and the search order
// decides.
TEST_F(SoundBankFiles, ListsKeepFileOrderIdsVolumesAndEntryOrder) {
  eng::SoundBank bank;
  bank.AddFiles({{"a.json", R"({"list": "Sfx", "clips": [
                     {"name": "one", "volume": 0.5, "recipe": {"layers": [{"wave": "sine", "freq": 300}]}},
                     {"name": "two", "id": 40, "recipe": {"layers": [{"wave": "saw", "freq": 300}]}}]})"},
                 {"b.json", R"({"list": "Sfx", "type": "BGM", "clips": [
                     {"name": "one", "recipe": {"layers": [{"wave": "square", "freq": 300}]}}]})"}});
  EXPECT_TRUE(logs.empty());
  ASSERT_EQ(bank.lists().size(), 2u);
  const eng::SoundBank::List& a = bank.lists()[0];
  EXPECT_EQ(a.file, "a.json");
  EXPECT_EQ(a.type, eng::SoundBank::ListType::SFX) << "effects unless told otherwise";
  ASSERT_EQ(a.entries.size(), 2u);
  EXPECT_EQ(a.entries[0].id, 1);
  EXPECT_FLOAT_EQ(a.entries[0].volume, 0.5f);
  EXPECT_EQ(a.entries[1].id, 40);
  EXPECT_FLOAT_EQ(a.entries[1].volume, 1.f);
  EXPECT_EQ(bank.lists()[1].type, eng::SoundBank::ListType::BGM);
  EXPECT_EQ(bank.Find("Sfx", "one"), a.entries[0].clip) << "the first list of a name is searched first";
}

TEST_F(SoundBankFiles, FaultyFilesAreSkippedAndFaultyRecipesPlaySilenceWithAClearMessage) {
  struct Case {
    std::string text;
    const char* message;
  };
  // Each text must lose the whole file with one error. The line number in the first comes from the
  // line break inside its text. 1e999 is too large for a double, so the parser refuses it even in
  // a field nobody reads. The 100000 nested arrays are valid JSON and have to get as far as the
  // check of the type without exhausting the stack.
  const Case skipped[] = {
      {"{\"list\": \"X\",\n \"clips\": [}", "Sound list bad.json: not valid JSON at line 2"},
      {R"({"clips": []})", "Sound list bad.json: \"list\" (the list name) is missing"},
      {R"({"list": "X", "type": "Music", "clips": []})", "\"type\" must be \"SFX\" or \"BGM\""},
      {R"({"list": "X"})", "\"clips\" (the array of entries) is missing"},
      {"[]", "the file must hold one JSON object"},
      {R"({"list": "X", "clips": [], "_gain": 1e999})", "Sound list bad.json: not valid JSON ("},
      {R"({"list": "X", "type": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "clips": []})",
       "\"type\" must be \"SFX\" or \"BGM\""},
  };
  for (const Case& c : skipped) {
    SCOPED_TRACE(c.text);
    logs.clear();
    eng::SoundBank bank;
    bank.AddFile("bad.json", c.text);
    EXPECT_TRUE(bank.lists().empty());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].first, eng::LogType::Error);
    EXPECT_NE(logs[0].second.find(c.message), std::string::npos) << logs[0].second;
    EXPECT_NE(logs[0].second.find("the file is skipped"), std::string::npos);
  }

  logs.clear();
  eng::SoundBank bank;
  // One fault in an entry must not cost the others. A missing or faulty recipe keeps the entry as
  // a silent clip, a wrong volume or id gets a default, and a missing name drops the entry, since
  // there would be nothing to find it by.
  bank.AddFile("ui.json", R"({"list": "UI", "clips": [
      {"name": "click", "recipe": {"layers": [{"wave": "sine", "freq": 0}]}},
      {"name": "no recipe"},
      {"recipe": {}},
      {"name": "fine", "volume": 7, "recipe": {"layers": [{"wave": "sine", "freq": 300}]}},
      {"name": "big id", "id": 99999999999, "recipe": {"layers": [{"wave": "sine", "freq": 300}]}}]})");
  ASSERT_EQ(bank.lists().size(), 1u);
  ASSERT_EQ(bank.lists()[0].entries.size(), 4u) << "an entry without a name cannot be played, the others stay";
  // The position counts the skipped entry too: this is the fourth entry kept but the fifth in the
  // file, so its id is 5 and does not shift when an earlier entry is dropped.
  EXPECT_EQ(bank.lists()[0].entries[3].id, 5) << "an id out of range falls back to the position";
  EXPECT_EQ(bank.Find("UI", "click")->Peak(), 0.f);
  EXPECT_EQ(bank.Find("UI", "no recipe")->Peak(), 0.f);
  EXPECT_GT(bank.Find("UI", "fine")->Peak(), 0.5f);
  std::vector<std::string> messages;
  for (auto& [type, m] : logs) messages.push_back(m);
  ASSERT_EQ(messages.size(), 5u);
  // The order is part of the check. Faults of the list itself come first, in file order; what is
  // wrong inside a recipe comes after them, which is why the very first entry, click, is reported
  // last.
  EXPECT_EQ(messages[0], "Sound recipe 'UI/no recipe': \"recipe\" is missing; it plays as silence");
  EXPECT_EQ(messages[1], "Sound list ui.json, clips[2]: an entry needs a \"name\" string; the entry is skipped");
  EXPECT_EQ(messages[2], "Sound list ui.json, clips[3] (fine): \"volume\" must be a number from 0 to 1; 1 is used");
  EXPECT_EQ(messages[3],
            "Sound list ui.json, clips[4] (big id): \"id\" must be a whole number from -2147483648 to 2147483647; 5 "
            "is used");
  EXPECT_EQ(messages[4],
            "Sound recipe 'UI/click': layers[0].freq must be between 1 and 20000, got 0; it plays as silence");
}

// Two effects (one with a misspelt field), a short track and a faulty recipe.
const char* const kRecipes[] = {
    R"({"layers": [{"wave": "sine", "freq": 500, "length": 0.1}]})",
    R"({"layers": [{"wave": "saw", "freq": 200, "lenght": 0.2}], "echo": {"delay": 0.05}})",
    R"({"music": {"bpm": 140, "instruments": {"i": {"layers": [{"wave": "triangle", "volume": 0.4}]}},
        "patterns": {"p": {"instrument": "i", "steps": "C4 E4 G4 C5"}}, "sections": {"s": ["p"]},
        "order": ["s", "s"]}})",
    R"({"layers": [{"wave": "sine"}]})",
};
// Matches the recipes by index, and the tests rely on it: recipe 0 is "a" and recipe 2 is "track".
const char* const kNames[] = {"a", "b", "track", "broken"};

std::string ListFile() {
  std::string clips;
  // The comma goes before each entry but the first, because JSON allows none after the last.
  for (size_t i = 0; i < std::size(kRecipes); ++i)
    clips += std::string(i ? "," : "") + R"({"name": ")" + kNames[i] + R"(", "recipe": )" + kRecipes[i] + "}";
  return R"({"list": "L", "clips": [)" + clips + "]}";
}

// Adds a temporary folder for the cache and one shared list to load in different ways. The folder
// is only named here, not created, so a load that caches must create it.
class DeferredSoundBank : public SoundBankFiles {
 protected:
  void SetUp() override {
    SoundBankFiles::SetUp();
    // The random number keeps test processes running at the same time out of each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("embervale-bank-" + std::to_string(std::random_device{}()));
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    SoundBankFiles::TearDown();
  }
  // No cache folder means that nothing is read from disk or kept there, which makes such a load
  // the reference for what the recipes really give.
  eng::SoundBank Load(bool deferred, std::optional<std::filesystem::path> cache = std::nullopt) {
    eng::SoundBank bank;
    bank.AddFile("l.json", text_,
                 {.deferred = deferred, .background = true, .cacheFolder = std::move(cache), .first = {}});
    return bank;
  }
  // Waits for every clip, then takes what the workers said.
  void Settle(const eng::SoundBank& bank) {
    // The order matters: a worker still busy could add a message after the log had been written,
    // and it would be missed here or turn up in a later count.
    bank.WaitUntilMade();
    eng::SoundBank::LogWorkerMessages();
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (auto& [type, m] : logs) out.push_back(m);
    return out;
  }

  std::filesystem::path dir_;
  const std::string text_ = ListFile();
};

TEST_F(DeferredSoundBank, GivesTheSameSoundsAndTheSameMessagesAsALoadThatWaits) {
  eng::SoundBank waited = Load(false);
  const std::vector<std::string> expected = Messages();
  // The misspelt field and the missing frequency give one message each; the two sound recipes give
  // none.
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_NE(expected[0].find("'L/b': layers[0].lenght: unknown field"), std::string::npos) << expected[0];
  EXPECT_NE(expected[1].find("'L/broken': layers[0].freq is missing"), std::string::npos) << expected[1];
  logs.clear();
  eng::SoundBank deferred = Load(true);
  EXPECT_EQ(Messages(), expected) << "a recipe's faults are found at load time either way";
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    eng::AudioClipPtr late = deferred.Find("L", name), made = waited.Find("L", name);
    EXPECT_EQ(late->samplesCount(), made->samplesCount()) << "known before the samples are made";
    // Reading the samples before settling is intended: the clip is made on this thread or awaited
    // from a worker, and the result has to be the same.
    EXPECT_EQ(late->samples(), made->samples());
  }
  Settle(deferred);
  // Making the samples must add nothing to the log, or a recipe's fault would be reported twice.
  EXPECT_EQ(Messages(), expected);
}

TEST_F(DeferredSoundBank, WithoutBackgroundWorkersAClipIsMadeOnlyWhenAskedFor) {
  eng::SoundBank bank;
  bank.AddFile("l.json", text_, {.deferred = true, .background = false, .cacheFolder = dir_, .first = {}});
  eng::AudioClipPtr a = bank.Find("L", "a"), track = bank.Find("L", "track");
  EXPECT_FALSE(a->ready());
  // This read is the one thing that makes the clip. The bank it is compared with has no cache, so
  // the two were synthesised independently.
  EXPECT_EQ(a->samples(), Load(false).Find("L", "a")->samples());
  EXPECT_FALSE(track->ready()) << "nobody asked for it";
  eng::SoundCache cache(dir_);
  // The key covers the recipe and the sample rate. With a rate other than the bank's, the paths
  // below would name files that never exist.
  auto keyOf = [](size_t i) { return eng::SoundCache::KeyOf(nlohmann::json::parse(kRecipes[i]), 22050); };
  EXPECT_TRUE(std::filesystem::exists(cache.PathOf(keyOf(0)))) << "kept once made";
  EXPECT_FALSE(std::filesystem::exists(cache.PathOf(keyOf(2))));
}

// The bank is gone at the end of the inner block, perhaps before a worker reached the track. The
// clip must therefore carry what it needs to be made and not refer back to its bank.
TEST_F(DeferredSoundBank, AClipOutlivesItsBankAndIsStillMadeRight) {
  eng::AudioClipPtr track;
  {
    eng::SoundBank bank = Load(true);
    track = bank.Find("L", "track");
  }
  EXPECT_EQ(track->samples(), Load(false).Find("L", "track")->samples());
}

TEST_F(DeferredSoundBank, TheCacheKeepsSoundsBetweenLoadsAndADamagedFileIsMadeAgainWithAWarning) {
  // The bank is a temporary, but settling waits for its clips, so the files have been written by
  // the time it goes.
  Settle(Load(true, dir_));
  EXPECT_EQ(Messages().size(), 2u) << "only the recipes' own messages";
  eng::SoundCache cache(dir_);
  auto keyOf = [](size_t i) { return eng::SoundCache::KeyOf(nlohmann::json::parse(kRecipes[i]), 22050); };
  // Stops at 3 to leave out the faulty recipe.
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(std::filesystem::exists(cache.PathOf(keyOf(i)))) << kNames[i];
  const eng::SoundBank fresh = Load(false);

  // A kept file is used as it is: give "a" other (valid) samples and the bank plays them.
  const size_t aCount = static_cast<size_t>(fresh.Find("L", "a")->samplesCount());
  // A sine never comes out as one constant value, so hearing 0.25 throughout proves that the file
  // was used. The count has to be the clip's own, or the file would be refused for its size.
  ASSERT_TRUE(cache.Store(keyOf(0), std::vector<float>(aCount, 0.25f), 22050, nullptr));
  // And cut the track's file short.
  std::filesystem::resize_file(cache.PathOf(keyOf(2)), 100);
  logs.clear();
  eng::SoundBank second = Load(true, dir_);
  Settle(second);
  EXPECT_EQ(second.Find("L", "a")->samples(), std::vector<float>(aCount, 0.25f));
  EXPECT_EQ(second.Find("L", "track")->samples(), fresh.Find("L", "track")->samples());
  const std::vector<std::string> m = Messages();
  ASSERT_EQ(m.size(), 3u);
  // The expected size is a header of 64 bytes and 4 bytes for each sample. The message stands
  // third, after the two about the recipes.
  EXPECT_EQ(m[2], "Sound cache: " + cache.PathOf(keyOf(2)).string() + " is 100 bytes, not the " +
                      std::to_string(64 + 4 * fresh.Find("L", "track")->samplesCount()) +
                      " expected; 'L/track' is synthesised again");

  logs.clear();
  // A third load without the cache warning shows that the second one replaced the damaged file and
  // did not merely work around it.
  Settle(Load(true, dir_));
  EXPECT_EQ(Messages().size(), 2u) << "the damaged file was written again";
}

TEST_F(DeferredSoundBank, ACacheThatCannotBeWrittenIsSaidOnceAndEverySoundStillPlays) {
  // A plain file standing where the folder should be makes creating the folder fail.
  std::ofstream(dir_.string() + "-file") << "not a folder";
  const std::filesystem::path occupied = dir_.string() + "-file";
  eng::SoundBank bank = Load(true, occupied);
  Settle(bank);
  // Removed by hand, since the clean-up at the end knows just the folder's own name, and before
  // the checks, so that a failed one cannot leave it behind. It must stay until the clips are
  // settled, or a worker could create the folder after all.
  std::filesystem::remove(occupied);
  const std::vector<std::string> m = Messages();
  // Three sounds fail to be stored but share a single message.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[2].rfind("Sound cache: cannot make ", 0), 0u) << m[2];
  EXPECT_NE(m[2].find("; sounds are synthesised again at the next start"), std::string::npos) << m[2];
  EXPECT_GT(bank.Find("L", "a")->Peak(), 0.5f);
}

}  // namespace
