#pragma once

namespace eng {

/// Frame and game clocks. The frame loop writes them; everything else reads them.
struct Time {
  static inline float deltaTime = 0;          ///< scaled frame delta (fixed delta inside FixedUpdate)
  static inline float unscaledDeltaTime = 0;  ///< real frame delta, capped at maximumDeltaTime
  static inline float time = 0;               ///< scaled seconds since start
  static inline float unscaledTime = 0;       ///< real seconds since start
  static inline float fixedDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 1.f / 3.f;
  static inline float fixedTime = 0;  ///< scaled time of the last fixed step
  static inline int frameCount = 0;
  static inline bool inFixedStep = false;

  static float timeScale();
  /// Negative scales are refused; the value is kept as it is otherwise.
  static void SetTimeScale(float scale);
  /// Back to the state at program start (tests and scene-independent restarts).
  static void Reset();

 private:
  static inline float timeScale_ = 1;
};

}  // namespace eng
