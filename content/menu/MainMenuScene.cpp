// The main menu (build index 1): the title screen of Embervale. The painted valley at dusk
// with heroes facing the enemies, the crest and the name, the start, how-to-play and quit
// buttons, a settings card with the two volume sliders and the music panel, and the menu's
// own theme. Names are stable: the driver's `click NAME` and the README use them.
#include <nlohmann/json.hpp>
#include <string>

#include "content/Registry.h"
#include "content/foundation/Battlefield.h"
#include "content/foundation/Foundation.h"
#include "content/foundation/Palette.h"
#include "content/menu/HowToPlay.h"
#include "content/menu/TitleArt.h"
#include "engine/app/Driver.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/UIFactory.h"
#include "game/audio/SceneMusic.h"
#include "game/manager/DataManager.h"
#include "game/ui/UI_MainMenu.h"
#include "game/ui/XGPanel.h"

namespace content {
namespace {

const eng::Color kGold{1, 0.85f, 0.45f, 1};
const eng::Color kEmber{0.88f, 0.42f, 0.14f, 1};
const eng::Color kCard{0.16f, 0.1f, 0.07f, 0.93f};
using palette::kBlueButton;
using palette::kCardEdge;
using palette::kCream;
using palette::kRedButton;

// Sliders and toggles in the game's look, on the settings card's dark face.
eng::UIStyle CardStyle() {
  // The style is a local copy, so the five fields set below change this card alone; whatever is
  // not set here still follows GameStyle.
  eng::UIStyle s = GameStyle();
  s.track = {0.05f, 0.04f, 0.03f, 0.85f};
  s.text = kCream;
  s.check = {1, 0.72f, 0.25f, 1};
  s.fontSize = 34;
  return s;
}

// Repositions a widget that the factory calls here create without a placement. The component must
// be non-null and sit on an object with a RectTransform, as the lookup's result is used unchecked.
void Place(eng::Component* c, eng::Vector2 anchor, eng::Vector2 position, eng::Vector2 size) {
  c->GetComponent<eng::RectTransform>()->Place(anchor, position, size);
}

// Returns the text so that a caller can adjust it further, as the card's headings do with bold.
// The soft shadow down and to the right keeps light letters readable over both the painting and
// the card.
eng::Text* Label(eng::Transform& parent, const std::string& name, const std::string& text, float size, eng::Color color,
                 const eng::UIPlacement& at, eng::TextAnchor align = eng::TextAnchor::MiddleCenter) {
  eng::Text* t = eng::UIFactory::CreateText(&parent, name, at, text, size, color, align);
  t->shadowColor = {0, 0, 0, 0.55f};
  t->shadowOffset = {2, -3};
  return t;
}

// The name and the buttons stand a little left of centre, clear of the settings card.
constexpr float kColumnX = -170;

// The game's name: a warm glow, a dark outline made of offset copies, the gold letters.
void Title(eng::Transform& root) {
  const eng::Sprite* soft = eng::Resources::LoadOrAddSprite(
      "Sprites/UI/TitleGlow", [] { return eng::Shapes::Glow("TitleGlow", 256, eng::Color::White()); });
  eng::UIFactory::CreateImage(&root, "TitleGlow", {{0.5f, 0.5f}, {kColumnX, 275}, {1500, 420}}, {1, 0.55f, 0.2f, 0.35f},
                              soft);
  eng::UIFactory::CreateImage(&root, "TitleCrest", {{0.5f, 0.5f}, {kColumnX, 440}, {300, 200}}, eng::Color::White(),
                              TitleCrestSprite());
  // The outline and the gold letters share this centre and size, so the name moves and scales as
  // one. The straight offsets are 5 long and the diagonal ones about 5.7 (4 both ways), which
  // keeps the rim nearly even around each letter.
  const eng::Vector2 at{kColumnX, 280};
  const float size = 184;
  for (eng::Vector2 d : {eng::Vector2{-5, 0}, eng::Vector2{5, 0}, eng::Vector2{0, -5}, eng::Vector2{0, 5},
                         eng::Vector2{-4, -4}, eng::Vector2{4, -4}, eng::Vector2{-4, 4}, eng::Vector2{4, 4}})
    eng::UIFactory::CreateText(&root, "TitleEdge", {{0.5f, 0.5f}, at + d, {1600, 230}}, "Embervale", size,
                               {0.28f, 0.09f, 0.03f, 1})
        ->bold = true;
  // Made after the eight dark copies and exactly at their common centre, so that they show only as
  // a rim around it.
  eng::Text* name = eng::UIFactory::CreateText(&root, "Title", {{0.5f, 0.5f}, at, {1600, 230}}, "Embervale", size,
                                               {1, 0.84f, 0.42f, 1});
  name->bold = true;
  name->shadowColor = {0.1f, 0.02f, 0, 0.6f};
  name->shadowOffset = {0, -12};
  Label(root, "Tagline", "守住六条小路，挡住无尽的残像", 44, kCream, {{0.5f, 0.5f}, {kColumnX, 160}, {1400, 64}});
}

// A character of the game standing on the lawn in its own idle (or slow walking) pose.
void Figure(const std::string& skeleton, const std::string& animation, eng::Vector3 feet, float scale,
            const std::string& layer, float speed) {
  // Names the object after the part behind the slash: "enemy/Enemy_Grindle" gives
  // "Title_Enemy_Grindle". Without a slash, find returns npos, npos + 1 wraps to 0 and the whole
  // name is kept.
  eng::GameObject* g = eng::GameObject::Create("Title_" + skeleton.substr(skeleton.find('/') + 1));
  g->transform().SetPosition(feet);
  g->transform().SetLocalScale({scale, scale, 1});
  auto* sk = g->AddComponent<eng::SkeletonAnimation>();
  sk->skeletonName = skeleton;
  sk->initialAnimation = animation;
  sk->loop = true;
  sk->timeScale = speed;
  sk->sortingLayerName = layer;
  // One resource name serves all nine figures, so they share a single ellipse picture and differ
  // only in the size set on their renderers.
  const eng::Sprite* shadow = eng::Resources::LoadOrAddSprite("Sprites/UI/TitleShadow", [] {
    return eng::Shapes::Ellipse("TitleShadow", 96, 32, {0, 0, 0, 0.35f});
  });
  // The shadow is created apart from the figure, at the same feet, and does not get the figure's
  // scale by itself; hence the factors in its size. At scale 1.3 it is 0.975 by 0.286 units. Code
  // that moves a figure must move its shadow too.
  eng::GameObject* s = WorldSprite("Shadow", shadow, {feet.x, feet.y + 0.02f, 0}, "Background", 5);
  s->GetComponent<eng::SpriteRenderer>()->size = {0.75f * scale, 0.22f * scale};
}

void Figures() {
  // Heroes hold the left, facing right; the enemies come up the road on the right.
  Figure("hero/HeroCard_Tovrin_Orlune", "待机", {-6.8f, -3.45f, 0}, 1.3f, "Plant_2", 1);
  Figure("hero/HeroCard_Ambrel_Gulvane", "待机", {-5.7f, -3.55f, 0}, 1.3f, "Plant_2", 1);
  Figure("hero/HeroCard_Nessim_Duvessa", "待机", {-4.6f, -3.6f, 0}, 1.3f, "Plant_2", 1);
  // The front pair stands about one unit lower than the three behind and is drawn larger, 1.55
  // against 1.3, which gives the group depth. It also uses a sorting layer of its own.
  Figure("hero/HeroCard_Drossel_Ismere", "待机", {-6.3f, -4.5f, 0}, 1.55f, "Plant_0", 1);
  Figure("hero/HeroCard_Stavik_Brakka", "待机", {-4.8f, -4.55f, 0}, 1.55f, "Plant_0", 1);
  // The enemies play their walking animations on the spot, since nothing here moves the objects. A
  // time scale of 0.3 stretches a one-second cycle to about 3.3 seconds.
  Figure("enemy/Enemy_Fizzlet", "绿色移动", {7.4f, -3.75f, 0}, 1.25f, "Zombie_2", 0.35f);
  Figure("enemy/Enemy_Thornvale", "移动", {6.1f, -3.8f, 0}, 1.25f, "Zombie_2", 0.3f);
  Figure("enemy/Enemy_Crestmaw", "移动", {4.6f, -4.6f, 0}, 1.4f, "Zombie_0", 0.3f);
  Figure("enemy/Enemy_Grindle", "红色+黄色移动", {7.0f, -4.6f, 0}, 1.4f, "Zombie_0", 0.35f);
}

// The settings card on the right: the two volume sliders and the music panel.
void SettingsCard(eng::Transform& root, game::UI_MainMenu* menu) {
  eng::Image* edge = eng::UIFactory::CreatePanel(&root, "SettingsCard", kCardEdge, 34);
  Place(edge, {1, 0.5f}, {-56, 96}, {556, 596});
  // The face is 12 smaller than the edge panel both ways and centred on it, so 6 units of the edge
  // colour remain visible on each side.
  eng::Image* card = eng::UIFactory::CreatePanel(&edge->transform(), "SettingsCardFace", kCard, 30);
  Place(card, {0.5f, 0.5f}, {0, 0}, {544, 584});
  eng::Transform& c = card->transform();
  Label(c, "SettingsTitle", "设置", 50, kGold, {{0.5f, 1}, {0, -52}, {480, 70}})->bold = true;

  const eng::UIStyle style = CardStyle();
  // Builds one volume row and returns its slider; the percent text comes back through the
  // reference parameter. The name is a prefix: "MenuMusic" yields MenuMusicLabel, MenuMusicSlider
  // and MenuMusicPercent. The slider runs from 0 to 1 and starts at 1, which the initial text
  // "100" matches.
  auto row = [&](const std::string& name, const std::string& caption, float y, eng::Text*& percent) {
    Label(c, name + "Label", caption, 36, kGold, {{0.5f, 1}, {-196, y}, {110, 56}}, eng::TextAnchor::MiddleRight);
    eng::Slider* s = eng::UIFactory::CreateSlider(&c, name + "Slider", {{0.5f, 1}, {8, y}, {266, 28}}, 0, 1, 1, style);
    percent =
        Label(c, name + "Percent", "100", 36, kCream, {{0.5f, 1}, {226, y}, {96, 56}}, eng::TextAnchor::MiddleLeft);
    return s;
  };
  eng::Text* musicPercent = nullptr;
  eng::Text* sfxPercent = nullptr;
  menu->slider_bgm = row("MenuMusic", "音乐", -140, musicPercent);
  menu->slider_sfx = row("MenuSfx", "音效", -220, sfxPercent);
  menu->bgmvt = musicPercent;
  menu->sfxvt = sfxPercent;

  eng::UIFactory::CreateImage(&c, "SettingsRule", {{0.5f, 1}, {0, -280}, {460, 3}}, {0.95f, 0.7f, 0.32f, 0.45f});
  Label(c, "MusicPanelTitle", "战斗音乐", 38, kGold, {{0.5f, 1}, {0, -322}, {480, 56}})->bold = true;

  // The panel sits on the card's face, and the loop below fills its three toggle fields.
  auto* panel = card->gameObject().AddComponent<game::XGPanel>();
  struct Track {
    const char* name;
    const char* mood;
    // A pointer to member, so the loop can store each toggle in its own field: the Cindergate row
    // ends up in _r. A further track needs a field in XGPanel and a case in ChosenTrack as well.
    eng::Ref<eng::Toggle> game::XGPanel::*slot;
  } tracks[] = {{"Hollowmere", "宁静", &game::XGPanel::_f},
                {"Cindergate", "激昂", &game::XGPanel::_r},
                {"Starfallow", "明快", &game::XGPanel::_y}};
  // Rows land at -388, -452 and -516; the step of 64 leaves 8 between rows 56 high. A fourth would
  // sit at -580, at the very foot of the 584-high face, so the card would have to grow.
  float y = -388;
  for (const Track& t : tracks) {
    eng::Toggle* toggle =
        eng::UIFactory::CreateToggle(&c, std::string("MusicToggle_") + t.name, t.name, false, nullptr, style);
    Place(toggle, {0.5f, 1}, {0, y}, {440, 56});
    // The backing goes on the toggle's own object, as a faint dark plate. Sliced drawing keeps the
    // rounded corners in shape while the small sprite stretches to 440 by 56.
    auto* back = toggle->gameObject().AddComponent<eng::Image>();
    back->sprite = eng::UIFactory::RoundedSprite(14);
    back->type = eng::Image::Type::Sliced;
    back->SetSliceBorder(16);
    back->color = {0, 0, 0, 0.22f};
    Label(toggle->transform(), std::string("MusicToggleMood_") + t.name, t.mood, 28, {0.95f, 0.8f, 0.6f, 1},
          {{1, 0.5f}, {-18, 0}, {120, 50}}, eng::TextAnchor::MiddleRight);
    panel->*t.slot = toggle;
    y -= 64;
  }
}

// Layers are registered before the first sprite names one. The world art follows, then the canvas
// with its UI_MainMenu component, which the buttons, the settings card and the key handler all
// refer to and which must therefore exist before them.
ScenePart menu("MainMenu", "menu", [] {
  RegisterSortingLayers();
  BuildCamera();
  BuildPersistentObjects();
  BuildPoolManager();

  // Order 0 in the layer where the figures' shadows use 5, so the shadows lie on the painted
  // ground.
  WorldSprite("TitleBackdrop", TitleBackdropSprite(), {0, 0, 0}, "Background", 0);
  // The battle comes next: its field is painted while the menu shows.
  PaintBattlefieldAhead();
  Figures();

  eng::Canvas* canvas =
      eng::UIFactory::CreateCanvas("MainMenuCanvas", eng::RenderMode::ScreenSpaceCamera, 0, nullptr, "UI");
  eng::Transform& root = canvas->transform();
  auto* ui = canvas->gameObject().AddComponent<game::UI_MainMenu>();
  // Empty when the executable's folder is unknown, otherwise the address of the page's index.html.
  ui->url = HowToPlayURL();
  Title(root);

  // The click handlers capture this reference by value and test it first, so a click with no menu
  // behind it does nothing.
  eng::Ref<game::UI_MainMenu> menuRef(ui);
  eng::UIFactory::CreateButton(&root, "StartButton", {{0.5f, 0.5f}, {kColumnX, 40}, {520, 128}}, "开始游戏",
                               ButtonStyle(kEmber, 62), [menuRef] {
                                 if (menuRef) menuRef->SwitchScene();
                               });
  // Gets no click handler here, unlike its neighbours; the button itself is handed to the menu
  // component, which also holds the url.
  ui->sl = eng::UIFactory::CreateButton(&root, "LinkButton", {{0.5f, 0.5f}, {kColumnX, -82}, {420, 88}}, "玩法说明",
                                        ButtonStyle(kBlueButton, 40));
  eng::UIFactory::CreateButton(&root, "QuitButton", {{0.5f, 0.5f}, {kColumnX, -184}, {420, 88}}, "退出游戏",
                               ButtonStyle(kRedButton, 40), [menuRef] {
                                 if (menuRef) menuRef->ExitGame();
                               });
  // Writes the sliders and percent texts into ui, so ui must already be on the canvas.
  SettingsCard(root, ui);
  Label(root, "KeysHint", "Enter 开始游戏 · Esc 暂停 · F11 / Alt+Enter 全屏", 26, {1, 0.96f, 0.88f, 0.75f},
        {{0.5f, 0}, {0, 34}, {1200, 40}});

  auto* keys = canvas->gameObject().AddComponent<game::MainMenuKeys>();
  keys->menu = ui;
  // On the canvas object, so the menu's music component shares the canvas's lifetime.
  auto* music = canvas->gameObject().AddComponent<game::SceneMusic>();
  music->bgmListName = "MenuBGM";
  music->bgmName = "MainMenu.mp3";

  BuildExceptionLog();
});

// The track the next battle will play: of the chosen ones, the last in the battle's order.
nlohmann::json ChosenTrack() {
  game::DataManager* d = game::DataManager::Instance();
  // No manager and no chosen track both yield a JSON null, so a dump does not tell them apart.
  if (!d) return nullptr;
  // Tested from last to first, so the later track wins: with Hollowmere and Starfallow both
  // chosen, the answer is "Starfallow.mp3".
  if (d->IsStarfallow) return "Starfallow.mp3";
  if (d->IsCindergate) return "Cindergate.mp3";
  if (d->IsHollowmere) return "Hollowmere.mp3";
  return nullptr;
}

Registrar menuDump("menu-dump", [] {
  // The explicit return type lets the bare nullptr and the object below both convert to json.
  eng::Driver::AddDumpSection("menu", []() -> nlohmann::json {
    // Looked up by name at each dump instead of being kept, so the section is null while the menu
    // is absent. Renaming the canvas above requires the same change here.
    eng::GameObject* g = eng::GameObject::Find("MainMenuCanvas");
    auto* ui = g ? g->GetComponent<game::UI_MainMenu>() : nullptr;
    if (!ui) return nullptr;
    auto value = [](const eng::Ref<eng::Slider>& s) {
      return s ? nlohmann::json(s->value()) : nlohmann::json(nullptr);
    };
    // Each inner pair starts with a string, so nlohmann builds an object and not an array. A
    // missing slider appears as null beside its key.
    return {{"music", value(ui->slider_bgm)}, {"sfx", value(ui->slider_sfx)}, {"track", ChosenTrack()}};
  });
});

}  // namespace
}  // namespace content
