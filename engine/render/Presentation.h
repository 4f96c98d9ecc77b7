#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

struct SDL_Surface;

namespace eng {

/// PNG output through an offscreen 1920 x 1080 software surface: no window or display needed.
class Presentation {
 public:
  /// Draws a list into the offscreen surface and writes it as a 1920 x 1080 PNG, or only a
  /// part of it (logical pixels, x/y top-left, which must lie on the screen); false with a
  /// message on failure.
  static bool SavePng(const DrawList& list, const std::string& path, std::string& error, const Rect* part = nullptr);
  /// Builds the current scene into a list and writes it as a PNG.
  static bool SaveScenePng(const std::string& path, std::string& error, const Rect* part = nullptr);
  /// Writes a surface as a PNG file, made in memory and written whole (or not at all).
  static bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error);
  /// Frees the offscreen surface (shutdown, tests).
  static void Shutdown();
};

}  // namespace eng
