// The one table of the order content is set up in. Every content::Registrar and every
// content::ScenePart is named here; a name's place is its turn. An entry may use what the
// entries above it made, never what those below it make. A new registrar or part goes in
// where what it needs already exists (a test checks that the table and the registrations
// agree).
#include "content/InstallOrder.h"

#include <array>

namespace content {
namespace {

constexpr std::string_view kRegistrars[] = {
    "executionorders",   // class orders, before any component is added
    "foundation-dump",   // the driver's battle dump section
    "skeletons",         // every skeleton file, before the hero cards are painted from them
    "sortinglayers",     // the sorting layers the scenes draw on
    "physics-layers",    // the layer collision matrix
    "enemies",           // enemy, thrown weapon and slash templates
    "enemies-driver",    // the enemies dump section and the enemy, key and focus commands
    "gameover-dump",     // the ui dump section
    "placement-driver",  // the placement dump section and the cell and hero commands
    "sun",               // the sun template
    "cards",             // the card templates of the card bar
    "heroes",            // the shared hero build, weapon templates, death effect
    "hero-kinds",        // each hero kind's template and card picture (needs the skeletons)
    "heroes-dump",       // the heroes dump section
    "champion",          // the champion template and its pooled effects (needs the physics layers)
    "champion-driver",   // the champion dump section and the meter command
    "menu-dump",         // the main menu's dump section
    "how-to-play",       // the shipped page, the one local file the URL opener may open
    "state-hash",        // the hash command (reads the dump sections above)
};

struct SceneParts {
  std::string_view scene;
  std::span<const std::string_view> parts;
};

constexpr std::string_view kLaunch[] = {"foundation"};
constexpr std::string_view kMainMenu[] = {"menu"};
// The foundation builds the camera, settings, pools, the battle manager and the enemy
// generator that every later part finds by name.
constexpr std::string_view kGamePlay[] = {"foundation", "enemies", "gameover", "placement", "sun",
                                          "cardbar",    "hud",     "heroes",   "champion"};
constexpr std::string_view kGallery[] = {"gallery"};

constexpr SceneParts kScenes[] = {
    {"Launch", kLaunch},
    {"MainMenu", kMainMenu},
    {"GamePlay", kGamePlay},
    {"Gallery", kGallery},
};

constexpr auto kSceneNames = [] {
  std::array<std::string_view, std::size(kScenes)> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = kScenes[i].scene;
  return names;
}();

}  // namespace

std::span<const std::string_view> RegistrarOrder() { return kRegistrars; }

std::span<const std::string_view> ScenePartOrder(std::string_view scene) {
  for (const SceneParts& s : kScenes)
    if (s.scene == scene) return s.parts;
  return {};
}

std::span<const std::string_view> OrderedScenes() { return kSceneNames; }

}  // namespace content
