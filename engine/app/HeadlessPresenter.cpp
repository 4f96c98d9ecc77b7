#include "engine/app/HeadlessPresenter.h"

#include "engine/render/FrameBuilder.h"
#include "engine/render/Presentation.h"

namespace eng {

bool HeadlessPresenter::Open(std::string&) { return true; }

void HeadlessPresenter::Render() {
  ++frames_;
  dirty_ = true;
}

void HeadlessPresenter::Flush() const {
  if (!dirty_) return;
  dirty_ = false;
  FrameBuilder::Build(list_);
  backend_.Draw(list_);
}

const DrawList& HeadlessPresenter::frame() const {
  Flush();
  return list_;
}

const RenderStats& HeadlessPresenter::stats() const {
  Flush();
  stats_ = backend_.stats();
  stats_.frames = frames_;
  return stats_;
}

bool HeadlessPresenter::SaveScreenshot(const std::string& path, std::string& error, const Rect* part) {
  // Before the first frame there is nothing drawn yet; draw the scene as it stands.
  if (frames_ == 0) FrameBuilder::Build(list_);
  Flush();
  return Presentation::SavePng(list_, path, error, part);
}

}  // namespace eng
