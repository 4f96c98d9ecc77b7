#pragma once
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace eng {

/// The one typeface the game draws its text with, found through fontconfig. It prefers a
/// face with Chinese glyphs (WenQuanYi Micro Hei, from fonts-wqy-microhei); without one it
/// says so once and falls back to any face, and without any face text is drawn as boxes.
class Font {
 public:
  /// Finds the face (once); returns false when no usable face exists.
  static bool Available();
  /// True when the face has Chinese glyphs.
  static bool HasCjk();
  /// File and face index in use ("" when none).
  static const std::string& path();
  static int faceIndex();
  /// The face at a pixel height, opened on first use and kept; nullptr when unavailable.
  static _TTF_Font* Get(int pixelSize, bool bold = false);
  /// Width in pixels of a line of text at a pixel height (boxes estimate without a face).
  static int MeasureWidth(std::string_view text, int pixelSize, bool bold = false);
  /// Distance between baselines at a pixel height.
  static int LineSkip(int pixelSize, bool bold = false);
  /// Breaks text into lines no wider than maxWidth pixels (0: only at '\n'). Lines break at
  /// spaces and around Chinese characters; a single over-long word is split by characters.
  static std::vector<std::string> WrapLines(std::string_view text, int pixelSize, bool bold, int maxWidth);
  /// Closes every opened face (before SDL_ttf shuts down).
  static void CloseAll();
  /// Looks the face up again and forgets every cached size (tests).
  static void Reset();
};

/// Splits UTF-8 text into code points; malformed bytes become U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);
/// Encodes one code point as UTF-8, appending to out.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace eng
