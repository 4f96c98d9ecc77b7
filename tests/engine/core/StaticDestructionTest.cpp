// A program may end (std::exit, or main returning) while game objects still live: they are
// destroyed with the other statics, in no order the engine chooses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

TEST(StaticDestruction, ObjectsStillAliveAtExitAreDestroyedSafely) {
  // The child builds the world first, as a program does, and leaves without a reset; the
  // registry objects write into on destruction was itself destroyed before them.
  EXPECT_EXIT(
      {
        eng::World::Reset();
        eng::Physics2D::Install();
        std::vector<eng::GameObject*> kept;
        for (int i = 0; i < 8; ++i) {
          eng::GameObject* g = eng::GameObject::Create("kept");
          g->AddComponent<eng::BoxCollider2D>();
          g->AddComponent<eng::SkeletonAnimation>();
          auto* source = g->AddComponent<eng::AudioSource>();
          source->clip = std::make_shared<eng::AudioClip>("tone", std::vector<float>(22050, 0.1f));
          source->Play();
          kept.push_back(g);
        }
        // Destroyed ones leave free slots behind, as in any real run.
        eng::Object::Destroy(kept[0]);
        eng::Object::Destroy(kept[1]);
        eng::World::RunFrame(1.f / 60);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
