/*
 * Checks that copying a material merges the source's properties into the target's, and that unset
 * or unusable fill values read back as defaults.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/Material.h"

namespace {

TEST(MaterialTest, CopyTakesEveryPropertyAndTheShaderButKeepsTheName) {
  eng::Material a(eng::Material::kFillShader);
  EXPECT_EQ(a.FillColor(), eng::Color::White());
  EXPECT_EQ(a.FillPhase(), 0);
  a.SetFloat("_Custom", 3);
  a.SetFloat(eng::Material::kFillPhase, 2);
  eng::Material b;
  b.name = "flash";
  // Only b sets this colour: a merely reads as white by default, so the copy has nothing to
  // replace it with.
  b.SetColor(eng::Material::kFillColor, {0, 0, 1, 1});
  b.CopyPropertiesFrom(a);
  EXPECT_EQ(b.name, "flash");
  EXPECT_EQ(b.shader, eng::Material::kFillShader);
  EXPECT_TRUE(b.HasProperty("_Custom"));
  EXPECT_EQ(b.FillPhase(), 1) << "the phase is read clamped";
  EXPECT_EQ(b.FillColor(), (eng::Color{0, 0, 1, 1})) << "what the source lacks stays";
  EXPECT_FALSE(b.HasProperty("_Nothing"));
  b.SetFloat(eng::Material::kFillPhase, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(b.FillPhase(), 0) << "a broken phase draws the image, not a silhouette";
}

}  // namespace
