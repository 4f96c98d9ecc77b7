#include "game/manager/Controller_Sun.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/manager/GameManager.h"

namespace game {

void Controller_Sun::OnEnable() {
  currentY = eng::Random::Range(minY, maxY);
  currentMoveSpeed = eng::Random::Range(minMoveSpeed, maxMoveSpeed);
  currentMoveDirection = eng::Random::Range(-0.5f, 0.5f);
  // Every appearance of a produced sun hops again.
  moveState = 0;
  currentMoveTime = 0;
}

void Controller_Sun::Start() {
  if (eng::GameObject* canvasObject = eng::GameObject::Find("Canvas_BUTTON"))
    if (eng::Canvas* canvas = canvasObject->GetComponent<eng::Canvas>())
      if (canvas->renderMode == eng::RenderMode::ScreenSpaceCamera || canvas->renderMode == eng::RenderMode::WorldSpace)
        _uiCamera = canvas->camera();
  eng::GameObject* counter = eng::GameObject::FindWithTag("UISun");
  targetUIElement = counter ? counter->GetComponent<eng::RectTransform>() : nullptr;
  eng::Camera* cam = ConversionCamera();
  if (!targetUIElement || !cam) return;
  // The counter's transform is written by its canvas's layout; make sure it is current.
  if (eng::Canvas* canvas = targetUIElement->canvas()) canvas->Layout();
  eng::Vector2 p = UIPointToScreenPoint(targetUIElement->transform().position());
  screenPos = {p.x, p.y, cam->nearClipPlane};
  targetWorldPosition = cam->ScreenToWorldPoint(screenPos);
}

eng::Camera* Controller_Sun::ConversionCamera() const {
  // An overlay canvas has no camera, but its elements sit at their screen pixels, so the
  // world camera can still find where on the field the counter is.
  if (eng::Camera* cam = _uiCamera.Get()) return cam;
  return eng::Camera::main();
}

eng::Vector2 Controller_Sun::UIPointToScreenPoint(eng::Vector3 uiWorldPoint) const {
  eng::Camera* cam = _uiCamera.Get();
  if (!cam) return {uiWorldPoint.x, uiWorldPoint.y};
  eng::Vector3 s = cam->WorldToScreenPoint(uiWorldPoint);
  return {s.x, s.y};
}

void Controller_Sun::Update() {
  if (isSkySun)
    SkySun();
  else
    GenerateSun();
  if (isMoving) FlyToCounter();
}

void Controller_Sun::SkySun() {
  if (transform().position().y >= currentY)
    transform().Translate({0, -currentMoveSpeed * eng::Time::deltaTime, 0}, eng::Space::Self);
}

void Controller_Sun::GenerateSun() {
  if (transform().position().y <= kHopFloor) return;
  float dt = eng::Time::deltaTime;
  float side = currentMoveDirection * currentMoveSpeed * dt;
  if (moveState == 0) {
    transform().Translate({side, currentMoveSpeed * dt, 0}, eng::Space::Self);
    currentMoveTime += dt;
    if (currentMoveTime >= kRiseTime) {
      currentMoveTime = 0;
      moveState = 1;
    }
  } else if (moveState == 1) {
    transform().Translate({side, -2 * currentMoveSpeed * dt, 0}, eng::Space::Self);
    currentMoveTime += dt;
    if (currentMoveTime >= kFallTime) {
      currentMoveTime = 0;
      moveState = 2;
    }
  }
}

void Controller_Sun::FlyToCounter() {
  eng::Vector3 here = transform().position();
  transform().SetPosition(eng::Vector3::MoveTowards(here, targetWorldPosition, moveSpeed * eng::Time::deltaTime));
  if (eng::Vector3::Distance(transform().position(), targetWorldPosition) >= kArriveDistance) return;
  gameObject().SetActive(false);
  isMoving = false;
  if (GameManager* gm = GameManager::Instance())
    gm->SetCurrentSunValue(GameManager::ClampSun(static_cast<int64_t>(gm->CurrentSunValue()) + kSunValue));
}

void Controller_Sun::OnPointerDown() {
  if (!targetUIElement) return;
  // The camera may have moved since the sun started.
  eng::Camera* cam = ConversionCamera();
  if (!cam) return;
  targetWorldPosition = cam->ScreenToWorldPoint(screenPos);
  // The press is answered at once; the 25 follow when the sun reaches the counter.
  if (!isMoving)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("InGame", "收集阳光.mp3");
  isMoving = true;
}

}  // namespace game
