// The battle's pause button, pause panel and game-over panel, with UI_GameOver wired to
// them. Button names are stable: the driver's `click NAME` and the README use them.
#include <nlohmann/json.hpp>
#include <string>

#include "content/Registry.h"
#include "content/foundation/Foundation.h"
#include "content/foundation/Palette.h"
#include "engine/app/Driver.h"
#include "engine/core/FindOnActive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/autoplay/BattleSnapshot.h"
#include "game/framework/EventChannels.h"
#include "game/ui/UI_GameOver.h"

namespace content {
namespace {

// The button, card and text colours here tint white sprites or text, so one shape can serve
// several colours.
const eng::Color kCard{0.16f, 0.1f, 0.07f, 0.96f};
using palette::kCardEdge;
const eng::Color kGold{1, 0.86f, 0.5f, 1};
using palette::kCream;
const eng::Color kGreenButton{0.26f, 0.5f, 0.3f, 1};
using palette::kBlueButton;
using palette::kRedButton;

const eng::Sprite* CardSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/UI/PanelCard", [] {
    return eng::Shapes::RoundedRect("PanelCard", 128, 128, 36, eng::Color::White(), 6, {1, 1, 1, 1});
  });
}

// Has no corner radius, so the cover stretched from it reaches right into the screen's corners.
const eng::Sprite* PlainSprite() {
  return eng::Resources::LoadOrAddSprite(
      "Sprites/UI/Plain", [] { return eng::Shapes::RoundedRect("Plain", 8, 8, 0, eng::Color::White()); });
}

// A dimmed full-screen cover that takes every press, with a framed card in the middle.
eng::Transform& Panel(const std::string& name, eng::Transform& parent, eng::Vector2 cardSize, float dim) {
  // The nesting is cover, then frame, then card. Callers get only the card and rely on this depth
  // to find the cover again.
  eng::Image* cover =
      eng::UIFactory::CreateImage(&parent, name, {{0.5f, 0.5f}, {0, 0}, {1920, 1080}}, {0, 0, 0, dim}, PlainSprite());
  cover->raycastTarget = true;
  // The frame is 16 units larger than the card both ways and shares its centre, which leaves an
  // edge of 8 units showing on every side.
  eng::Image* edge =
      eng::UIFactory::CreateImage(&cover->transform(), name + "_Frame",
                                  {{0.5f, 0.5f}, {0, 0}, {cardSize.x + 16, cardSize.y + 16}}, kCardEdge, CardSprite());
  edge->type = eng::Image::Type::Sliced;
  // The slice border must stay at least as wide as the sprite's corner radius of 36, or the
  // rounded corners would be stretched with the panel. At 40 on a 128 pixel sprite, 48 pixels are
  // left in the middle to stretch.
  edge->SetSliceBorder(40);
  eng::Image* card = eng::UIFactory::CreateImage(&edge->transform(), name + "_Card", {{0.5f, 0.5f}, {0, 0}, cardSize},
                                                 kCard, CardSprite());
  card->type = eng::Image::Type::Sliced;
  card->SetSliceBorder(40);
  return card->transform();
}

// The y offset is counted from the card's top edge, so a negative value moves the title down into
// the card.
eng::Text* Title(const std::string& name, eng::Transform& card, float y, const std::string& text, eng::Color color) {
  eng::Text* t = eng::UIFactory::CreateText(&card, name, {{0.5f, 1}, {0, y}, {800, 110}}, text, 78, color);
  t->bold = true;
  t->shadowColor = {0, 0, 0, 0.6f};
  t->shadowOffset = {4, -4};
  return t;
}

// Restart, back to the menu and quit along the bottom of a panel: "<prefix>RestartButton",
// "<prefix>MenuButton", "<prefix>QuitButton", spacing apart.
void LeaveButtons(eng::Transform& card, const std::string& prefix, eng::Vector2 size, float spacing, float fontSize,
                  eng::Color restart, game::UI_GameOver* ui) {
  // Spacing runs from centre to centre, so it must exceed the button width: 240 wide at 270 apart
  // leaves gaps of 30. The handlers keep the plain ui pointer, so the controller has to live as
  // long as the buttons do.
  eng::UIFactory::CreateButton(&card, prefix + "RestartButton", {{0.5f, 0}, {-spacing, 70}, size}, "重新开始",
                               ButtonStyle(restart, fontSize), [ui] { ui->REgame(); });
  eng::UIFactory::CreateButton(&card, prefix + "MenuButton", {{0.5f, 0}, {0, 70}, size}, "主菜单",
                               ButtonStyle(kBlueButton, fontSize), [ui] { ui->GameBackMianMeun(); });
  eng::UIFactory::CreateButton(&card, prefix + "QuitButton", {{0.5f, 0}, {spacing, 70}, size}, "退出游戏",
                               ButtonStyle(kRedButton, fontSize), [ui] { ui->GameExit(); });
}

