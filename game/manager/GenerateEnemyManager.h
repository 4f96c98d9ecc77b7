#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/framework/EventChannel.h"
#include "game/framework/System_BaseGenerateObject.h"

namespace eng {
class Image;
}

namespace game {

class SOData_GameLevelData;

// Releases the waves: each level pauses, then fires its spawn events at random intervals,
// each event a batch of enemies in distinct random rows, the kind chosen by weight. When a
// level's events are spent it raises the battle's level number, pauses again and broadcasts
// the level-advance channel. Slot i of generateObjects is the enemy kind of the i-th
// probability field (Fizzlet, Grindle, Pruddle, Crestmaw, Thornvale, then two designer slots).
class GenerateEnemyManager : public System_BaseGenerateObject {
 public:
  const SOData_GameLevelData* soData_GameLevelData = nullptr;
  int32_t totalGenratedNumber = 0;
  float minTime = 0;
  float maxTime = 0;
  int32_t minGenratedNumber = 0;
  int32_t maxGenratedNumber = 0;  // excluded from the batch-size draw
  float waititingTime = 0;
  bool isHaveWeaponEnemy = false;
  float generateProbability_HaveWeapon = 0;
  int32_t currentGenratedCount = 0;
  int32_t currentGenratedNumber = 1;
  float currentTime_Generating = 0;
  float maxTime_Generating = 0;
  bool canGenerating = false;
  std::vector<eng::Ref<eng::Transform>> genratedPoints;  // one per row; index = row
  VoidEventChannel* evnet_UpdateSunGenerateData = nullptr;
  float enemyType_PT = 0;
  float enemyType_WB = 0;
  float enemyType_Tullo = 0;
  float enemyType_TT = 0;
  float enemyType_CG = 0;
  float enemyType_GLQ = 0;
  float enemyType_JR = 0;
  eng::Ref<eng::Image> image_JDT;  // progress of the current level
  int32_t finalLeve = 14;
  int32_t gameLevel = 0;

  void SetProgress(float progress);

  // Rows used by the most recent spawn event, in draw order (driver dump, tests).
  const std::vector<int>& lastBatchRows() const { return lastBatchRows_; }
  // Spawn events performed since the battle started.
  int totalSpawnEvents() const { return totalSpawnEvents_; }
  // Rows of the most recent spawn events (at most kHistory), oldest first.
  static constexpr size_t kHistory = 64;
  const std::vector<std::vector<int>>& batchHistory() const { return batchHistory_; }

  void Start() override;
  void Update() override;

 private:
  void GeneratingCalulate();
  void GeneratingEnemy(int count);
  void UpdateGameLevelData();
  void WriteProbabilities();
  int RowCount() const { return static_cast<int>(genratedPoints.size()); }

  std::vector<int> lastBatchRows_;
  std::vector<std::vector<int>> batchHistory_;
  int totalSpawnEvents_ = 0;
  bool warnedBeyondTable_ = false;  // the warning is said once a battle, not every level
};

}  // namespace game
