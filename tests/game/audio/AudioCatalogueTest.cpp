// The shipped catalogue holds every (list, clip) pair the game plays, in the right group.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/foundation/Foundation.h"
#include "game/audio/SOData_Audio.h"
#include "support/CatalogueNames.h"

namespace {

// Looks up the names from the shared test tables in the catalogue's effect and music lists. Find
// matches list name, then clip name, and returns a pointer into the lists passed in, or null when
// no pair matches.
const game::AudioData* Find(const std::vector<game::AudioDataList>& lists, const std::string& list,
                            const std::string& clip) {
  for (const auto& l : lists)
    if (l.audioListName == list)
      for (const auto& e : l.audioDataList)
        if (e.audioCliName == clip) return &e;
  return nullptr;
}

TEST(AudioCatalogueTest, EveryPlayedNameIsInTheCatalogue) {
  // Content is installed before the catalogue is requested.
  content::Install();
  const game::SOData_Audio& catalogue = content::AudioCatalogue();
  for (const testsupport::PlayedSound& e : testsupport::kPlayedEffects) {
    SCOPED_TRACE(std::string(e.list) + " / " + e.clip);
    const game::AudioData* found = Find(catalogue.sfxDataLists, e.list, e.clip);
    // Asserts rather than expects, because the next lines dereference the result.
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->audioClip, nullptr);
    EXPECT_GT(found->audioClip->length(), 0.f);
    // The same pair must be absent from the music lists, so an effect filed under both groups
    // fails.
    EXPECT_EQ(Find(catalogue.bgmDataLists, e.list, e.clip), nullptr);
  }
  for (const char* track : testsupport::kMusicTracks) {
    SCOPED_TRACE(track);
    const game::AudioData* found = Find(catalogue.bgmDataLists, "BGM", track);
    ASSERT_NE(found, nullptr);
    EXPECT_GT(found->audioClip->length(), 10.f);
  }
  // The menu theme names its own list, so it is looked up apart from the "BGM" tracks.
  const game::AudioData* theme =
      Find(catalogue.bgmDataLists, testsupport::kMenuTheme.list, testsupport::kMenuTheme.clip);
  ASSERT_NE(theme, nullptr);
  EXPECT_GT(theme->audioClip->length(), 10.f);
}

}  // namespace
