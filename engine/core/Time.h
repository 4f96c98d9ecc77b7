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
  /// Fixed steps one frame may run; scaled time beyond them is dropped, so a frame that
  /// falls far behind cannot stall the loop. 100 covers the largest time scale headless
  /// (100 × 1/60 s is 84 steps of 0.02 s).
  static inline int maximumFixedStepsPerFrame = 100;
  /// The largest time scale SetTimeScale accepts.
  static constexpr float kMaxTimeScale = 100;
  static inline int frameCount = 0;
  static inline bool inFixedStep = false;

  static float timeScale();
  /// Scales outside 0..kMaxTimeScale (and NaN) are refused with a warning; the value is
  /// kept as it is otherwise.
  static void SetTimeScale(float scale);
  /// Back to the state at program start (tests and scene-independent restarts).
  static void Reset();

 private:
  static inline float timeScale_ = 1;
};

}  // namespace eng
