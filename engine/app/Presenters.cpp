/*
 * Connects the app to its presentation classes: it installs the factories that make presenters,
 * and answers queries by finding out with dynamic_cast which kind is attached.
 */
#include "engine/app/Presenters.h"

#include "engine/app/Application.h"
#include "engine/app/HeadlessPresenter.h"
#include "engine/app/PresentationCommands.h"
#include "engine/app/WindowedPresenter.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace eng {

const DrawList& Presenters::lastFrame() {
  // Static because a reference is returned; it stands in when no presenter of either kind is
  // attached.
  static DrawList empty;
  Presenter* p = Application::presenter();
  // Headless, this call may itself build the pending draw list.
  if (auto* h = dynamic_cast<HeadlessPresenter*>(p)) return h->frame();
  if (auto* w = dynamic_cast<WindowedPresenter*>(p)) return w->frame();
  return empty;
}

const RenderStats& Presenters::stats() {
  static RenderStats none;
  Presenter* p = Application::presenter();
  if (auto* h = dynamic_cast<HeadlessPresenter*>(p)) return h->stats();
  if (auto* w = dynamic_cast<WindowedPresenter*>(p)) return w->stats();
  return none;
}

Letterbox Presenters::letterbox() {
  if (auto* w = dynamic_cast<WindowedPresenter*>(Application::presenter())) return w->InputLetterbox();
  // Fitting the logical size to itself gives the 1:1 mapping.
  return Letterbox::Fit(Camera::kLogicalWidth, Camera::kLogicalHeight);
}

void InstallPresentation() {
  PresenterFactory f;
  // The plus turns the captureless lambda into the plain function pointer the factory holds.
  f.headless = +[]() -> std::unique_ptr<Presenter> { return std::make_unique<HeadlessPresenter>(); };
  f.windowed = +[]() -> std::unique_ptr<Presenter> {
    // Both settings are read when the presenter is made, not at install.
    return std::make_unique<WindowedPresenter>(Application::vsync(), Application::renderPath());
  };
  Application::SetPresenterFactory(f);
  EventSystem::Install();
  PresentationCommands::Register();
}

}  // namespace eng
