// The cell the schedule is about to destroy gives warning: it crumbles (shakes, flushes,
// cracks, falling stones) with its sound for the last seconds before it turns into a crater,
// and everything the look moved is put back once it has.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/placement/GridLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/placement/PlacementGrid.h"
#include "game/placement/PlacementGridManager.h"
#include "support/BattleFixture.h"

namespace {

using CellCrumbleTest = testsupport::BattleFixture;

TEST_F(CellCrumbleTest, TheDoomedCellCrumblesWithItsSoundBeforeItTurnsIntoACrater) {
  Run("scene GamePlay\nframes 2\nhero HeroCard_Stavik_Brakka 0 8\nhero HeroCard_Stavik_Brakka 1 8\n"
      "hero HeroCard_Stavik_Brakka 2 8\nhero HeroCard_Stavik_Brakka 3 8\nhero HeroCard_Stavik_Brakka 4 8\n");
  game::PlacementGridManager* grid = game::PlacementGridManager::Instance();
  ASSERT_NE(grid, nullptr);
  const std::vector<game::PlacementGrid*> candidates = grid->DestroyCandidates(5);
  auto crumbling = [&]() -> game::PlacementGrid* {
    for (const auto& ref : grid->_placementGridList)
      if (game::PlacementGrid* cell = ref.Get(); cell && cell->IsCrumbling()) return cell;
    return nullptr;
  };
  const float warnAt = game::PlacementGridManager::kFirstDestroyDelay - game::PlacementGridManager::kWarningTime;
  Run("seconds " + std::to_string(warnAt - 0.2f) + "\n");
  EXPECT_EQ(crumbling(), nullptr);
  EXPECT_EQ(grid->DestroyedCount(), 0);

  // Frame by frame up to the warning: the sound starts in the frame the crumbling does.
  game::PlacementGrid* doomed = nullptr;
  bool heard = false;
  for (int i = 0; i < 30 && !doomed; ++i) {
    Run("frames 1\n");
    doomed = crumbling();
    if (doomed) {
      auto sfx = game::AudioManager::Instance()->SFXStartedThisFrame();
      heard = std::find(sfx.begin(), sfx.end(), "地块崩塌.mp3") != sfx.end();
    }
  }
  ASSERT_NE(doomed, nullptr) << "no cell crumbles before the first destruction";
  EXPECT_TRUE(heard);
  EXPECT_NE(std::find(candidates.begin(), candidates.end(), doomed), candidates.end());
  EXPECT_FALSE(doomed->IsDestroyed);

  // Meanwhile the turf shakes and flushes, and the hero on the cell trembles.
  eng::Transform* lawn = doomed->transform().Find("Lawn");
  auto* turf = lawn->gameObject().GetComponent<eng::SpriteRenderer>();
  eng::Transform* heroLook = doomed->CurrentHero->transform().Find("New SkeletonAnimation");
  const eng::Vector3 heroRest{0, -0.24f, 0};
  // The falling stones are seen over the doomed cell and no other.
  eng::Transform* look = doomed->transform().Find("CrumbleImage");
  ASSERT_NE(look, nullptr);
  const float left = content::kColEdges[doomed->col], right = content::kColEdges[doomed->col + 1];
  const float bottom = content::kRowEdges[doomed->row], top = content::kRowEdges[doomed->row + 1];
  bool shook = false, flushed = false, trembled = false;
  int stonesSeen = 0, stonesOutside = 0;
  for (int i = 0; i < 60; ++i) {
    Run("frames 1\n");
    shook = shook || !(lawn->localPosition == eng::Vector3{});
    flushed = flushed || turf->color.b < 0.95f;
    trembled = trembled || !(heroLook->localPosition == heroRest);
    for (eng::Transform* child : look->children()) {
      auto* stone = child->gameObject().GetComponent<eng::SpriteRenderer>();
      if (!stone || child->gameObject().name.rfind("Rubble_", 0) != 0 || stone->color.a <= 0) continue;
      ++stonesSeen;
      eng::Vector3 at = child->position();
      if (at.x < left || at.x > right || at.y < bottom || at.y > top) ++stonesOutside;
    }
  }
  EXPECT_TRUE(shook);
  EXPECT_TRUE(flushed);
  EXPECT_TRUE(trembled);
  EXPECT_GT(stonesSeen, 0);
  EXPECT_EQ(stonesOutside, 0) << "of " << stonesSeen << " stones seen";
  EXPECT_FALSE(doomed->IsDestroyed);

  // At the minute it is destroyed, the crater shows and the turf is back as it was.
  Run("seconds 2.2\n");
  EXPECT_TRUE(doomed->IsDestroyed);
  EXPECT_EQ(grid->DestroyedCount(), 1);
  EXPECT_FALSE(doomed->IsCrumbling());
  EXPECT_TRUE(doomed->_destroyedImage->activeSelf());
  EXPECT_TRUE(lawn->localPosition == eng::Vector3{});
  EXPECT_TRUE(turf->color == eng::Color::White());
  EXPECT_EQ(crumbling(), nullptr);
}

}  // namespace
