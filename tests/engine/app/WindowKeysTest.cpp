// The keys the window answers itself: F11 and Alt+Enter switch fullscreen; Enter alone is the
// game's.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/app/EventPump.h"

namespace {

TEST(WindowKeysTest, F11AndAltEnterToggleFullscreenNothingElseDoes) {
  struct Case {
    int key;
    int mods;
    bool toggles;
  } cases[] = {
      {SDLK_F11, KMOD_NONE, true},      {SDLK_F11, KMOD_LALT, true},       {SDLK_RETURN, KMOD_LALT, true},
      {SDLK_RETURN, KMOD_RALT, true},   {SDLK_KP_ENTER, KMOD_LALT, true},  {SDLK_RETURN, KMOD_NONE, false},
      {SDLK_RETURN, KMOD_LCTRL, false}, {SDLK_KP_ENTER, KMOD_NONE, false}, {SDLK_ESCAPE, KMOD_LALT, false},
      {SDLK_F1, KMOD_NONE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + " mods " + std::to_string(c.mods));
    EXPECT_EQ(eng::EventPump::TogglesFullscreen(c.key, c.mods), c.toggles);
  }
}

}  // namespace
