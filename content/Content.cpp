#include "content/Content.h"

#include "content/Registry.h"
#include "engine/core/Embedded.h"

namespace content {

const eng::EmbeddedFile* EmbeddedFiles();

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
