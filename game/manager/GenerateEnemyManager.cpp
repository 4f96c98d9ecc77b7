/*
 * Runs the waves from Update: a pause counted down in waititingTime, then spawn events at random
 * intervals until the level's quota is reached and the level number goes up. UpdateGameLevelData
 * copies the level's table row into the fields, and WriteProbabilities has to follow it to hand
 * the new weights to the base class. The level number itself lives in GameManager, and the closing
 * broadcast lets listeners such as GenerateSunManager reload for it.
 */
#include "game/manager/GenerateEnemyManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/data/SOData_GameLevelData.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/manager/GameManager.h"

namespace game {

void GenerateEnemyManager::Start() {
  // Set before the first load, which falls back to this number when the level lies past the table.
  finalLeve = soData_GameLevelData ? static_cast<int32_t>(soData_GameLevelData->gameLevalDatas.size()) : 0;
  UpdateGameLevelData();
  WriteProbabilities();
}

void GenerateEnemyManager::Update() {
  GeneratingCalulate();
  // With 3 of 20 events done the bar stands at 0.15. The event that completes a level has already
  // reset the count by now, so the bar goes from 19/20 to 0.
  SetProgress(static_cast<float>(currentGenratedCount) / static_cast<float>(totalGenratedNumber));
}

void GenerateEnemyManager::SetProgress(float progress) {
  if (eng::Image* bar = image_JDT.Get()) bar->SetFillAmount(progress);
}

void GenerateEnemyManager::WriteProbabilities() {
  // The last two weights are not read from the table and keep the values set on the component.
  const float weights[] = {enemyType_PT, enemyType_WB,  enemyType_Tullo, enemyType_TT,
                           enemyType_CG, enemyType_GLQ, enemyType_JR};
  for (int i = 0; i < 7; ++i) ModifyGenerateProbability(i, weights[i]);
}

void GenerateEnemyManager::UpdateGameLevelData() {
  GameManager* gm = GameManager::Instance();
  int32_t level = gm ? gm->currentGameLevel : 1;
  int32_t rows = soData_GameLevelData ? static_cast<int32_t>(soData_GameLevelData->gameLevalDatas.size()) : 0;
  // With 14 rows, level 13 loads as 13, while 14, 15 and later levels all ask for 14.
  if (level >= rows || level < 0) {
    gameLevel = finalLeve;
    if (!warnedBeyondTable_) eng::Log::Warning("Current game level is out of range. Defaulting to level 10.");
    warnedBeyondTable_ = true;
  } else {
    gameLevel = level;
  }
  const GameLevalData* row = soData_GameLevelData ? soData_GameLevelData->FindByLevel(gameLevel) : nullptr;
  if (!row) return;  // no row for this number: the previous level's values stay in force
  totalGenratedNumber = row->totalGenratedNumber;
  minTime = row->minTime;
  maxTime = row->maxTime;
  minGenratedNumber = row->minGenratedNumber;
  maxGenratedNumber = row->maxGenratedNumber;
  waititingTime = row->waiteTime;
  const float percent = 0.01f;
  // The table holds percentages: 25 becomes a weight of 0.25.
  enemyType_PT = row->enemyType_Fizzlet * percent;
  enemyType_WB = row->enemyType_Grindle * percent;
  enemyType_Tullo = row->enemyType_Pruddle * percent;
  enemyType_TT = row->enemyType_Crestmaw * percent;
  enemyType_CG = row->enemyType_Thornvale * percent;
}

void GenerateEnemyManager::GeneratingCalulate() {
  if (!canGenerating) {
    waititingTime -= eng::Time::deltaTime;
    if (waititingTime > 0) return;
    canGenerating = true;
  }
  currentTime_Generating += eng::Time::deltaTime;
  // The limit starts at 0, so with the defaults the first event comes as soon as the first pause
  // ends, with one enemy.
  if (currentTime_Generating < maxTime_Generating) return;

  GeneratingEnemy(currentGenratedNumber);
  // Drawn before the level check below, so the first event of a new level still uses the old
  // level's ranges.
  maxTime_Generating = eng::Random::Range(minTime, maxTime);
  currentGenratedNumber = eng::Random::Range(minGenratedNumber, maxGenratedNumber);
  currentTime_Generating = 0;

  currentGenratedCount += 1;
  if (currentGenratedCount < totalGenratedNumber) return;

  canGenerating = false;
  // Raised first because the reload reads it; the broadcast comes last so that listeners look up
  // the new level.
  if (GameManager* gm = GameManager::Instance()) gm->currentGameLevel += 1;
  currentGenratedCount = 0;
  UpdateGameLevelData();
  WriteProbabilities();
  if (evnet_UpdateSunGenerateData) evnet_UpdateSunGenerateData->Broadcast();
}

void GenerateEnemyManager::GeneratingEnemy(int count) {
  lastBatchRows_.clear();
  ++totalSpawnEvents_;
  if (count <= 0) return;
  // Every enemy of a batch needs its own row; a batch larger than the rows is cut to the rows
  // (redrawing for a free row could never end).
  if (count > RowCount()) {
    eng::Log::Warning("Enemy batch of " + std::to_string(count) + " is larger than the " + std::to_string(RowCount()) +
                      " spawn rows; spawning one per row");
    count = RowCount();
  }
  std::vector<int>& used = lastBatchRows_;
  while (static_cast<int>(used.size()) < count) {
    int row = eng::Random::Range(0, RowCount());
    if (std::find(used.begin(), used.end(), row) != used.end()) continue;
    // Marked as used before its point is checked, so a missing point costs the batch one enemy but
    // cannot keep the loop running.
    used.push_back(row);
    eng::Transform* point = genratedPoints[row].Get();
    if (!point) continue;
    eng::Vector3 p = point->position();
    eng::Vector3 position{p.x + 5.0f, p.y - 0.2f, 0};
    eng::GameObject* spawned = SpawnObjectBasedOnProbability(position);
    if (!spawned) continue;
    if (auto* enemy = spawned->GetComponent<Controller_Enemy>()) {
      enemy->isHaveWeaponEnemy = isHaveWeaponEnemy;
      enemy->row = row;
      enemy->generateProbability_HaveWeapon = generateProbability_HaveWeapon;
      enemy->SetLayer(row);
    }
  }
  if (batchHistory_.size() == kHistory) batchHistory_.erase(batchHistory_.begin());
  batchHistory_.push_back(used);
}

}  // namespace game
