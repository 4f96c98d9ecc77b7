// Weapon cards as the player sees them: dragging one shows the weapon under the pointer (and
// no ghost on an empty cell), and dropping it on a hero that takes it puts that weapon in
// the hero's hand at once; a hero that refuses weapon cards keeps its look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/HeroKind.h"
#include "game/hero/HeroWeaponLook.h"
#include "game/manager/GameManager.h"
#include "game/placement/PlacementGrid.h"
#include "game/placement/PlacementGridManager.h"
#include "game/placement/SelectHero.h"
#include "support/BattleFixture.h"

namespace {

// Drives the cards through script commands, as a player's pointer would, then reads the result
// from the live objects: the drag preview, the cell, and the weapon slot of the hero's skeleton.
class WeaponCardLookTest : public testsupport::BattleFixture {
 protected:
  // Gives null for a missing cell as well as for an empty one, so callers assert on the result
  // before using it.
  static game::Controller_Hero* HeroOn(int row, int col) {
    game::PlacementGrid* cell = game::PlacementGridManager::Instance()->FindCell(row, col);
    return cell && cell->CurrentHero ? cell->CurrentHero->GetComponent<game::Controller_Hero>() : nullptr;
  }
  // The slot belongs to the hero's live skeleton, so a pointer taken before a drop shows the new
  // attachment afterwards. Null if the child, its component or the slot is missing.
  static const eng::Slot* WeaponSlot(game::Controller_Hero* hero) {
    eng::Transform* t = hero->transform().Find("New SkeletonAnimation");
    auto* sk = t ? t->gameObject().GetComponent<eng::SkeletonAnimation>() : nullptr;
    return sk ? sk->Skeleton().FindSlot("weapon") : nullptr;
  }
  // Leaves the button held down over the cell, so that the drag can be inspected. The caller has
  // to run "release" before the next drag.
  void Drag(const std::string& card, int row, int col) {
    Run("hover " + card + "\npress\nframes 2\ncell " + std::to_string(row) + " " + std::to_string(col) +
        "\nframes 2\n");
  }
};

TEST_F(WeaponCardLookTest, EveryWeaponCardShowsItsWeaponWhileDraggedAndNoGhostOnEmptyGround) {
  Run("scene GamePlay\nframes 2\nsun 5000\n");
  game::SelectHero* preview = game::GameManager::Instance()->selectHero.Get();
  ASSERT_NE(preview, nullptr);
  game::PlacementGrid* cell = game::PlacementGridManager::Instance()->FindCell(2, 4);
  for (const char* card : {"WeaponCard_太刀", "WeaponCard_长剑", "WeaponCard_阔刀", "WeaponCard_火铳",
                           "WeaponCard_Volkan", "WeaponCard_Garrow"}) {
    SCOPED_TRACE(card);
    // Emptied for each card, so the warning count below covers this drag alone and not the scene's
    // loading or an earlier card.
    logs.clear();
    Drag(card, 2, 4);
    ASSERT_TRUE(preview->gameObject().activeSelf());
    const eng::Sprite* own = preview->GetSprite(card);
    ASSERT_NE(own, nullptr) << "the weapon's own picture";
    EXPECT_EQ(preview->spriteRenderer->sprite, own);
    EXPECT_EQ(CountLogs(eng::LogType::Warning), 0);
    // Shows that the pointer did reach the cell. Without it, the missing ghost checked next could
    // just mean that the cell was never hovered.
    EXPECT_TRUE(cell->isMouseIn);
    EXPECT_EQ(cell->spriteRenderer->sprite, nullptr) << "a weapon cannot stand on a cell";
    Run("release\nframes 2\n");
    // The cell has to stay free, also because the next card is dragged over the same one.
    EXPECT_FALSE(cell->IsPlacement);
  }
  // A hero card still leaves its ghost there.
  Drag("HeroCard_Stavik_Brakka", 2, 4);
  // The counterpart to the loop: if cells never drew a ghost at all, the null checks above would
  // pass for the wrong reason.
  EXPECT_NE(cell->spriteRenderer->sprite, nullptr);
  Run("release\nframes 2\n");
}

TEST_F(WeaponCardLookTest, ADroppedWeaponShowsInTheHandsOfEveryKindThatTakesIt) {
  struct Case {
    const char* card;
    const char* attachment;
  };
  // The index is also the row: weapons[i] is dropped on the hero in row i, so one scene tries all
  // six weapons, each on a hero that has had no other card.
  const Case weapons[] = {
      {"WeaponCard_太刀", "weapon_Melee_太刀"},         {"WeaponCard_长剑", "weapon_Melee_长剑"},
      {"WeaponCard_阔刀", "weapon_Melee_阔刀"},         {"WeaponCard_火铳", "weapon_LongRange_火铳"},
      {"WeaponCard_Volkan", "weapon_LongRange_Volkan"}, {"WeaponCard_Garrow", "weapon_LongRange_Garrow"}};
  // Every kind that stands on the field, so that a kind added later is held to it too.
  std::vector<std::string> kinds;
  for (const game::HeroKind* k : game::HeroKinds::All())
    if (eng::Resources::LoadPrefab("Prefabs/Hero/" + k->key)) kinds.push_back(k->key);
  // Guards against a kind list that comes back empty or short, with which the loop below would
  // pass having tested little or nothing.
  ASSERT_GE(kinds.size(), 12u);
  for (const std::string& kind : kinds) {
    SCOPED_TRACE(kind);
    const bool takes = game::HeroKinds::Of(kind).TakesWeaponCards();
    // Loaded anew for each kind, so that column 2 is free again and no hero still holds a weapon
    // from the kind before.
    Run("scene GamePlay\nframes 2\nsun 9999\n");
    for (int i = 0; i < 6; ++i) Run("hero " + kind + " " + std::to_string(i) + " 2\n");
    Run("frames 2\n");
    for (int i = 0; i < 6; ++i) {
      const Case& w = weapons[i];
      SCOPED_TRACE(w.card);
      game::Controller_Hero* hero = HeroOn(i, 2);
      ASSERT_NE(hero, nullptr);
      const eng::Slot* slot = WeaponSlot(hero);
      ASSERT_NE(slot, nullptr);
      // A copy of the name, not a reference, because the slot itself changes with the drop. It
      // must differ from the expected weapon, or a drop that did nothing would pass.
      const std::string before = slot->attachmentName;
      EXPECT_NE(before, w.attachment);
      Drag(w.card, i, 2);
      Run("release\nframes 1\n");
      auto* look = hero->GetComponent<game::HeroWeaponLook>();
      // Required of kinds that refuse the cards as well: for them the refusal shows as an empty
      // Held(), not as a missing component.
      ASSERT_NE(look, nullptr);
      if (takes) {
        EXPECT_EQ(slot->attachmentName, w.attachment);
        EXPECT_NE(slot->attachment, nullptr) << "the skeleton has the weapon's shapes";
        ASSERT_TRUE(look->Held().has_value());
      } else {
        EXPECT_EQ(slot->attachmentName, before);
        EXPECT_FALSE(look->Held().has_value());
      }
    }
    // The hand keeps the weapon through the hero's animations.
    Run("seconds 2\n");
    // One hero stands for its kind here. The slot is looked up again, as the pointers from the
    // loop above are out of scope.
    if (takes) {
      EXPECT_EQ(WeaponSlot(HeroOn(0, 2))->attachmentName, weapons[0].attachment);
    }
  }
}

}  // namespace
