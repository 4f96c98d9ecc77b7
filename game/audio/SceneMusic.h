#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// A scene's own music: when the scene starts, the audio manager's music player switches to
// this clip of the catalogue (the main menu's theme), whatever the previous scene left
// playing or stopped.
class SceneMusic : public eng::Component {
 public:
  std::string bgmListName;
  std::string bgmName;

  void Start() override;
};

}  // namespace game
