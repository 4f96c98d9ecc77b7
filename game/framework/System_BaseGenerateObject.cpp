/*
 * Picks a spawn slot by weight and has the pool manager release a copy of its template.
 */
#include "game/framework/System_BaseGenerateObject.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/framework/ObjectPoolManager.h"

namespace game {

// Adds in the same order as ChooseSlot, so rounding agrees and a draw equal to the total still
// finds a slot.
float System_BaseGenerateObject::GetTotalProbability() const {
  float total = 0;
  for (const GenerateObjectData& slot : generateObjects) total += slot.generateProbability;
  return total;
}

int System_BaseGenerateObject::ChooseSlot(float r) const {
  float sum = 0;
  for (size_t i = 0; i < generateObjects.size(); ++i) {
    sum += generateObjects[i].generateProbability;
    // With weights 1 and 3, a draw of 0.5 or exactly 1 picks slot 0, and 2.5 picks slot 1.
    if (r <= sum) return static_cast<int>(i);
  }
  return -1;
}

eng::GameObject* System_BaseGenerateObject::SpawnObjectBasedOnProbability(eng::Vector3 spawnPosition) {
  float r = eng::Random::Range(0.f, GetTotalProbability());
  int slot = ChooseSlot(r);
  if (slot < 0) return nullptr;
  return ObjectPoolManager::Release(generateObjects[slot].objectPrefab, spawnPosition);
}

void System_BaseGenerateObject::ModifyGenerateProbability(int index, float newProbability) {
  if (index < 0 || index >= static_cast<int>(generateObjects.size())) return;
  generateObjects[index].generateProbability = newProbability;
}

}  // namespace game
