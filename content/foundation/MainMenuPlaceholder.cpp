// A stand-in main menu (build index 1): a title over a dusk field and a start button that
// opens the battle. The real menu replaces this file.
#include <algorithm>
#include <cmath>

#include "content/Registry.h"
#include "content/foundation/Foundation.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const eng::Sprite* MenuBackdrop() {
  // Painting runs a colour function for 518,400 pixels, so it happens only while the registry has
  // no such sprite. This path must stay equal to the one given to AddSprite below.
  if (const eng::Sprite* s = eng::Resources::LoadSprite("Sprites/UI/MenuBackdrop")) return s;
  // Painted at half the screen's resolution; the edges are blended so the upscale stays soft.
  auto sprite = eng::Shapes::Paint("MenuBackdrop", 960, 540, [](float x, float y) {
    // y grows downwards here, so t runs from 0 at the top to 1 at the bottom. Squaring it holds
    // the dark blue longer: halfway down, only a quarter of the orange is mixed in.
    float t = y / 540.f;
    eng::Color sky = eng::Color::Lerp({0.09f, 0.1f, 0.24f, 1}, {0.93f, 0.52f, 0.3f, 1}, t * t);
    // The fractional part of this large sine serves as a repeatable random number, so the stars
    // stay in the same places on every run. About 0.15% of the pixels pass the threshold, roughly
    // 350 in the 243 rows where stars are allowed.
    float star = std::sin(x * 12.9898f + y * 78.233f) * 43758.5453f;
    if (t < 0.45f && star - std::floor(star) > 0.9985f) sky = eng::Color::Lerp(sky, eng::Color::White(), 0.8f);
    // A larger value means a lower ridge. The far one stays within 324 to 436 and the near one
    // within 420 to 468, so they can cross.
    float hill = 380 + 36 * std::sin(x * 0.0105f) + 20 * std::sin(x * 0.0285f + 1.3f);
    float near = 444 + 24 * std::sin(x * 0.0065f + 2.f);
    // Turns the distance below a ridge into coverage over one pixel: -0.5 gives 0, 0.2 gives 0.7
    // and 0.5 gives 1.
    auto edge = [](float d) { return std::clamp(d + 0.5f, 0.f, 1.f); };
    eng::Color c = eng::Color::Lerp(sky, {0.17f, 0.2f, 0.25f, 1}, edge(y - hill));
    // The near ridge is blended last so that it covers the far one where they overlap.
    return eng::Color::Lerp(c, {0.12f, 0.22f, 0.12f, 1}, edge(y - near));
  });
  return eng::Resources::AddSprite("Sprites/UI/MenuBackdrop", sprite);
}

content::ScenePart menu("MainMenu", "foundation", [] {
  content::RegisterSortingLayers();
  content::BuildCamera();
  content::BuildPersistentObjects();
  content::BuildPoolManager();
  content::BuildExceptionLog();

  eng::Canvas* canvas =
      eng::UIFactory::CreateCanvas("MainMenuCanvas", eng::RenderMode::ScreenSpaceCamera, 0, nullptr, "UI");
  eng::Transform& root = canvas->transform();
  eng::UIFactory::CreateImage(&root, "Backdrop", {{0.5f, 0.5f}, {0, 0}, {1920, 1080}}, eng::Color::White(),
                              MenuBackdrop());
  eng::Text* title = eng::UIFactory::CreateText(&root, "Title", {{0.5f, 0.5f}, {0, 250}, {1600, 220}}, "Embervale", 150,
                                                {1, 0.88f, 0.5f, 1});
  title->bold = true;
  title->shadowColor = {0.1f, 0.02f, 0, 0.7f};
  title->shadowOffset = {5, -5};
  eng::UIFactory::CreateText(&root, "Tagline", {{0.5f, 0.5f}, {0, 120}, {1600, 70}}, "六条小路，无尽的攻势", 46,
                             {0.95f, 0.93f, 0.88f, 1});
  // The scene is found by name, so this string must match the one the battle's ScenePart registers
  // with.
  eng::UIFactory::CreateButton(&root, "StartButton", {{0.5f, 0.5f}, {0, -120}, {460, 130}}, "开始游戏",
                               content::ButtonStyle({0.86f, 0.45f, 0.16f, 1}, 60),
                               [] { eng::SceneManager::LoadScene("GamePlay"); });
});
}  // namespace
