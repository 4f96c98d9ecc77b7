#pragma once
// Every sound the game plays, as (list, clip) names of the audio catalogue, and the music
// tracks: the sound bank and the catalogue are both checked against this one list.
#include <cstddef>

namespace testsupport {

struct PlayedSound {
  const char* list;
  const char* clip;
};

inline constexpr PlayedSound kPlayedEffects[] = {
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
    {"InGame", "地块崩塌.mp3"},
    {"InGame", "收集阳光.mp3"},
    {"InGame", "选择卡牌.mp3"},
    {"InGame", "装备武器.mp3"},
    {"InGame", "无法装备.mp3"},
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

inline constexpr const char* kMusicTracks[] = {"Hollowmere.mp3", "Cindergate.mp3", "Starfallow.mp3"};
// The main menu's own theme, in a music list of its own.
inline constexpr PlayedSound kMenuTheme{"MenuBGM", "MainMenu.mp3"};

}  // namespace testsupport
