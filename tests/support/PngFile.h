// Reading back the PNGs the game writes, as ARGB8888 pixels whatever the file holds.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>

namespace testsupport {

/// The picture in the PNG at `path` as an ARGB8888 surface (the caller frees it), or null
/// when it cannot be read (IMG_GetError or SDL_GetError says why).
inline SDL_Surface* LoadArgbPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return argb;
}

}  // namespace testsupport
