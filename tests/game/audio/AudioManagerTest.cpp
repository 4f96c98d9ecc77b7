/*
 * Plays effects and music through the audio manager in a small built world, then reads back what
 * it did from the pooled players, the list sources, the captured log and the manager's record of
 * effects started this frame. Effects and music take separate routes: each effect sounds on a
 * player taken from the object pool, so effects can overlap, while the music lists share one
 * source whose clip is swapped. The fixture builds the scene and runs a frame before handing over
 * the manager, because the lists and their sources exist only after that start.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "game/audio/AudioManager.h"
#include "support/AudioFixture.h"
#include "support/AudioKit.h"

namespace {

class AudioManagerTest : public testsupport::AudioFixture {
 protected:
  // The kit must be built between BeginBuild and EndBuild, and the frame after it lets the manager
  // start. A failed assertion here keeps the test body from running with a wrong manager.
  void SetUp() override {
    AudioFixture::SetUp();
    eng::World::BeginBuild();
    kit.Build();
    eng::World::EndBuild();
    Frames(1);
    am = kit.manager;
    ASSERT_EQ(game::AudioManager::Instance(), am);
  }
  // Counts warnings whose whole text equals the given one, since the log was last cleared. Each
  // comparison adds 0 or 1.
  int Warnings(const std::string& text) const {
    int n = 0;
    for (const auto& e : logs) n += e.type == eng::LogType::Warning && e.message == text;
    return n;
  }
  // The pool's queue also holds idle players and may hold dead references, so both are filtered
  // out. The result keeps queue order, which the tests rely on when they take index 0 as the
  // effect started first.
  std::vector<eng::AudioSource*> ActivePlayers() const {
    std::vector<eng::AudioSource*> out;
    for (const auto& ref : game::ObjectPoolManager::FindPool(&kit.player)->queue)
      if (ref && ref->activeSelf()) out.push_back(ref->GetComponent<eng::AudioSource>());
    return out;
  }

  // The pool is looked up by the address of the kit's player template, so the kit has to stay in
  // place for the whole test.
  testsupport::AudioKit kit;
  game::AudioManager* am = nullptr;
};

TEST_F(AudioManagerTest, StartBuildsOneSharedMusicPlayerAndOneSourcePerEffectList) {
  eng::Transform& root = am->transform();
  ASSERT_NE(root.Find("[Audio_BGM]"), nullptr);
  EXPECT_NE(root.Find("[Audio_InGame]"), nullptr);
  EXPECT_NE(root.Find("[Audio_Hero]"), nullptr);
  ASSERT_EQ(am->_bgmList.size(), 2u);
  // Both music lists must point at the very same source, not at two equal ones. That is what lets
  // one list replace the music of another.
  EXPECT_EQ(am->_bgmList[0]->audio.Get(), am->_bgmList[1]->audio.Get());
  EXPECT_TRUE(am->_bgmList[0]->audio->loop);
  for (auto* l : am->_sfxList) EXPECT_FALSE(l->audio->loop);
}

TEST_F(AudioManagerTest, EffectNamesCompareExactly) {
  struct Case {
    const char* list;
    const char* clip;
    bool found;
  } cases[] = {
      {"UI", "基础按钮.mp3", true},      {"UI", "基础按钮.MP3", false},
      {"ui", "基础按钮.mp3", false},     {"UI", "Late.mp3", true},  // a later list of the same name is searched too
      {"InGame", "基础按钮.mp3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + "/" + c.clip);
    logs.clear();
    // No frame runs between the cases, so the record keeps growing: it holds one entry after the
    // first case and two after "Late.mp3". Only the difference from this size tells whether the
    // current case played.
    size_t before = am->SFXStartedThisFrame().size();
    am->PlaySFX(c.list, c.clip);
    EXPECT_EQ(am->SFXStartedThisFrame().size(), before + (c.found ? 1 : 0));
    EXPECT_EQ(Warnings(std::string("No AudioData found with name: ") + c.clip), c.found ? 0 : 1);
  }
}

// Both calls fall in the same frame, so the second must not take over the player that the first
// has just started.
TEST_F(AudioManagerTest, TwoEffectsInOneFrameSoundOnTwoPlayers) {
  am->PlaySFX("UI", "基础按钮.mp3");
  am->PlaySFX("InGame", "放置角色.mp3");
  std::vector<eng::AudioSource*> players = ActivePlayers();
  ASSERT_EQ(players.size(), 2u);
  EXPECT_NE(players[0], players[1]);
  EXPECT_TRUE(players[0]->isPlaying());
  EXPECT_TRUE(players[1]->isPlaying());
  EXPECT_EQ(players[0]->clip->name(), "基础按钮.mp3");
  EXPECT_EQ(players[1]->clip->name(), "放置角色.mp3");
  EXPECT_EQ(am->SFXStartedThisFrame(), (std::vector<std::string>{"基础按钮.mp3", "放置角色.mp3"}));
}

TEST_F(AudioManagerTest, PlayersReturnToThePoolWhenTheirSoundEnds) {
  am->PlaySFX("UI", "基础按钮.mp3");
  ASSERT_EQ(ActivePlayers().size(), 1u);
  Frames(12);  // the clip lasts 0.1 s
  EXPECT_TRUE(ActivePlayers().empty());
  am->PlaySFX("UI", "基础按钮.mp3");
  // A size still at 1 after the second play shows that the returned player was used again instead
  // of a new one being added.
  EXPECT_EQ(game::ObjectPoolManager::FindPool(&kit.player)->RuntimeSize(), 1);
}

TEST_F(AudioManagerTest, RandomVariantsAreDrawnEvenlyAndMissingOnesStaySilent) {
  // A fixed seed makes the counts below the same on each run.
  eng::Random::InitState(7);
  std::map<std::string, int> played;
  const int draws = 600;
  for (int i = 0; i < draws; ++i) {
    size_t before = am->SFXStartedThisFrame().size();
    am->Play_Random_Audio("Hero", "攻击");
    auto started = am->SFXStartedThisFrame();
    // A silent draw leaves the record as long as before. Without the size check its last entry, an
    // earlier clip, would be counted a second time.
    if (started.size() > before) ++played[started.back()];
    if (i % 50 == 49) Frames(1);
  }
  // Looks the name up with count, because operator[] would insert it.
  EXPECT_EQ(played.count("攻击_3"), 0u);
  // With three equally likely variants 600 draws give about 200 each, and the tolerance is 60
  // either way.
  EXPECT_NEAR(played["攻击"], draws / 3, draws / 10);
  EXPECT_NEAR(played["攻击_2"], draws / 3, draws / 10);
  // About a third of the draws name the missing variant: nothing plays and nothing is logged.
  EXPECT_NEAR(draws - played["攻击"] - played["攻击_2"], draws / 3, draws / 10);
  EXPECT_EQ(CountLogs(eng::LogType::Warning), 0);
}

TEST_F(AudioManagerTest, MusicListsShareOnePlayer) {
  am->PlayBGM("BGM", "Cindergate.mp3");
  // Fetched once and kept, so the checks after the next PlayBGM show that the same source received
  // the new clip.
  eng::AudioSource* player = am->BGMPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->clip->name(), "Cindergate.mp3");
  am->PlayBGM("Menu", "Theme.mp3");
  EXPECT_EQ(player->clip->name(), "Theme.mp3");
  EXPECT_EQ(am->CurrentBGMName(), "Theme.mp3");
  // The lower-case name matches no clip: it is logged once and the music already playing stays.
  am->PlayBGM("BGM", "cindergate.mp3");
  EXPECT_EQ(Warnings("No AudioData found with name: cindergate.mp3"), 1);
  EXPECT_EQ(player->clip->name(), "Theme.mp3");
}

TEST_F(AudioManagerTest, VolumeSettersReachLaterEffectsOnly) {
  am->PlaySFX("UI", "基础按钮.mp3");
  eng::AudioSource* early = ActivePlayers().at(0);
  am->SetSFXVolume(0.3f);
  am->PlaySFX("UI", "暂停界面弹出.mp3");
  std::vector<eng::AudioSource*> players = ActivePlayers();
  ASSERT_EQ(players.size(), 2u);
  // The player that was already sounding keeps the volume it started with. Only the one started
  // after the change gets 0.3.
  EXPECT_FLOAT_EQ(early->volume, 1.f);
  EXPECT_FLOAT_EQ(players[1]->volume, 0.3f);
  for (auto* l : am->_sfxList) EXPECT_FLOAT_EQ(l->audio->volume, 0.3f);
  am->SetBGMVolume(0.4f);
  EXPECT_FLOAT_EQ(am->BGMPlayer()->volume, 0.4f);
  // Starting another track must not put the volume back to its default.
  am->PlayBGM("BGM", "Hollowmere.mp3");
  EXPECT_FLOAT_EQ(am->BGMPlayer()->volume, 0.4f);
}

TEST_F(AudioManagerTest, MuteTogglesTheListSourcesButNotThePlayers) {
  am->PlaySFX("UI", "基础按钮.mp3");
  // The call takes no argument and flips the state, so the same call further down switches the
  // sound on again.
  am->SetSFXMute();
  EXPECT_TRUE(am->IsSoundOff_SFX);
  for (auto* l : am->_sfxList) EXPECT_TRUE(l->audio->mute);
  EXPECT_FALSE(ActivePlayers().at(0)->mute);
  am->SetSFXMute();
  for (auto* l : am->_sfxList) EXPECT_FALSE(l->audio->mute);
  am->SetBGMMute();
  EXPECT_TRUE(am->BGMPlayer()->mute);
  am->SetBGMMute();
  EXPECT_FALSE(am->BGMPlayer()->mute);
}

TEST_F(AudioManagerTest, RandomPlaylistNeverRepeatsAnIndex) {
  eng::Random::InitState(3);
  am->PlayRandomBGM(kit.catalogue.bgmDataLists[0].audioDataList);
  std::vector<int> order;
  std::string lastName;
  // Starts at a value no play count has, so the first track is recorded as well.
  int lastCount = -1;
  for (int frame = 0; frame < 600 && order.size() < 40; ++frame) {
    // A changed play count marks a new track. Comparing indices instead would hide the very repeat
    // this test looks for.
    if (am->playlistPlays() != lastCount) {
      lastCount = am->playlistPlays();
      order.push_back(am->lastBGMIndex);
      EXPECT_EQ(am->bgmName, kit.catalogue.bgmDataLists[0].audioDataList[am->lastBGMIndex].audioCliName);
      EXPECT_EQ(am->audio_RandomBGM->clip->name(), am->bgmName);
    }
    Frames(1);
  }
  // The loop may also end at its limit of 600 frames, so this makes sure enough tracks were seen
  // for the checks below to mean something.
  ASSERT_GE(order.size(), 20u);
  std::set<int> seen(order.begin(), order.end());
  EXPECT_EQ(seen.size(), 3u);
  for (size_t i = 1; i < order.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(order[i], order[i - 1]);
  }
}

TEST_F(AudioManagerTest, ALaterCopyDestroysItselfAndLeavesTheFirstInCharge) {
  testsupport::AudioKit other;
  eng::World::BeginBuild();
  other.Build();
  eng::World::EndBuild();
  // The second manager gets its start in this frame and has to give way to the first one.
  Frames(1);
  EXPECT_EQ(game::AudioManager::Instance(), am);
  EXPECT_EQ(eng::GameObject::Find("AudioManager"), &am->gameObject());
}

}  // namespace
