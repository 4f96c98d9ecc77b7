#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

// The look of a cell about to cave in, on its child "CrumbleImage" while that is shown: the
// turf shakes harder and harder and flushes red, cracks open across it, stones keep falling
// onto it and the hero standing there trembles. Its motion comes from the time shown alone
// (no random draws), so looking changes no play; everything moved is put back when it ends.
class CellCrumble : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> turf;  // the cell's lawn tile: shaken, and it flushes in warning
  eng::Ref<eng::SpriteRenderer> cracks;
  std::vector<eng::Ref<eng::SpriteRenderer>> stones;
  float duration = 3;       // seconds to full strength
  float cellHeight = 1;     // world units; the stones fall from above the cell into it
  float maxShake = 0.045f;  // world units at full strength

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Rest();
  float shown = 0;
  eng::Vector3 turfRest;
  bool resting = true;
  eng::Ref<eng::Transform> heroLook;  // the trembling hero's skeleton object
  eng::Vector3 heroRest;
};

}  // namespace content
