#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace game {

/// The champion's placement cursor: it follows the pointer over the field, showing the
/// preview of the form asked for (child "1" or "2"), and a released mouse button summons
/// the champion there, or closes the cursor outside the field; Esc closes it too.
class UI_SelectHalvra : public eng::Component {
 public:
  // The summon area, open on every side.
  static constexpr float kMinX = -5, kMaxX = 3, kMinY = -3, kMaxY = 3;

  eng::Vector3 mouseWorldPos;
  const eng::Prefab* _halvraTemplate = nullptr;
  bool IsFristState = false;
  bool IsSecondState = false;
  eng::Ref<eng::GameObject> _1;
  eng::Ref<eng::GameObject> _2;
  bool _isis = false;  // the preview of this use has been shown

  /// Whether a point lies inside the summon area.
  static bool InSummonArea(eng::Vector3 p);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Summon();
  int openedFrame_ = -1;
};

}  // namespace game