// A gold caption "<name>Label" right-aligned before the middle of the card, and the bold
// value "<name>" after it, which the game fills in.
eng::Text* ResultRow(eng::Transform& card, const std::string& name, float y, const std::string& caption) {
  // The caption's box ends 10 units left of the card's middle (-150 + 140) and the value's box
  // starts at the middle (150 - 150). With their facing alignments the two texts meet there
  // whatever their lengths.
  eng::UIFactory::CreateText(&card, name + "Label", {{0.5f, 1}, {-150, y}, {280, 60}}, caption, 40, kGold)->alignment =
      eng::TextAnchor::MiddleRight;
  eng::Text* value = eng::UIFactory::CreateText(&card, name, {{0.5f, 1}, {150, y}, {300, 60}}, "", 46, kCream);
  value->alignment = eng::TextAnchor::MiddleLeft;
  value->bold = true;
  return value;
}

// Builds the panel, hands its three texts to the controller to be filled in later, and leaves it
// hidden. The message starts empty like the two result values.
void BuildGameOverPanel(eng::Transform& canvas, game::UI_GameOver* ui) {
  eng::Transform& card = Panel("GameOverPanel", canvas, {900, 640}, 0.6f);
  Title("GameOverTitle", card, -40, "防线失守", {1, 0.45f, 0.3f, 1});
  eng::Text* time = ResultRow(card, "GameOverTime", -190, "坚守时间");
  eng::Text* score = ResultRow(card, "GameOverScore", -262, "得分");
  eng::Text* message = eng::UIFactory::CreateText(&card, "GameOverMessage", {{0.5f, 1}, {0, -350}, {820, 70}}, "", 38,
                                                  {0.95f, 0.85f, 0.75f, 1});
  message->shadowColor = {0, 0, 0, 0.5f};
  LeaveButtons(card, "GameOver", {240, 96}, 270, 38, kGreenButton, ui);
  // Climbs from the card over the frame to the cover, so that showing or hiding the panel takes
  // the dimming and the press blocking with it. Another layer added in Panel would make this point
  // at the wrong object.
  ui->panelGameOver = &card.parent()->parent()->gameObject();
  ui->bc = time;
  ui->score = score;
  ui->SH = message;
  ui->panelGameOver->SetActive(false);
}

// Returns the slider and passes the percent text back through the reference. The text starts at
// "100" to match the slider's starting value of 1. The slider spans -190 to 190 around the card's
// middle, between the caption ending at -190 and the percent starting at 240.
eng::Slider* VolumeRow(const std::string& prefix, eng::Transform& card, float y, const std::string& caption,
                       eng::Text*& percent) {
  eng::UIFactory::CreateText(&card, prefix + "Label", {{0.5f, 1}, {-270, y}, {160, 60}}, caption, 40, kGold)
      ->alignment = eng::TextAnchor::MiddleRight;
  eng::Slider* slider =
      eng::UIFactory::CreateSlider(&card, prefix + "Slider", {{0.5f, 1}, {0, y}, {380, 30}}, 0, 1, 1, GameStyle());
  percent = eng::UIFactory::CreateText(&card, prefix + "Percent", {{0.5f, 1}, {300, y}, {120, 60}}, "100", 40, kCream);
  percent->alignment = eng::TextAnchor::MiddleLeft;
  return slider;
}

