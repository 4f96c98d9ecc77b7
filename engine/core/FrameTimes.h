#pragma once
#include <chrono>

namespace eng {

/// How long the phases of a frame took, in seconds, for the frame-timing view. Only measured
/// and shown; nothing of the game reads it.
struct FrameTimes {
  double pump = 0;     ///< window events
  double world = 0;    ///< World::RunFrame: logic, physics and render
  double physics = 0;  ///< the physics steps inside it
  double render = 0;   ///< building and drawing the frame inside it
  double present = 0;  ///< showing it
  /// The logic: the world's frame without its physics and render.
  double logic() const { return world > physics + render ? world - physics - render : 0; }

  /// The frame being measured, and the last one finished.
  static FrameTimes& current();
  static const FrameTimes& last();
  /// Ends the frame being measured: it becomes the last one, and a new one starts at zero.
  static void Finish();

  /// Whether the phases are timed at all: only a window shows them, and a headless run
  /// would spend its clock readings on figures nobody sees. On unless turned off.
  static inline bool enabled = true;
};

/// Adds the seconds of its own life to a field of FrameTimes (while FrameTimes::enabled).
class PhaseTimer {
 public:
  explicit PhaseTimer(double& into) : into_(into), on_(FrameTimes::enabled) {
    if (on_) start_ = std::chrono::steady_clock::now();
  }
  ~PhaseTimer() {
    if (on_) into_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  PhaseTimer(const PhaseTimer&) = delete;
  PhaseTimer& operator=(const PhaseTimer&) = delete;

 private:
  double& into_;
  bool on_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace eng
