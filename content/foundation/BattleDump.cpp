// Driver dump sections for the battle's shared state and the audio heard this frame, and the
// `sun` command that sets the wallet.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/Registry.h"
#include "engine/app/Driver.h"
#include "game/audio/AudioManager.h"
#include "game/autoplay/BattleSnapshot.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/GenerateEnemyManager.h"

namespace {

// `sun N`: sets the sun wallet, for testers who want to buy without collecting.
std::string SunCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return "expected: sun N";
  long long value = 0;
  if (!eng::Driver::ParseInt(args[0], value) || value < 0 || value > game::GameManager::kMaxSun)
    return "sun wants a whole number from 0 to " + std::to_string(game::GameManager::kMaxSun) + ", not '" + args[0] +
           "'";
  game::GameManager* gm = game::GameManager::Instance();
  if (!gm) return "no sun wallet here (sun works in the battle scene)";
  gm->SetCurrentSunValue(static_cast<int32_t>(value));
  return {};
}

// What the autoplayer reads of the battle; the dump's section shows more.
void FillBattle(game::BattleSnapshot& s) {
  game::GameManager* gm = game::GameManager::Instance();
  if (!gm) {
    s.battle.reset();
    return;
  }
  s.battle = game::BattleSnapshot::Battle{gm->CurrentSunValue(), gm->currentGameLevel, gm->gameScore, gm->isGameOver,
                                          gm->GAMETime};
}

content::Registrar battleDump("foundation-dump", [] {
  eng::Driver::RegisterCommand("sun", "sun N", SunCommand);
  eng::Driver::AddDumpSection("battle", []() -> nlohmann::json {
    game::BattleSnapshot s;
    FillBattle(s);
    nlohmann::json j = game::BattleSnapshot::ToJson(s.battle);
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm || !s.battle) return j;
    auto banner = gm->BannerText();
    j["banner"] = banner ? nlohmann::json(*banner) : nlohmann::json(nullptr);
    j["bannersShown"] = gm->bannersShown;
    j["skillsFired"] = nlohmann::json::object();
    for (const auto& [key, count] : gm->skillsFired) j["skillsFired"][key] = count;
    if (eng::GameObject* go = eng::GameObject::Find("GenerateEnemyManager"))
      if (auto* gen = go->GetComponent<game::GenerateEnemyManager>()) {
        j["spawnEvents"] = gen->totalSpawnEvents();
        j["lastBatchRows"] = gen->lastBatchRows();
        j["batches"] = gen->batchHistory();
      }
    return j;
  });
  game::BattleSnapshot::SetSource(game::BattleSnapshot::Part::Battle, FillBattle);
  // Pools that had to grow past their start size are the ones whose size wants raising.
  eng::Driver::AddDumpSection("pools", []() -> nlohmann::json {
    nlohmann::json list = nlohmann::json::array();
    for (const game::ObjectPool* pool : game::ObjectPoolManager::Pools()) {
      int inUse = 0;
      for (const auto& copy : pool->queue) inUse += copy && copy->activeSelf();
      list.push_back({{"template", pool->Prefab() ? pool->Prefab()->name() : std::string()},
                      {"size", pool->Size()},
                      {"runtime", pool->RuntimeSize()},
                      {"inUse", inUse}});
    }
    return list;
  });
  eng::Driver::AddDumpSection("audio", []() -> nlohmann::json {
    game::AudioManager* am = game::AudioManager::Instance();
    nlohmann::json j;
    std::string bgm = am ? am->CurrentBGMName() : std::string();
    j["bgm"] = bgm.empty() ? nlohmann::json(nullptr) : nlohmann::json(bgm);
    j["sfx"] = am ? am->SFXStartedThisFrame() : std::vector<std::string>{};
    return j;
  });
});
}  // namespace
