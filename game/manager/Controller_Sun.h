#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
class RectTransform;
}  // namespace eng

namespace game {

// A collectible sun. A sky sun falls to a random rest height; a produced sun makes a short
// hop and rests. Pressed, it flies straight to the sun counter and, on arrival, returns to
// its pool and adds 25 to the wallet.
class Controller_Sun : public eng::Component {
 public:
  static constexpr int32_t kSunValue = 25;
  static constexpr float kRiseTime = 0.6f;   // hop phase 0
  static constexpr float kFallTime = 0.5f;   // hop phase 1, at twice the speed
  static constexpr float kHopFloor = -2.5f;  // a produced sun at or below this does not hop
  static constexpr float kArriveDistance = 0.01f;

  bool isSkySun = false;
  float minY = -1, maxY = 2;
  float currentY = 0;
  int moveState = 0;  // 0 rising, 1 falling, 2 resting
  float minMoveSpeed = 0.6f, maxMoveSpeed = 1.2f;
  float currentMoveSpeed = 0;
  float currentMoveDirection = 0;
  float currentMoveTime = 0;
  eng::Ref<eng::RectTransform> targetUIElement;
  float moveSpeed = 2;  // flight speed to the counter
  bool isMoving = false;
  eng::Vector3 targetWorldPosition;
  eng::Ref<eng::Camera> _uiCamera;
  eng::Vector3 screenPos;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnPointerDown() override;

  // Screen position of a point of the UI canvas; without a UI camera, the point's x and y.
  eng::Vector2 UIPointToScreenPoint(eng::Vector3 uiWorldPoint) const;

 private:
  void SkySun();
  void GenerateSun();
  void FlyToCounter();
  // The UI camera, or the main camera for an overlay canvas; none without any camera.
  eng::Camera* ConversionCamera() const;
};

}  // namespace game
