/*
 * Keeps one shared input state and turns fed events into values that last for a frame. The feeds
 * check the lock and hand an event to Apply, which changes the state and then tells the recorder.
 * The getters only read that state, so EndFrame must run after the frame's readers and before the
 * next feeds, or edges would be seen twice or lost.
 */
#include "engine/input/Input.h"

#include <array>
#include <utility>

namespace eng {
namespace {
struct InputState {
  Vector2 pointer{960, 540};
  std::array<bool, 2> held{}, down{}, up{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{};
  bool focusLost = false;
  bool locked = false;
  std::function<void(const InputEvent&)> recorder;
};
InputState& I() {
  static InputState s;
  return s;
}
bool Valid(int b) { return b == 0 || b == 1; }
}  // namespace

Vector2 Input::mousePosition() { return I().pointer; }
bool Input::GetMouseButtonDown(int b) { return Valid(b) && I().down[static_cast<size_t>(b)]; }
bool Input::GetMouseButton(int b) { return Valid(b) && I().held[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return Valid(b) && I().up[static_cast<size_t>(b)]; }
bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::Count && I().keys[static_cast<size_t>(key)]; }

bool Input::FocusLost() { return I().focusLost; }

void Input::LoseFocus() {
  if (!I().locked) Apply({InputEvent::Kind::FocusLost});
}

void Input::SetPointer(Vector2 screen) {
  if (!I().locked) Apply({InputEvent::Kind::Pointer, screen});
}

void Input::SetButton(int b, bool isDown) {
  if (!I().locked && Valid(b)) Apply({InputEvent::Kind::Button, {}, b, isDown});
}

void Input::PressKey(KeyCode key) {
  if (!I().locked && key != KeyCode::Count) Apply({InputEvent::Kind::Key, {}, 0, false, key});
}

void Input::Apply(const InputEvent& e) {
  InputState& s = I();
  switch (e.kind) {
    case InputEvent::Kind::Pointer:
      s.pointer = e.pointer;
      break;
    case InputEvent::Kind::Button: {
      // Checked again because Apply can be called directly; returning here also keeps the event
      // from the recorder.
      if (!Valid(e.button)) return;
      auto i = static_cast<size_t>(e.button);
      // Edges come from comparing with held, so a repeated press adds none. Press and release
      // within one frame leave down and up both true and held false.
      if (e.down && !s.held[i]) s.down[i] = true;
      if (!e.down && s.held[i]) s.up[i] = true;
      s.held[i] = e.down;
      break;
    }
    case InputEvent::Kind::Key:
      if (e.key == KeyCode::Count) return;
      s.keys[static_cast<size_t>(e.key)] = true;
      break;
    case InputEvent::Kind::FocusLost:
      s.focusLost = true;
      break;
  }
  if (s.recorder) s.recorder(e);
}

void Input::SetLocked(bool locked) { I().locked = locked; }
void Input::SetRecorder(std::function<void(const InputEvent&)> recorder) { I().recorder = std::move(recorder); }

void Input::EndFrame() {
  InputState& s = I();
  s.down.fill(false);
  s.up.fill(false);
  s.keys.fill(false);
  s.focusLost = false;
}

// Also drops the recorder and the lock, and puts the pointer back at (960, 540).
void Input::Reset() { I() = InputState{}; }

}  // namespace eng
