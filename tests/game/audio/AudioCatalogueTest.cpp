// The shipped catalogue holds every (list, clip) pair the game plays, in the right group.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/foundation/Foundation.h"
#include "game/audio/SOData_Audio.h"

namespace {

const game::AudioData* Find(const std::vector<game::AudioDataList>& lists, const std::string& list,
                            const std::string& clip) {
  for (const auto& l : lists)
    if (l.audioListName == list)
      for (const auto& e : l.audioDataList)
        if (e.audioCliName == clip) return &e;
  return nullptr;
}

TEST(AudioCatalogueTest, EveryPlayedNameIsInTheCatalogue) {
  content::Install();
  const game::SOData_Audio& catalogue = content::AudioCatalogue();
  struct Entry {
    const char* list;
    const char* clip;
  };
  const Entry effects[] = {
      {"UI", "基础按钮.mp3"},
      {"UI", "基础按钮.MP3"},
      {"UI", "角色升级UI展开.MP3"},
      {"UI", "角色升级.MP3"},
      {"UI", "暂停界面弹出.mp3"},
      {"UI", "退出暂停界面.mp3"},
      {"InGame", "角色死亡.MP3"},
      {"InGame", "残像突破防线.MP3"},
      {"InGame", "放置角色.mp3"},
      {"InGame", "Halvra召唤音效.mp3"},
      {"HeroCard_Nessim_Duvessa", "Duvessa攻击.MP3"},
      {"HeroCard_Drossel_Ismere", "Ismere攻击.MP3"},
      {"HeroCard_Ambrel_Gulvane", "Gulvane攻击.MP3"},
      {"HeroCard_Ambrel_Gulvane", "HeroCard_Ambrel_Gulvane.MP3"},
      {"HeroCard_Stavik_Brakka", "Brakka攻击.MP3"},
      {"HeroCard_Stavik_Brakka", "Brakka技能.MP3"},
      {"HeroCard_Fentrel_Umbrin", "Umbrin攻击.MP3"},
      {"HeroCard_Ruvvet_Pyrelle", "Pyrelle攻击.MP3"},
      {"HeroCard_Tovrin_Orlune", "Orlune技能.MP3"},
      {"SpecialHero_Halvra_一阶段", "Halvra一阶段_第一段.MP3"},
      {"SpecialHero_Halvra_一阶段", "Halvra一阶段_第二段.MP3"},
      {"SpecialHero_Halvra_一阶段", "盾牌下砸_1（30fps）.mp3"},
      {"SpecialHero_Halvra_一阶段", "盾牌下砸_2（80fps）.mp3"},
      {"SpecialHero_Halvra_二阶段", "Halvra二阶段_第一段_蓄力.MP3"},
      {"SpecialHero_Halvra_二阶段", "Halvra二阶段_第二段_挥舞大剑.MP3"},
      {"SpecialHero_Halvra_二阶段", "Halvra二阶段_第四段_重砸.MP3"},
  };
  for (const Entry& e : effects) {
    SCOPED_TRACE(std::string(e.list) + " / " + e.clip);
    const game::AudioData* found = Find(catalogue.sfxDataLists, e.list, e.clip);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->audioClip, nullptr);
    EXPECT_GT(found->audioClip->length(), 0.f);
    EXPECT_EQ(Find(catalogue.bgmDataLists, e.list, e.clip), nullptr);
  }
  for (const char* track : {"Hollowmere.mp3", "Cindergate.mp3", "Starfallow.mp3"}) {
    SCOPED_TRACE(track);
    const game::AudioData* found = Find(catalogue.bgmDataLists, "BGM", track);
    ASSERT_NE(found, nullptr);
    EXPECT_GT(found->audioClip->length(), 10.f);
  }
}

}  // namespace
