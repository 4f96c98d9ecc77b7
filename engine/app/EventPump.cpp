/*
 * Drains SDL's event queue once per call and turns each event into engine state: pointer, buttons
 * and keys go to Input, F1 to F3 also flip debug views, and window or render-device events set a
 * flag. That flag outlives the call until TakeWindowChanged reads and clears it. The finger being
 * followed is also kept between calls, so a touch can span many frames.
 */
#include "engine/app/EventPump.h"

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/render/DebugViews.h"

namespace eng {

bool EventPump::TogglesFullscreen(int key, int modifiers) {
  if (key == SDLK_F11) return true;
  // Alt+Enter, as on most desktop games; Enter alone is the game's own key.
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

bool EventPump::Pump(SDL_Window* window, const Letterbox& box) {
  SDL_Event e;
  bool open = true;
  auto pointer = [&](float x, float y) { Input::SetPointer(box.WindowToLogical({x, y})); };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // The loop keeps going after a quit, so events queued behind it still take effect before
        // false is returned.
        open = false;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        windowChanged_ = true;
        break;
      case SDL_WINDOWEVENT:
        // Shown, exposed, resized, focused or not: what the window holds may be gone.
        windowChanged_ = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          Input::LoseFocus();
          // A button held while the window lost the focus would never see its release.
          Input::SetButton(Input::kLeft, false);
          Input::SetButton(Input::kRight, false);
          // Forgetting the finger means its later motion and lift are ignored; only a new
          // touch-down is followed again.
          fingerDown_ = false;
        }
        break;
      case SDL_MOUSEMOTION:
        // SDL marks mouse events it makes up from touches with this id; the finger cases handle
        // those touches, so taking both would count them twice.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          pointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int button = e.button.button == SDL_BUTTON_LEFT    ? Input::kLeft
                     : e.button.button == SDL_BUTTON_RIGHT ? Input::kRight
                                                           : -1;
        pointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // Other buttons leave -1 here: they still move the pointer but press nothing.
        if (button >= 0) Input::SetButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The first finger down acts as the left button until it lifts.
        if (e.type == SDL_FINGERDOWN && !fingerDown_) {
          finger_ = e.tfinger.fingerId;
          fingerDown_ = true;
        } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
          // A second finger landing, moving or lifting while the first is held ends here, as does
          // a finger no longer followed.
          break;
        }
        // SDL gives finger positions as fractions of the window, so 0.5 across a 1600 wide window
        // becomes 800. The pointer moves before the button changes, so press and release land
        // where the finger is.
        pointer(e.tfinger.x * box.windowWidth, e.tfinger.y * box.windowHeight);
        if (e.type == SDL_FINGERDOWN) Input::SetButton(Input::kLeft, true);
        if (e.type == SDL_FINGERUP) {
          Input::SetButton(Input::kLeft, false);
          fingerDown_ = false;
        }
        break;
      }
      case SDL_KEYDOWN:
        // Without this, holding F11 would flip fullscreen back and forth.
        if (e.key.repeat) break;
        // Tested before the key switch, so Alt+Enter never reaches the game as Return, while F11
        // is still passed on.
        if (TogglesFullscreen(e.key.keysym.sym, e.key.keysym.mod)) {
          bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          windowChanged_ = true;
          if (e.key.keysym.sym == SDLK_F11) Input::PressKey(KeyCode::F11);
          break;
        }
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE:
            Input::PressKey(KeyCode::Escape);
            break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            Input::PressKey(KeyCode::Return);
            break;
          case SDLK_F1:
            DebugViews::Toggle(DebugViews::View::Colliders);
            Input::PressKey(KeyCode::F1);
            break;
          case SDLK_F2:
            DebugViews::Toggle(DebugViews::View::Grid);
            Input::PressKey(KeyCode::F2);
            break;
          case SDLK_F3:
            DebugViews::Toggle(DebugViews::View::Timings);
            Input::PressKey(KeyCode::F3);
            break;
          case SDLK_SPACE:
            Input::PressKey(KeyCode::Space);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return open;
}

}  // namespace eng
