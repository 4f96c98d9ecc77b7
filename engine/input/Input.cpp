#include "engine/input/Input.h"

#include <array>

namespace eng {
namespace {
struct InputState {
  Vector2 pointer{960, 540};
  std::array<bool, 2> held{}, down{}, up{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{};
  bool focusLost = false;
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
void Input::LoseFocus() { I().focusLost = true; }

void Input::SetPointer(Vector2 screen) { I().pointer = screen; }

void Input::SetButton(int b, bool isDown) {
  if (!Valid(b)) return;
  auto i = static_cast<size_t>(b);
  InputState& s = I();
  if (isDown && !s.held[i]) s.down[i] = true;
  if (!isDown && s.held[i]) s.up[i] = true;
  s.held[i] = isDown;
}

void Input::PressKey(KeyCode key) {
  if (key != KeyCode::Count) I().keys[static_cast<size_t>(key)] = true;
}

void Input::EndFrame() {
  InputState& s = I();
  s.down.fill(false);
  s.up.fill(false);
  s.keys.fill(false);
  s.focusLost = false;
}

void Input::Reset() { I() = InputState{}; }

}  // namespace eng
