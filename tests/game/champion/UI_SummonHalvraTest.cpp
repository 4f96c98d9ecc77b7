// The summon meter, its button and the placement cursor.
#include <gtest/gtest.h>

#include "ChampionTestKit.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"

namespace championtest {
namespace {

// Follows the meter from kills to summoning: energy fills it, the button opens the cursor for a
// form, and letting go of a mouse button places the champion or closes the cursor.
class UI_SummonHalvraTest : public ChampionFixture {
 protected:
  void SetUp() override {
    ChampionFixture::SetUp();
    eng::GameObject* bar = eng::GameObject::Create("Meter");
    image = bar->AddComponent<eng::Image>();
    image->type = eng::Image::Type::Filled;
    // The meter draws its level into this image, so the tests can read what the player would see
    // through fillAmount.
    meter->_image = image;
  }
  // Presses and lets go of the left button with the pointer at a world point.
  void ClickAt(eng::Vector3 world) {
    PointAt(world);
    // Moving, pressing and letting go each get a frame of their own, because the cursor acts on
    // the frame in which the button goes up.
    Frames(1);
    eng::Input::SetButton(eng::Input::kLeft, true);
    Frames(1);
    eng::Input::SetButton(eng::Input::kLeft, false);
    Frames(1);
  }
  std::vector<game::HalvraController*> Champions() const {
    std::vector<game::HalvraController*> out;
    for (auto* c : eng::World::FindAll<game::HalvraController>())
      if (!c->IsDestroyed()) out.push_back(c);
    return out;
  }
  eng::Image* image = nullptr;
};

TEST_F(UI_SummonHalvraTest, DeathsFillTwoForThrowersAndFourForOthersButNothingWhileTheChampionFights) {
  struct Case {
    const char* key;
    bool inGame;
    float gained;
  };
  // Three kinds give 2 and the others 4, a key outside the named kinds included. The last row
  // shows that a kill adds nothing while the champion is in the game.
  const Case cases[] = {
      {"Enemy_Fizzlet", false, 2},   {"Enemy_Grindle", false, 2},  {"Enemy_Pruddle", false, 2},
      {"Enemy_Thornvale", false, 4}, {"Enemy_Crestmaw", false, 4}, {"Enemy_Unknown", false, 4},
      {"Enemy_Thornvale", true, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    meter->HalvraSummonEnergy = 50;
    // Adding 0 redraws the image from the energy just written, as setting the field alone does not
    // go through the update.
    meter->UpdateHalvraImageFill(0);
    meter->IsHalvraInGame = k.inGame;
    game::Controller_Enemy* e = Enemy(k.key, {2, 0, 0});
    Frames(1);
    e->BeHit(100000);
    e->BeHit(5);  // a hit on the dying enemy adds nothing more
    EXPECT_FLOAT_EQ(meter->HalvraSummonEnergy, 50 + k.gained);
    // The full width stands for 200, so 50 + 2 shows as 0.26 and 50 + 4 as 0.27.
    EXPECT_FLOAT_EQ(image->fillAmount(), (50 + k.gained) / 200);
  }
}

TEST_F(UI_SummonHalvraTest, TheMeterStopsAtTwoHundredAndShowsEmptyBelowZero) {
  meter->UpdateHalvraImageFill(196);
  meter->UpdateHalvraImageFill(4);
  // Already at 200, so this 4 is lost and not saved up for later.
  meter->UpdateHalvraImageFill(4);
  EXPECT_FLOAT_EQ(meter->HalvraSummonEnergy, 200);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  // The value that form 2's drain leaves behind. The image stops at empty but the energy keeps its
  // debt, so the next 4 only bring it back to 0.
  meter->HalvraSummonEnergy = -4;
  meter->UpdateHalvraImageFill(0);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);
  meter->UpdateHalvraImageFill(4);
  EXPECT_FLOAT_EQ(meter->HalvraSummonEnergy, 0);
}

TEST_F(UI_SummonHalvraTest, TheButtonOpensTheCursorForTheFormTheMeterAllows) {
  struct Case {
    float energy;
    bool inGame;
    bool opens, form1, form2;
  };
  // Form 1 opens from 100 up to just below 200, form 2 at 200, and never both from a single press.
  // The last row has enough energy but is refused because a champion is on the field.
  const Case cases[] = {
      {99.5f, false, false, false, false}, {100, false, true, true, false},  {199.9f, false, true, true, false},
      {200, false, true, false, true},     {200, true, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.energy) + (k.inGame ? " in game" : ""));
    Restart();
    meter->HalvraSummonEnergy = k.energy;
    meter->IsHalvraInGame = k.inGame;
    meter->SelectCard();
    EXPECT_EQ(cursor->gameObject().activeSelf(), k.opens);
    EXPECT_EQ(cursor->IsFristState, k.form1);
    EXPECT_EQ(cursor->IsSecondState, k.form2);
  }
}

TEST_F(UI_SummonHalvraTest, TheSummonAreaIsOpenOnEverySide) {
  struct Case {
    float x, y;
    bool inside;
  };
  // x must lie between -5 and 3 and y between -3 and 3, with the bounds themselves outside. Each
  // bound is tried exactly and a thousandth inside it.
  const Case cases[] = {
      {-5, 0, false},     {-4.999f, 0, true}, {3, 0, false},     {2.999f, 0, true}, {0, -3, false},
      {0, -2.999f, true}, {0, 3, false},      {0, 2.999f, true}, {-6, 4, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.x) + ", " + std::to_string(k.y));
    EXPECT_EQ(game::UI_SelectHalvra::InSummonArea({k.x, k.y, 0}), k.inside);
  }
}

