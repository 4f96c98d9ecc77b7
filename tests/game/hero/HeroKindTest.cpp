/*
 * Checks the table of hero kinds from two sides. Some tests look at the lookup itself: exact keys,
 * the plain record given for unknown ones, and the record a controller keeps between calls. Others
 * compare the table with the card data, hero templates, skeletons, card bar and drag previews, so
 * that a hero added in one place but forgotten in another is noticed. Where a test needs a
 * different rule, KindSwap changes a record for a limited scope and puts the old one back when it
 * ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "HeroTestKit.h"
#include "content/ui/CardTemplates.h"
#include "engine/core/Resources.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "game/data/GameTables.h"
#include "game/data/SOData_CardData.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/enemy/EnemyKind.h"
#include "game/hero/HeroKind.h"
#include "game/placement/SelectHero.h"

namespace herotest {
namespace {

class HeroKindTest : public HeroFixture {};

TEST_F(HeroKindTest, KindsAreFoundByTheExactKeyOnly) {
  struct Case {
    const char* key;
    bool found;
  };
  const Case cases[] = {
      {"HeroCard_Quillon", true},
      {"HeroCard_Fentrel_Umbrin", true},
      {"SpecialHero_Halvra_二阶段", true},
      {"heroCard_Quillon", false},   // letter case counts
      {"HeroCard_Quillon ", false},  // so does a trailing space
      {"HeroCard_", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // The quotes make the empty key and the trailing space visible in a failure message.
    SCOPED_TRACE(std::string("'") + c.key + "'");
    const game::HeroKind* kind = game::HeroKinds::Find(c.key);
    EXPECT_EQ(kind != nullptr, c.found);
    if (kind) {
      EXPECT_EQ(kind->key, c.key);
    }
    // An unknown key has no rule of its own.
    const game::HeroKind& plain = game::HeroKinds::Of(c.key);
    // Find gives null for an unknown key while Of still gives a usable record. That record looks
    // with the ray and attacks on sight, but names no attack or skill animation.
    if (!c.found) {
      EXPECT_FALSE(plain.weapon || plain.homing || plain.walkedOver || plain.skillFromStart);
      EXPECT_EQ(plain.detection, game::HeroKind::Detection::Ray);
      EXPECT_TRUE(plain.attacksOnSight);
      EXPECT_FALSE(plain.attackAnimation || plain.skillAnimation);
    }
  }
}

TEST_F(HeroKindTest, EveryHeroTemplateHasItsKindAndItsCardRecord) {
  const auto& cards = game::GameTables::Get().cardData.cardDatas;
  auto hasCard = [&](const std::string& key) {
    return std::any_of(cards.begin(), cards.end(), [&](const game::CardData& c) { return c.Name == key; });
  };
  int templates = 0;
  for (const game::HeroKind* kind : game::HeroKinds::All()) {
    SCOPED_TRACE(kind->key);
    EXPECT_TRUE(hasCard(kind->key));
    // A kind without a template is allowed here and merely not counted.
    if (eng::Resources::LoadPrefab("Prefabs/Hero/" + kind->key)) ++templates;
  }
  // Keeps the test from passing when templates fail to load, since the loop above would accept
  // finding none.
  EXPECT_GE(templates, 8);
  // The other way round: every hero card the bar could sell that has a template has a kind.
  for (const game::CardData& card : cards) {
    // rfind with position 0 matches only at the start of the name, so this skips cards that are
    // not hero cards, and hero cards that have no template.
    if (card.Name.rfind("HeroCard_", 0) != 0 || !eng::Resources::LoadPrefab("Prefabs/Hero/" + card.Name)) continue;
    SCOPED_TRACE(card.Name);
    EXPECT_NE(game::HeroKinds::Find(card.Name), nullptr);
  }
}

TEST_F(HeroKindTest, TheRecordDecidesItsHeroesRulesAndAReplacedRecordReachesThem) {
  // Held in an optional so that reset() can end the swap in the middle of the test, while the hero
  // built under it is still there.
  std::optional<KindSwap> swap;
  swap.emplace(kQuillon, [](game::HeroKind& kind) {
    kind.weapon = WeaponType::weapon_Melee_长剑;
    kind.skillFromStart = true;
    kind.walkedOver = true;
  });
  game::Controller_Hero* hero = Hero(kQuillon, {-2, 0});
  // Weapon and skill level are the hero's own fields, filled from the record when it is built.
  // walkedOver, in contrast, is read through Kind() each time.
  EXPECT_EQ(hero->weapon, WeaponType::weapon_Melee_长剑);
  EXPECT_TRUE(hero->IsLevel_Skill);
  EXPECT_TRUE(hero->Kind().walkedOver);
  // A hero keeps reading its kind's record, so a replaced record reaches heroes already built.
  swap.reset();
  EXPECT_FALSE(hero->Kind().walkedOver);
  // The same address after the swap: records are changed in place, and that is what keeps a hero's
  // stored pointer to its record valid.
  EXPECT_EQ(&hero->Kind(), game::HeroKinds::Find(kQuillon));
  // Built after the reset, so it starts with the restored weapon and without the skill.
  game::Controller_Hero* plain = Hero(kQuillon, {-1, 0});
  EXPECT_EQ(plain->weapon, WeaponType::weapon_Melee_拳);
  EXPECT_FALSE(plain->IsLevel_Skill);
}

// Kind() keeps the record it found; every new key, known or not, is looked up again.
TEST_F(HeroKindTest, TheKeptRecordFollowsEveryNewKey) {
  auto* hero = eng::GameObject::Create("Hero")->AddComponent<game::Controller_Hero>();
  // Only the key and the record matter here, so the bare component, built without a template, is
  // kept from running.
  hero->SetEnabled(false);
  auto* enemy = eng::GameObject::Create("Enemy")->AddComponent<game::Controller_Enemy>();
  enemy->SetEnabled(false);
  // The order matters: known to known, known to unknown and back, then the empty key, and last the
  // same key twice in a row. A record left over from the previous key would show at one of these
  // changes.
  const char* const heroKeys[] = {kQuillon, kShooter, "HeroCard_Unlisted", kShooter, "", kQuillon, kQuillon};
  for (const char* key : heroKeys) {
    SCOPED_TRACE(std::string("hero '") + key + "'");
    hero->SetHeroName(key);
    EXPECT_EQ(hero->HeroName, key);
    // The first call may have to look the record up; the second has to give the same answer from
    // what was kept.
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_EQ(&hero->Kind(), &game::HeroKinds::Of(key));
      // The record for unknown keys has an empty key of its own, not the one asked for.
      EXPECT_EQ(hero->Kind().key, game::HeroKinds::Find(key) ? key : "");
    }
  }
  const char* const enemyKeys[] = {"Enemy_Pruddle", "Enemy_Thornvale", "Enemy_Unlisted", "Enemy_Pruddle", ""};
  for (const char* key : enemyKeys) {
    SCOPED_TRACE(std::string("enemy '") + key + "'");
    enemy->SetEnemyName(key);
    EXPECT_EQ(enemy->enemyName, key);
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_EQ(&enemy->Kind(), &game::EnemyKinds::Of(key));
      EXPECT_EQ(enemy->Kind().key, game::EnemyKinds::Find(key) ? key : "");
    }
  }
  // A record replaced in place reaches the hero that kept it.
  hero->SetHeroName(kQuillon);
  // Besides checking the starting value, this call makes the hero keep its record before the swap
  // below changes it.
  ASSERT_FALSE(hero->Kind().walkedOver);
  {
    KindSwap swap(kQuillon, [](game::HeroKind& kind) { kind.walkedOver = true; });
    EXPECT_TRUE(hero->Kind().walkedOver);
  }
  EXPECT_FALSE(hero->Kind().walkedOver);
}

TEST_F(HeroKindTest, EveryAnimationAKindNamesIsInItsSkeletonWithItsEvent) {
  for (const game::HeroKind* kind : game::HeroKinds::All()) {
    if (!eng::Resources::LoadPrefab("Prefabs/Hero/" + kind->key)) continue;
    SCOPED_TRACE(kind->key);
    auto skeleton = eng::SkeletonLibrary::Get("hero/" + kind->key);
    // Has to stop the test, because the lines below use the skeleton.
    ASSERT_NE(skeleton, nullptr);
    // These two are required of each hero with a template, whatever its record names.
    EXPECT_NE(skeleton->FindAnimation("待机"), nullptr);
    EXPECT_NE(skeleton->FindAnimation("死亡"), nullptr);
    auto hasEvent = [&](const char* animation, const char* event) {
      const eng::Animation* a = skeleton->FindAnimation(animation);
      // A missing animation counts as a missing event, so one expectation covers both mistakes.
      if (!a) return false;
      return std::any_of(a->events.begin(), a->events.end(), [&](const eng::Event& e) { return e.name == event; });
    };
    // Null means that the kind has no such animation, and then nothing is asked of the skeleton.
    if (kind->attackAnimation) {
      EXPECT_TRUE(hasEvent(kind->attackAnimation, "Event_Attack")) << kind->attackAnimation;
    }
    // The crusher's skill is fired by the controller itself, not by an event.
    if (kind->skillAnimation) {
      if (kind->firesOwnSkill) {
        EXPECT_NE(skeleton->FindAnimation(kind->skillAnimation), nullptr) << kind->skillAnimation;
      } else {
        EXPECT_TRUE(hasEvent(kind->skillAnimation, "Event_Skill")) << kind->skillAnimation;
      }
    }
  }
}

TEST_F(HeroKindTest, EveryHeroCardOfTheBarHasItsKindTemplatePictureAndPreview) {
  int heroCards = 0;
  for (std::string_view card : content::kBattleCards) {
    const std::string key(card);
    if (key.rfind("HeroCard_", 0) != 0) continue;
    SCOPED_TRACE(key);
    ++heroCards;
    EXPECT_NE(game::HeroKinds::Find(key), nullptr);
    EXPECT_NE(eng::Resources::LoadPrefab("Prefabs/Hero/" + key), nullptr);
    EXPECT_NE(eng::Resources::LoadSprite("Sprites/Card/" + key), nullptr);
    // Quillon alone has no drag preview of its own.
    const auto& previews = game::SelectHero::kPreviewKeys;
    // Counting, rather than just finding, also catches a key that is listed twice.
    EXPECT_EQ(std::count(previews.begin(), previews.end(), card), key == kQuillon ? 0 : 1);
  }
  // Guards against a loop that skipped everything. The number has to be changed along with the
  // hero cards of the bar.
  EXPECT_EQ(heroCards, 12);
}

}  // namespace
}  // namespace herotest
