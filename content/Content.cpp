#include "content/Content.h"

#include "engine/core/Embedded.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace content {

const eng::EmbeddedFile* EmbeddedFiles();

void Install() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::Embedded::Register(EmbeddedFiles());
  // Until the game's own scenes exist the build list holds one empty scene with a camera.
  eng::SceneManager::AddScene("Empty", [] {
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<eng::Camera>();
  });
}

}  // namespace content