TEST_F(UI_SummonHalvraTest, ReleasingOverTheFieldSummonsFormOneThere) {
  meter->HalvraSummonEnergy = 120;
  meter->SelectCard();
  PointAt({-1, 0.5f, 0});
  Frames(2);
  // _1 belongs to form 1 and follows the pointer with the cursor; _2 stays hidden because the
  // meter is below 200.
  EXPECT_TRUE(cursor->_1->activeSelf());
  EXPECT_FALSE(cursor->_2->activeSelf());
  EXPECT_NEAR(cursor->transform().position().x, -1, 0.01f);
  std::vector<std::string> heard;
  eng::Input::SetButton(eng::Input::kLeft, true);
  Frames(1);
  eng::Input::SetButton(eng::Input::kLeft, false);
  // Runs the frame that sees the release, so the summoning sound is caught in the frame it starts.
  heard = Listen(1);
  // Has to hold before the first element is taken below.
  ASSERT_EQ(Champions().size(), 1u);
  game::HalvraController* c = Champions()[0];
  eng::Vector3 p = c->transform().position();
  EXPECT_NEAR(p.x, -1, 0.01f);
  EXPECT_NEAR(p.z, -1, 1e-4f);
  EXPECT_EQ(Data(c).CurrentCardData.Name, "SpecialHero_Halvra_一阶段");
  EXPECT_TRUE(meter->IsHalvraInGame);
  EXPECT_FLOAT_EQ(meter->HalvraSummonEnergy, 120);  // summoning does not spend the meter
  EXPECT_FALSE(cursor->gameObject().activeSelf());
  // The form is cleared on closing, so the next opening starts from what the meter allows then.
  EXPECT_FALSE(cursor->IsFristState);
  EXPECT_EQ(heard, (std::vector<std::string>{"Halvra召唤音效.mp3"}));
  // With the champion on the field the button does nothing.
  meter->SelectCard();
  EXPECT_FALSE(cursor->gameObject().activeSelf());
}

TEST_F(UI_SummonHalvraTest, ReleasingOutsideTheFieldClosesTheCursorAndKeepsTheMeter) {
  meter->HalvraSummonEnergy = 150;
  meter->SelectCard();
  // x -6 is left of the area's bound at -5, so the release cancels instead of placing.
  ClickAt({-6, 0, 0});
  EXPECT_TRUE(Champions().empty());
  EXPECT_FALSE(cursor->gameObject().activeSelf());
  EXPECT_FALSE(cursor->IsFristState);
  EXPECT_FLOAT_EQ(meter->HalvraSummonEnergy, 150);
  // The button works again, and a right button summons as well.
  meter->SelectCard();
  PointAt({0, 0, 0});
  Frames(1);
  eng::Input::SetButton(eng::Input::kRight, true);
  Frames(1);
  eng::Input::SetButton(eng::Input::kRight, false);
  Frames(1);
  EXPECT_EQ(Champions().size(), 1u);
}

TEST_F(UI_SummonHalvraTest, ASecondPressAtTwoHundredSetsBothFormsAndTheSecondSkinWins) {
  meter->HalvraSummonEnergy = 150;
  meter->SelectCard();
  Frames(1);
  meter->HalvraSummonEnergy = 200;  // kills while the cursor was open
  // The cursor is still open with form 1 set. This press adds form 2 without clearing the first,
  // so both flags reach the placement.
  meter->SelectCard();
  EXPECT_TRUE(cursor->IsFristState);
  EXPECT_TRUE(cursor->IsSecondState);
  ClickAt({0, 0, 0});
  ASSERT_EQ(Champions().size(), 1u);
  game::HalvraController* c = Champions()[0];
  // The card data is taken from form 1, with its attack of 80, while the skin comes from form 2:
  // the two flags are read separately.
  EXPECT_EQ(Data(c).CurrentCardData.Name, "SpecialHero_Halvra_一阶段");
  EXPECT_FLOAT_EQ(Data(c).CurrentCardData.Atk, 80);
  auto* skeleton = c->transform().Find("New SkeletonAnimation")->gameObject().GetComponent<eng::SkeletonAnimation>();
  EXPECT_EQ(skeleton->Skeleton().SkinName(), "Halvra形态2");
  // It drains as form 1: 2 a second.
  Frames(62);
  EXPECT_FLOAT_EQ(meter->HalvraSummonEnergy, 198);
}

// A press of the summon button ends with a release, in the very frame that opens the cursor;
// that release must not be taken as the placement.
TEST_F(UI_SummonHalvraTest, TheReleaseThatPressedTheButtonDoesNotPlaceTheChampion) {
  meter->HalvraSummonEnergy = 150;
  meter->SelectCard();
  ClickAt({-8, 0, 0});  // the first use: opened and closed outside
  ASSERT_FALSE(cursor->gameObject().activeSelf());
  PointAt({0, 0, 0});
  eng::Input::SetButton(eng::Input::kLeft, true);
  Frames(1);
  // No frame runs here, so the release is first seen in the frame below, together with the stage
  // that opens the cursor.
  eng::Input::SetButton(eng::Input::kLeft, false);
  // The button's click arrives with the pointer stage of this frame, before the cursor's update.
  eng::World::stages().pointer = [this] {
    eng::PointerEvents::Process();
    if (eng::Input::GetMouseButtonUp(eng::Input::kLeft)) meter->SelectCard();
  };
  Frames(1);
  // Put back before the next click, whose release would otherwise press the button again, and so
  // that no stage keeps a pointer to this test after it ends.
  eng::World::stages().pointer = [] { eng::PointerEvents::Process(); };
  EXPECT_TRUE(cursor->gameObject().activeSelf());
  EXPECT_TRUE(Champions().empty());
  ClickAt({0, 0, 0});
  EXPECT_EQ(Champions().size(), 1u);
}

}  // namespace
}  // namespace championtest
