#pragma once
#include <cstddef>

#include "engine/render/DrawList.h"

namespace eng {

/// What a backend drew: frames and, for the last frame, draw calls, triangles and texts.
struct RenderStats {
  size_t frames = 0;
  size_t drawCalls = 0;
  size_t triangles = 0;
  size_t texts = 0;
  size_t totalDrawCalls = 0;  ///< over all frames
  size_t stillDraws = 0;      ///< of drawCalls, taken from the window's still-layer cache
  double redrawn = 1;         ///< share of the window the last frame drew (less: only what changed)
  double presented = 1;       ///< share of the window the last present copied out (less: only what changed)
};

/// The headless backend: draws nothing, counts what would have been drawn.
class NullRenderBackend {
 public:
  /// Counts the list's draws as one frame.
  void Draw(const DrawList& list);
  const RenderStats& stats() const { return stats_; }

 private:
  RenderStats stats_;
};

}  // namespace eng
