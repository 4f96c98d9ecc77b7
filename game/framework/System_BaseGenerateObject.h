#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace game {

// One spawn slot: a template and its weight (any non-negative number).
struct GenerateObjectData {
  const eng::Prefab* objectPrefab = nullptr;
  float generateProbability = 0;
};

// Spawner base: picks a slot by weighted random choice and releases it from the pools.
class System_BaseGenerateObject : public eng::Component {
 public:
  std::vector<GenerateObjectData> generateObjects;

  // Draws r in [0, total] and releases the first slot whose running sum reaches r, at the
  // position; nullptr when there is no slot.
  eng::GameObject* SpawnObjectBasedOnProbability(eng::Vector3 spawnPosition);
  // Sets the weight of slot index; an index outside the list is ignored.
  void ModifyGenerateProbability(int index, float newProbability);
  // The slot that a draw of r picks, or -1 for an empty list (the choice without the release).
  int ChooseSlot(float r) const;

 protected:
  float GetTotalProbability() const;
};

}  // namespace game