void BuildPausePanel(eng::Transform& canvas, game::UI_GameOver* ui) {
  eng::Transform& card = Panel("PausePanel", canvas, {820, 720}, 0.5f);
  Title("PauseTitle", card, -36, "暂停", kGold);
  eng::UIFactory::CreateButton(&card, "PauseResumeButton", {{0.5f, 1}, {0, -200}, {420, 100}}, "继续游戏",
                               ButtonStyle(kGreenButton, 44), [ui] { ui->GameX(); });
  // VolumeRow writes to a plain text pointer, so locals receive the results before they go to the
  // controller's fields.
  eng::Text* musicPercent = nullptr;
  eng::Text* sfxPercent = nullptr;
  ui->slider_bgm = VolumeRow("Music", card, -320, "音乐", musicPercent);
  ui->slider_sfx = VolumeRow("Sfx", card, -410, "音效", sfxPercent);
  ui->bgmvt = musicPercent;
  ui->sfxvt = sfxPercent;
  LeaveButtons(card, "Pause", {220, 92}, 250, 36, kBlueButton, ui);
  // The same climb from card to cover as for the game-over panel; the controller must get the
  // cover, not the card.
  ui->settingPanel = &card.parent()->parent()->gameObject();
  ui->settingPanel->SetActive(false);
}

ScenePart gamePlayPanels("GamePlay", "gameover", [] {
  eng::Canvas* canvas =
      eng::UIFactory::CreateCanvas("GameOverCanvas", eng::RenderMode::ScreenSpaceCamera, 50, nullptr, "UI");
  // The controller sits on the canvas and not on a panel, so hiding either panel leaves it active.
  // It is added first because the button handlers and both builders need its pointer.
  auto* ui = canvas->gameObject().AddComponent<game::UI_GameOver>();
  ui->eventChannel_GameOver = &game::EventChannels::GameOver();
  eng::Transform& root = canvas->transform();
  // Created before the panels, which places it ahead of their full-screen covers among the
  // canvas's children.
  eng::UIFactory::CreateButton(&root, "PauseButton", {{1, 1}, {-24, -24}, {128, 100}}, "暂停",
                               ButtonStyle({0.32f, 0.22f, 0.14f, 0.95f}, 36), [ui] { ui->GameP(); });
  BuildPausePanel(root, ui);
  BuildGameOverPanel(root, ui);
});

// The panels' controller: on the first active object of that name, as the scene builds it.
game::UI_GameOver* FindPanels() {
  // The visit is not stopped at a match, so the check on found is what keeps the first one. The
  // result is null when no active object has the name, as in a scene without these panels.
  game::UI_GameOver* found = nullptr;
  eng::VisitOnActiveObjects<game::UI_GameOver>([&](game::UI_GameOver& ui) {
    if (!found && ui.gameObject().name == "GameOverCanvas") found = &ui;
  });
  return found;
}

// An unset or vanished text clears the output, so that a reused snapshot does not carry an old
// string on.
void TextOf(const eng::Ref<eng::Text>& t, std::string& out) {
  if (const eng::Text* text = t.Get())
    out = text->text;
  else
    out.clear();
}

// Reads the panels' state into the snapshot. Without a controller the ui part is emptied, which
// tells readers that there is no battle UI, as distinct from one that is neither paused nor over.
void FillUi(game::BattleSnapshot& s) {
  game::UI_GameOver* ui = FindPanels();
  if (!ui) {
    s.ui.reset();
    return;
  }
  if (!s.ui) s.ui = game::BattleSnapshot::Ui{};  // not emplace(): clang 14 rejects it for this nested type
  s.ui->gameOver = ui->IsGameOver();
  s.ui->paused = ui->IsPaused();
  // Snapshots taken for choices need only the two flags. The texts are then left as they were, so
  // they may be stale in a reused snapshot.
  if (s.forChoices) return;
  TextOf(ui->bc, s.ui->time);
  TextOf(ui->score, s.ui->score);
  TextOf(ui->SH, s.ui->message);
}

// Registers FillUi for both the driver's dump and the battle snapshot, so the two report the same
// state.
Registrar panelDump("gameover-dump", [] {
  eng::Driver::AddDumpSection("ui", []() -> nlohmann::json {
    // A fresh local snapshot, of which only the ui part is filled and written out.
    game::BattleSnapshot s;
    FillUi(s);
    return game::BattleSnapshot::ToJson(s.ui);
  });
  game::BattleSnapshot::SetSource(game::BattleSnapshot::Part::Ui, FillUi);
});

}  // namespace
}  // namespace content
