#include "game/manager/LaunchManager.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game {

void LaunchManager::Update() {
  launchTime += eng::Time::deltaTime;
  // The request repeats every frame until the next scene replaces this one.
  if (launchTime >= 0.1f) eng::SceneManager::LoadScene(1);
}

}  // namespace game
