#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"

namespace {

class SoundBankFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderr(false);
    id_ = eng::Log::AddCallback(
        [this](const std::string& m, const std::string&, eng::LogType t) { logs.emplace_back(t, m); });
  }
  void TearDown() override {
    eng::Log::RemoveCallback(id_);
    eng::Log::SetStderr(true);
  }
  std::vector<std::pair<eng::LogType, std::string>> logs;

 private:
  int id_ = 0;
};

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
  bank.AddFile("ui.json", R"({"list": "UI", "clips": [
      {"name": "click", "recipe": {"layers": [{"wave": "sine", "freq": 0}]}},
      {"name": "no recipe"},
      {"recipe": {}},
      {"name": "fine", "volume": 7, "recipe": {"layers": [{"wave": "sine", "freq": 300}]}},
      {"name": "big id", "id": 99999999999, "recipe": {"layers": [{"wave": "sine", "freq": 300}]}}]})");
  ASSERT_EQ(bank.lists().size(), 1u);
  ASSERT_EQ(bank.lists()[0].entries.size(), 4u) << "an entry without a name cannot be played, the others stay";
  EXPECT_EQ(bank.lists()[0].entries[3].id, 5) << "an id out of range falls back to the position";
  EXPECT_EQ(bank.Find("UI", "click")->Peak(), 0.f);
  EXPECT_EQ(bank.Find("UI", "no recipe")->Peak(), 0.f);
  EXPECT_GT(bank.Find("UI", "fine")->Peak(), 0.5f);
  std::vector<std::string> messages;
  for (auto& [type, m] : logs) messages.push_back(m);
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[0], "Sound recipe 'UI/no recipe': \"recipe\" is missing; it plays as silence");
  EXPECT_EQ(messages[1], "Sound list ui.json, clips[2]: an entry needs a \"name\" string; the entry is skipped");
  EXPECT_EQ(messages[2], "Sound list ui.json, clips[3] (fine): \"volume\" must be a number from 0 to 1; 1 is used");
  EXPECT_EQ(messages[3],
            "Sound list ui.json, clips[4] (big id): \"id\" must be a whole number from -2147483648 to 2147483647; 5 "
            "is used");
  EXPECT_EQ(messages[4],
            "Sound recipe 'UI/click': layers[0].freq must be between 1 and 20000, got 0; it plays as silence");
}

}  // namespace
