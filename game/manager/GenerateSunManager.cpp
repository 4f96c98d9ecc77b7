/*
 * Counts frame time in Update and, once the current interval has run out, releases a sun from the
 * object pool and draws the next interval. The interval range comes from the table row of
 * GameManager's current level, read at Start and again when the level-advance channel broadcasts,
 * which the component hears only while it is enabled.
 */
#include "game/manager/GenerateSunManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/SOData_GameLevelData.h"
#include "game/framework/EventChannel.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/manager/Controller_Sun.h"
#include "game/manager/GameManager.h"

namespace game {

void GenerateSunManager::OnEnable() {
  if (evnet_UpdateSunGenerateData)
    evnet_UpdateSunGenerateData->AddListener(this, &GenerateSunManager::UpdateGameLevelData);
}

void GenerateSunManager::OnDisable() {
  if (evnet_UpdateSunGenerateData)
    evnet_UpdateSunGenerateData->RemoveListener(this, &GenerateSunManager::UpdateGameLevelData);
}

void GenerateSunManager::Start() { UpdateGameLevelData(); }

void GenerateSunManager::UpdateGameLevelData() {
  GameManager* gm = GameManager::Instance();
  if (!soData_GameLevelData || !gm) return;
  // No row for the level keeps the range in force; the interval already running is kept.
  for (const GameLevalData& row : soData_GameLevelData->gameLevalDatas)
    if (row.name == gm->currentGameLevel) {
      minGenerateSun = row.minGenerateSun;
      maxGenerateSun = row.maxGenerateSun;
      return;
    }
}

void GenerateSunManager::Update() { GeneratingSun(); }

void GenerateSunManager::GeneratingSun() {
  currentTime += eng::Time::deltaTime;
  // maxTime starts at 0, so with the default value the first sun falls on the first update.
  if (currentTime < maxTime) return;
  if (ObjectPoolManager::FindPool(sunPrefab)) {
    eng::GameObject* sun = ObjectPoolManager::Release(sunPrefab, RandomGenerateRange());
    if (Controller_Sun* controller = sun->GetComponent<Controller_Sun>()) controller->isSkySun = true;
  } else if (!warnedNoPool_) {
    // A scene fault; say it once rather than at every interval, and keep the clock running.
    warnedNoPool_ = true;
    eng::Log::Error("GenerateSunManager: the sky sun template has no object pool");
  }
  // Restarting from 0 drops the overshoot: a 5 s interval noticed at 5.02 s does not shorten the
  // next one.
  currentTime = 0;
  maxTime = eng::Random::Range(minGenerateSun, maxGenerateSun);
}

// Each axis is drawn separately, so the points cover the whole rectangle; z is fixed at -5.
eng::Vector3 GenerateSunManager::RandomGenerateRange() const {
  return {eng::Random::Range(minGenerateRange.x, maxGenerateRange.x),
          eng::Random::Range(minGenerateRange.y, maxGenerateRange.y), -5};
}

}  // namespace game
