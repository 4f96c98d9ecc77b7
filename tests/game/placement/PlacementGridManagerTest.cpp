#include <gtest/gtest.h>

#include <algorithm>

#include "game/placement/PlacementGridManager.h"
#include "support/PlacementScene.h"

namespace {

class PlacementGridManagerTest : public testsupport::PlacementScene {};

TEST_F(PlacementGridManagerTest, CandidatesAreTheRightmostCellsInRegistrationOrder) {
  // Six cells share the largest x; one stands further left.
  std::vector<game::PlacementGrid*> right;
  for (int row = 0; row < 6; ++row) right.push_back(MakeCell(row, 8, {2.9f, -2.7f + row}));
  game::PlacementGrid* left = MakeCell(0, 0, {-3.8f, -2.7f});
  Frames(1);
  ASSERT_EQ(grid->_placementGridList.size(), 7u);

  std::vector<game::PlacementGrid*> expected(right.begin(), right.begin() + 5);
  EXPECT_EQ(grid->DestroyCandidates(5), expected);
  EXPECT_EQ(grid->DestroyCandidates(0), std::vector<game::PlacementGrid*>{});

  // Once one of the first five is gone, the sixth moves up.
  right[2]->DestroyedCell();
  expected = {right[0], right[1], right[3], right[4], right[5]};
  EXPECT_EQ(grid->DestroyCandidates(5), expected);

  // The random pick only ever takes a candidate.
  grid->DestroyRandomOneAmongTopByX(5);
  EXPECT_EQ(grid->DestroyedCount(), 2);
  EXPECT_FALSE(left->IsDestroyed);

  // With every cell destroyed a step does nothing.
  for (auto* c : right) c->IsDestroyed = true;
  left->IsDestroyed = true;
  grid->DestroyRandomOneAmongTopByX(5);
  EXPECT_EQ(grid->DestroyedCount(), 7);
}

TEST_F(PlacementGridManagerTest, DelayDependsOnHowManyCellsAreGone) {
  const std::pair<int, float> cases[] = {{0, 300}, {1, 300}, {10, 300}, {11, 120}, {54, 120}};
  for (auto [destroyed, delay] : cases) {
    SCOPED_TRACE(destroyed);
    EXPECT_EQ(game::PlacementGridManager::DelayAfter(destroyed), delay);
  }
}

TEST_F(PlacementGridManagerTest, ScheduleDestroysAfterAMinuteThenSlowly) {
  for (int i = 0; i < 14; ++i) MakeCell(i % 6, i, {-4.f + 0.5f * static_cast<float>(i), 0});
  const float frame = 1.f / 3.f;  // the longest frame the loop allows
  auto stepTo = [&](float seconds) {
    while (eng::Time::time < seconds - 1e-3f) Frames(1, frame);
  };
  stepTo(59.5f);
  EXPECT_EQ(grid->DestroyedCount(), 0);
  stepTo(60.5f);
  EXPECT_EQ(grid->DestroyedCount(), 1);
  // Ten destructions 300 s apart...
  float t = 60;
  for (int n = 2; n <= 11; ++n) {
    t += 300;
    stepTo(t - 0.5f);
    ASSERT_EQ(grid->DestroyedCount(), n - 1) << "before destruction " << n;
    stepTo(t + 0.5f);
    ASSERT_EQ(grid->DestroyedCount(), n) << "after destruction " << n;
  }
  // ...and with eleven gone the next one comes 120 s later.
  t += 120;
  stepTo(t - 0.5f);
  EXPECT_EQ(grid->DestroyedCount(), 11);
  stepTo(t + 0.5f);
  EXPECT_EQ(grid->DestroyedCount(), 12);
}

}  // namespace
