#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Prefab;
}

namespace game {

class SOData_GameLevelData;
class VoidEventChannel;

// Drops sky suns from a random point of a rectangle at random intervals; the interval range
// comes from the current level's row and is reloaded at each level advance.
class GenerateSunManager : public eng::Component {
 public:
  const SOData_GameLevelData* soData_GameLevelData = nullptr;  // designer reference
  const eng::Prefab* sunPrefab = nullptr;                      // the sky sun template
  float minGenerateSun = 0, maxGenerateSun = 0;
  float maxTime = 0;  // the interval now running
  float currentTime = 0;
  eng::Vector2 minGenerateRange, maxGenerateRange;          // opposite corners of the spawn rectangle
  VoidEventChannel* evnet_UpdateSunGenerateData = nullptr;  // the level-advance channel

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void GeneratingSun();
  eng::Vector3 RandomGenerateRange() const;
  void UpdateGameLevelData();

  bool warnedNoPool_ = false;
};

}  // namespace game
