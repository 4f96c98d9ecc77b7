// The scenes' pictures are painted when first drawn (a headless run draws only for
// screenshots), long after the code that made them has returned: each must still paint then,
// and paint whole.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Sprite.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "support/BattleFixture.h"

namespace {

class ScenePictures : public testsupport::BattleFixture {};

TEST_F(ScenePictures, EveryPictureOfEachScenePaintsWhenFirstNeeded) {
  for (const char* scene : {"MainMenu", "GamePlay", "Gallery"}) {
    SCOPED_TRACE(scene);
    Run(std::string("scene ") + scene + "\nframes 2");
    // Pooled and hidden objects included: their pictures show later in the battle.
    std::set<const eng::Sprite*> pictures;
    for (const eng::SpriteRenderer* r : eng::World::FindAll<eng::SpriteRenderer>())
      if (r->sprite) pictures.insert(r->sprite);
    for (const eng::Image* i : eng::World::FindAll<eng::Image>())
      if (i->sprite) pictures.insert(i->sprite);
    EXPECT_GE(pictures.size(), 3u);
    for (const eng::Sprite* s : pictures) {
      SCOPED_TRACE(s->name);
      s->Realise();
      EXPECT_FALSE(s->paintLater);
      ASSERT_EQ(s->pixels.size(), static_cast<size_t>(s->width) * static_cast<size_t>(s->height));
      bool shows = false;
      for (uint32_t p : s->pixels) shows = shows || (p >> 24) != 0;
      EXPECT_TRUE(shows) << "a picture with nothing on it";
    }
  }
}

}  // namespace
