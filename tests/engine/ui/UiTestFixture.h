#pragma once
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIFactory.h"
#include "support/EngineFixture.h"

namespace uitest {

/// A clean engine with a camera, the UI pointer stage and one screen canvas.
class UiFixture : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::EventSystem::Reset();
    eng::EventSystem::Install();
    eng::GameObject* cam = eng::GameObject::Create("Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<eng::Camera>();
    canvas = eng::UIFactory::CreateCanvas("Canvas");
  }
  void TearDown() override {
    eng::EventSystem::Reset();
    eng::PointerEvents::SetUiHook(nullptr);
    EngineFixture::TearDown();
  }
  /// Moves the pointer, presses and releases, a frame for each step.
  void ClickAt(eng::Vector2 screen) {
    eng::Input::SetPointer(screen);
    Frames(1);
    eng::Input::SetButton(eng::Input::kLeft, true);
    Frames(1);
    eng::Input::SetButton(eng::Input::kLeft, false);
    Frames(1);
  }
  /// A screen-canvas element's centre, from the current layout.
  static eng::Vector2 CentreOf(const eng::Component& c) {
    eng::Canvas::LayoutAll();
    return c.gameObject().GetComponent<eng::RectTransform>()->ScreenRect().Center();
  }
  eng::Camera* camera = nullptr;
  eng::Canvas* canvas = nullptr;
};

}  // namespace uitest
