// The sound bank the game ships: every sound it plays is there, audible and of the right
// kind, and no two heroes' attacks sound alike.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/Content.h"
#include "engine/audio/SoundBank.h"
#include "support/CatalogueNames.h"

namespace {

// The shipped bank is synthesised once for the whole suite: it is the slow part.
class SoundBankTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once, before the first test of the suite. The tests share the one bank
  // and should only read it, or their results would depend on their order.
  static void SetUpTestSuite() {
    content::Install();
    bank = new eng::SoundBank(eng::SoundBank::LoadEmbedded("audio/"));
  }
  static void TearDownTestSuite() {
    delete bank;
    bank = nullptr;
  }
  // Static because a new fixture object is made for each test, while the bank has to outlast them
  // all.
  static eng::SoundBank* bank;
};
eng::SoundBank* SoundBankTest::bank = nullptr;

using testsupport::kMusicTracks;
using testsupport::kPlayedEffects;

TEST_F(SoundBankTest, EveryCatalogueEffectIsPresentAudibleAndShort) {
  for (const testsupport::PlayedSound& n : kPlayedEffects) {
    SCOPED_TRACE(std::string(n.list) + " / " + n.clip);
    eng::AudioClipPtr clip = bank->Find(n.list, n.clip);
    // ASSERT rather than EXPECT, since the lines below dereference the clip; a missing clip ends
    // the whole test, and later entries are not checked.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), n.clip) << "the mixer reports clips by this name";
    // The peak must lie above 0.3, so the effect can be heard, and at most at 1, the bound the
    // tracks are held to as well.
    EXPECT_GT(clip->Peak(), 0.3f);
    EXPECT_LE(clip->Peak(), 1.f);
    EXPECT_GT(clip->length(), 0.02f);
    EXPECT_LT(clip->length(), 4.f) << "an effect, not a track";
    EXPECT_EQ(bank->FindList(n.list)->type, eng::SoundBank::ListType::SFX);
  }
  // The loop proves that nothing is missing and the count that nothing is extra. The added 1 is
  // the menu theme.
  EXPECT_EQ(bank->clipCount(), std::size(kPlayedEffects) + std::size(kMusicTracks) + 1)
      << "nothing the game never plays";
}

TEST_F(SoundBankTest, TheMenuThemeIsAnAudibleLoopInAMusicListOfItsOwn) {
  const eng::SoundBank::List* menu = bank->FindList(testsupport::kMenuTheme.list);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->type, eng::SoundBank::ListType::BGM);
  eng::AudioClipPtr clip = bank->Find(testsupport::kMenuTheme.list, testsupport::kMenuTheme.clip);
  ASSERT_NE(clip, nullptr);
  EXPECT_GE(clip->length(), 30.f);
  EXPECT_LE(clip->Peak(), 1.f);
  // Measures whole five-second windows, so one loud moment cannot hide a silent stretch elsewhere.
  // A clip of 32 s is checked in six windows, and its last 2 s are not measured.
  for (float t = 0; t + 5 <= clip->length(); t += 5) EXPECT_GT(clip->Rms(t, t + 5), 0.03f) << "at " << t << " s";
  const auto& s = clip->samples();
  // When the clip repeats, the last sample is followed by the first, so a large step between them
  // would be heard.
  EXPECT_LT(std::fabs(s.front() - s.back()), 0.25f) << "the loop joins without a click";
}

TEST_F(SoundBankTest, TheThreeTracksAreMinuteLongSeamlessLoopsOfTheirOwn) {
  const eng::SoundBank::List* bgm = bank->FindList("BGM");
  ASSERT_NE(bgm, nullptr);
  EXPECT_EQ(bgm->type, eng::SoundBank::ListType::BGM);
  std::set<int> lengths;
  for (const char* name : kMusicTracks) {
    SCOPED_TRACE(name);
    eng::AudioClipPtr clip = bank->Find("BGM", name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->length(), 60.f);
    EXPECT_LE(clip->Peak(), 1.f);
    // Lengths are compared in whole tenths of a second: 61.24 s and 61.28 s both become 612 and
    // would count as one track, so the tracks must differ by more than that.
    lengths.insert(static_cast<int>(clip->length() * 10));
    // Audible all the way through, with no dead stretch.
    for (float t = 0; t + 5 <= clip->length(); t += 5) EXPECT_GT(clip->Rms(t, t + 5), 0.03f) << "at " << t << " s";
    const auto& s = clip->samples();
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.25f) << "the loop joins without a click";
  }
  EXPECT_EQ(lengths.size(), 3u) << "three different tracks";
}

TEST_F(SoundBankTest, HeroAttacksSoundDifferentFromEachOther) {
  const testsupport::PlayedSound attacks[] = {
      {"HeroCard_Nessim_Duvessa", "Duvessa攻击.MP3"}, {"HeroCard_Drossel_Ismere", "Ismere攻击.MP3"},
      {"HeroCard_Ambrel_Gulvane", "Gulvane攻击.MP3"}, {"HeroCard_Stavik_Brakka", "Brakka攻击.MP3"},
      {"HeroCard_Fentrel_Umbrin", "Umbrin攻击.MP3"},  {"HeroCard_Ruvvet_Pyrelle", "Pyrelle攻击.MP3"}};
  // Starting j after i compares each pair once, which makes 15 pairs for the six attacks. A single
  // differing sample is enough to pass.
  for (size_t i = 0; i < std::size(attacks); ++i)
    for (size_t j = i + 1; j < std::size(attacks); ++j) {
      SCOPED_TRACE(std::string(attacks[i].clip) + " vs " + attacks[j].clip);
      EXPECT_NE(bank->Find(attacks[i].list, attacks[i].clip)->samples(),
                bank->Find(attacks[j].list, attacks[j].clip)->samples());
    }
}

TEST_F(SoundBankTest, NamesMatchExactlyIncludingLetterCase) {
  // The bank holds two entries whose names differ only in the case of the extension, and they must
  // be separate clips. The spelling ".Mp3" matches neither, which rules out a lookup that falls
  // back to ignoring case.
  eng::AudioClipPtr lower = bank->Find("UI", "基础按钮.mp3");
  eng::AudioClipPtr upper = bank->Find("UI", "基础按钮.MP3");
  ASSERT_NE(lower, nullptr);
  ASSERT_NE(upper, nullptr);
  EXPECT_NE(lower, upper);
  EXPECT_EQ(bank->Find("ui", "基础按钮.mp3"), nullptr);
  EXPECT_EQ(bank->Find("UI", "基础按钮.Mp3"), nullptr);
  EXPECT_EQ(bank->Find("InGame", "基础按钮.mp3"), nullptr) << "a clip belongs to its list";
  EXPECT_EQ(bank->FindList("Nothing"), nullptr);
}

}  // namespace
