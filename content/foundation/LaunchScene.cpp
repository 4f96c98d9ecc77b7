// The launch scene (build index 0): creates the settings and the audio manager that live for
// the whole run, shows a title card for a moment and hands over to the scene after it.
#include "content/Registry.h"
#include "content/foundation/Foundation.h"
#include "content/menu/TitleArt.h"
#include "engine/core/Transform.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/manager/LaunchManager.h"

namespace {
content::ScenePart launch("Launch", "foundation", [] {
  // The title screen comes next: its pictures are painted while this card shows.
  content::PaintTitleArtAhead();
  content::RegisterSortingLayers();
  content::BuildCamera();
  content::BuildPersistentObjects();
  content::BuildPoolManager();
  content::BuildExceptionLog();
  eng::GameObject::Create("LaunchManager")->AddComponent<game::LaunchManager>();

  eng::Canvas* canvas =
      eng::UIFactory::CreateCanvas("LaunchCanvas", eng::RenderMode::ScreenSpaceCamera, 0, nullptr, "UI");
  eng::Transform& root = canvas->transform();
  eng::UIFactory::CreateImage(&root, "Backdrop", {{0.5f, 0.5f}, {0, 0}, {1920, 1080}}, {0.07f, 0.08f, 0.12f, 1});
  eng::Text* title = eng::UIFactory::CreateText(&root, "Title", {{0.5f, 0.5f}, {0, 40}, {1400, 200}}, "Embervale", 120,
                                                {1, 0.86f, 0.45f, 1});
  title->bold = true;
  title->shadowColor = {0, 0, 0, 0.6f};
  eng::UIFactory::CreateText(&root, "Subtitle", {{0.5f, 0.5f}, {0, -80}, {1400, 80}}, "守住防线", 44,
                             {0.85f, 0.88f, 0.95f, 1});
});
}  // namespace
