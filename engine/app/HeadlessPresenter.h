#pragma once
#include <string>

#include "engine/app/Presenter.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderBackend.h"

namespace eng {

/// Headless drawing. A frame's draw list is built only when someone looks at it (a
/// screenshot, the draw counts): between frames the world does not change, so the result is
/// the same as building it every frame, and a headless battle runs far faster.
class HeadlessPresenter final : public Presenter {
 public:
  bool Open(std::string& error) override;
  bool PumpEvents() override { return true; }
  void Render() override;
  bool SaveScreenshot(const std::string& path, std::string& error, const Rect* part = nullptr) override;
  bool windowed() const override { return false; }
  const DrawList& frame() const;
  /// Counts of the last frame; `frames` counts every frame rendered.
  const RenderStats& stats() const;

 private:
  void Flush() const;
  mutable DrawList list_;
  mutable NullRenderBackend backend_;
  mutable RenderStats stats_;
  mutable bool dirty_ = false;
  size_t frames_ = 0;
};

}  // namespace eng
