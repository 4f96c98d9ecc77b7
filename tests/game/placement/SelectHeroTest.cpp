/*
 * Checks the two things that follow the pointer, the drag preview and the removal tool, from being
 * switched on to being put away. The preview reads the selected card name when it is activated, so
 * tests set gm->selectCardName first and activate it second. SetUp swaps the fixture's preview for
 * one that has a child and a picture for each preview key, and both stay in the order of
 * kPreviewKeys.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/placement/RemoveHero.h"
#include "game/placement/SelectHero.h"
#include "support/PlacementScene.h"

namespace {

// The drag preview and the removal tool, with every preview child and card picture.
class SelectHeroTest : public testsupport::PlacementScene {
 protected:
  void SetUp() override {
    PlacementScene::SetUp();
    // Pictures are registered under the path built from the key, and kept in key order so that
    // pictures[i] belongs to kPreviewKeys[i].
    for (std::string_view key : game::SelectHero::kPreviewKeys)
      pictures.push_back(eng::Resources::AddSprite("Sprites/Card/" + std::string(key),
                                                   eng::Shapes::Ellipse(std::string(key), 4, 4, eng::Color::White())));
    // A preview built the way the scene builds it: children named by the hero keys.
    eng::World::BeginBuild();
    eng::GameObject* g = eng::GameObject::Create("SelectHero_WithChildren");
    g->AddComponent<eng::SpriteRenderer>();
    for (std::string_view key : game::SelectHero::kPreviewKeys)
      eng::GameObject::Create(std::string(key), &g->transform());
    // The component goes on after its children exist and before the build closes, so it starts
    // with the full set.
    full = g->AddComponent<game::SelectHero>();
    eng::World::EndBuild();
    // Both pointers must move to the new preview, or the battle manager and the fixture would be
    // talking about different objects.
    gm->selectHero = full;
    preview = full;
  }
  std::vector<const eng::Sprite*> pictures;
  game::SelectHero* full = nullptr;
};

TEST_F(SelectHeroTest, StartsHiddenAndShowsTheSelectedHeroAtThePointer) {
  EXPECT_FALSE(full->gameObject().activeSelf());
  PointAt({1.5f, -2});
  for (size_t i = 0; i < game::SelectHero::kPreviewKeys.size(); ++i) {
    std::string key(game::SelectHero::kPreviewKeys[i]);
    SCOPED_TRACE(key);
    gm->selectCardName = key;
    // No frame runs after this call: picture, child and position must be right as soon as the
    // preview is switched on.
    full->gameObject().SetActive(true);
    EXPECT_EQ(full->spriteRenderer->sprite, pictures[i]);
    EXPECT_NEAR(full->transform().position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(full->transform().position().y, -2, 1e-4f);
    EXPECT_EQ(full->transform().position().z, 0);
    // Exactly the selected hero's child is shown.
    for (std::string_view other : game::SelectHero::kPreviewKeys)
      EXPECT_EQ(full->transform().Find(other)->gameObject().activeSelf(), other == key);
    // Switching off makes the next activation a real change, which is what picks the next key's
    // picture.
    full->gameObject().SetActive(false);
  }
  EXPECT_EQ(CountLogs(eng::LogType::Warning), 0);
}

TEST_F(SelectHeroTest, KeyWithoutAPictureKeepsTheLastOneAndWarns) {
  // One good selection comes first, so there is a last picture to keep when the next key has none.
  gm->selectCardName = std::string(game::SelectHero::kPreviewKeys[2]);
  full->gameObject().SetActive(true);
  full->gameObject().SetActive(false);
  gm->selectCardName = "WeaponCard_Garrow";
  full->gameObject().SetActive(true);
  EXPECT_TRUE(full->gameObject().activeSelf());
  EXPECT_EQ(full->spriteRenderer->sprite, pictures[2]);
  EXPECT_EQ(full->GetG("WeaponCard_Garrow"), nullptr);
  EXPECT_EQ(full->GetSprite("WeaponCard_Garrow"), nullptr);
  // The picture stays but the child does not: the hero shown before must be hidden even though
  // nothing replaces it.
  for (std::string_view key : game::SelectHero::kPreviewKeys)
    EXPECT_FALSE(full->transform().Find(key)->gameObject().activeSelf());
  ASSERT_EQ(CountLogs(eng::LogType::Warning), 1);
  EXPECT_EQ(logs.back().message, "SelectHero: Couldn't load sprite for WeaponCard_Garrow");
}

TEST_F(SelectHeroTest, PreviewFollowsThePointerUntilALeftReleaseOrTheRightButton) {
  for (bool right : {false, true}) {
    SCOPED_TRACE(right ? "right button pressed" : "left button released");
    game::UI_CardInformation* card = MakeCard(kDummyKey, 50, 5);
    Frames(1);
    PressCard(card);
    ASSERT_TRUE(Dragging());
    for (eng::Vector2 at : {eng::Vector2{-3, 1}, eng::Vector2{2.5f, -1.5f}}) {
      PointAt(at);
      Frames(1);
      EXPECT_NEAR(full->transform().position().x, at.x, 1e-4f);
      EXPECT_NEAR(full->transform().position().y, at.y, 1e-4f);
    }
    // The flag picks the button and also its new state: true presses the right one, false lets go
    // of the left one.
    eng::Input::SetButton(right ? eng::Input::kRight : eng::Input::kLeft, right);
    Frames(1);
    EXPECT_FALSE(Dragging());
    EXPECT_FALSE(gm->selectCardName.has_value());
    EXPECT_EQ(gm->cardInformation, nullptr);
    // There is no cell under the pointer, so either way of ending the drag costs nothing and
    // starts no cooldown.
    EXPECT_EQ(gm->CurrentSunValue(), 200);
    EXPECT_FALSE(card->IsCoolingDown());
    Restart();
  }
}

TEST_F(SelectHeroTest, RemovalToolFollowsThePointerAndHidesAtTheNextRelease) {
  Frames(1);
  PointAt({-1, 2});
  removeTool->gameObject().SetActive(true);
  // The tool jumps to the pointer on activation, before a frame has run.
  EXPECT_NEAR(removeTool->transform().position().x, -1, 1e-4f);
  Frames(2);
  PointAt({0.5f, -0.5f});
  Frames(1);
  EXPECT_NEAR(removeTool->transform().position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(removeTool->transform().position().y, -0.5f, 1e-4f);
  // The right button does not put it away; the left release over empty ground does.
  eng::Input::SetButton(eng::Input::kRight, true);
  Frames(1);
  eng::Input::SetButton(eng::Input::kRight, false);
  Frames(1);
  EXPECT_TRUE(removeTool->gameObject().activeSelf());
  // The left button has to be down for a frame first, so that letting go counts as a release.
  eng::Input::SetButton(eng::Input::kLeft, true);
  Frames(1);
  Release();
  EXPECT_FALSE(removeTool->gameObject().activeSelf());
}

}  // namespace
