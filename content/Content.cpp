#include "content/Content.h"

#include "content/Registry.h"
#include "engine/core/Embedded.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace content {

const eng::EmbeddedFile* EmbeddedFiles();

namespace {
// Until the game's own scenes exist the build list holds one empty scene with a camera.
ScenePart emptyCamera("Empty", "camera", 0, [] {
  eng::GameObject* cam = eng::GameObject::Create("Main Camera");
  cam->transform().localPosition = {0, 0, -10};
  cam->AddComponent<eng::Camera>();
});
}  // namespace

void Install() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::Embedded::Register(EmbeddedFiles());
  RunRegistrars();
  // Build list: the launch scene is index 0 and hands over to index 1.
  RegisterScenes({"Launch", "MainMenu", "GamePlay"});
}

}  // namespace content
