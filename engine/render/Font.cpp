/*
 * Finds one font file through fontconfig, opens it with SDL_ttf at the sizes asked for, and
 * measures and wraps text with it. The lookup is lazy: the public queries run Search first, and
 * its result stays in one shared state until Reset. Get builds on that result and caches a face
 * per size and weight; measuring and line spacing go through Get and fall back to estimates when
 * it returns null. WrapLines relies on MeasureWidth alone, so it also works without a font.
 */
#include "engine/render/Font.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <utility>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Process-wide font state, with no locking around it.
struct State {
  bool searched = false;
  bool ttfStarted = false;
  bool reportedOpenFailure = false;
  std::string path;
  int index = 0;
  bool cjk = false;
  // Keyed by clamped pixel size and bold. The path is not part of the key, so the faces have to be
  // dropped whenever the path changes. A null value records a failed open.
  std::map<std::pair<int, bool>, TTF_Font*> faces;
};
State& S() {
  static State s;
  return s;
}

// Looks for a face matching pattern text; fills path/index and whether it covers '中'.
bool Match(const char* patternText, bool requireCjk, std::string& path, int& index, bool& cjk) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(patternText));
  if (!pat) return false;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!match) return false;
  FcChar8* file = nullptr;
  int idx = 0;
  FcCharSet* chars = nullptr;
  // The string belongs to match, which is why it is copied into path before match is destroyed.
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  if (ok) {
    FcPatternGetInteger(match, FC_INDEX, 0, &idx);
    // Coverage is judged by two sample characters, and a face without a character set counts as
    // lacking them.
    bool hasCjk = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && chars &&
                  FcCharSetHasChar(chars, 0x4E2D) && FcCharSetHasChar(chars, 0x6CE2);
    // Fontconfig answers with the nearest face even when the named family is not installed, so
    // this glyph test is what turns such substitutes away. The outputs stay untouched on failure.
    if (requireCjk && !hasCjk) {
      ok = false;
    } else {
      path = reinterpret_cast<const char*>(file);
      index = idx;
      cjk = hasCjk;
    }
  }
  FcPatternDestroy(match);
  return ok;
}

void Search() {
  State& s = S();
  if (s.searched) return;
  // Set before the work, so a failed search is not repeated, nor its warning, on every later call.
  s.searched = true;
  if (!FcInit()) {
    Log::Warning("Font: fontconfig could not start; text is drawn as boxes");
    return;
  }
  const char* cjkPatterns[] = {"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC", ":lang=zh-cn",
                               "Droid Sans Fallback"};
  // Tried in order of preference; the first face that passes the glyph test ends the search.
  for (const char* p : cjkPatterns)
    if (Match(p, true, s.path, s.index, s.cjk)) return;
  if (Match("sans-serif", false, s.path, s.index, s.cjk)) {
    Log::Warning("Font: no face with Chinese glyphs was found (install the package fonts-wqy-microhei); using " +
                 s.path + ", Chinese text shows as boxes");
    return;
  }
  Log::Warning("Font: no font was found through fontconfig (install fonts-wqy-microhei); text is drawn as boxes");
}

bool StartTtf() {
  State& s = S();
  if (s.ttfStarted) return true;
  // SDL_ttf may already have been started elsewhere, in which case it is not initialised again.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    if (!s.reportedOpenFailure) Log::Warning(std::string("Font: SDL_ttf could not start: ") + TTF_GetError());
    s.reportedOpenFailure = true;
    return false;
  }
  s.ttfStarted = true;
  return true;
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view t) {
  std::vector<char32_t> out;
  out.reserve(t.size());
  size_t i = 0;
  while (i < t.size()) {
    auto b = static_cast<unsigned char>(t[i]);
    // The lead byte gives the sequence length; 0 marks a byte that cannot start one, such as a
    // stray continuation byte.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text is treated like a bad lead byte, which keeps the
    // loop below inside the view.
    if (len == 0 || i + len > t.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool bad = false;
    for (int k = 1; k < len; ++k) {
      auto c = static_cast<unsigned char>(t[i + k]);
      if ((c >> 6) != 2) bad = true;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (bad) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so the bytes after it are decoded afresh: C3 41 gives
      // U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool Font::Available() {
  Search();
  return !S().path.empty();
}

bool Font::HasCjk() {
  Search();
  return S().cjk;
}

const std::string& Font::path() {
  Search();
  return S().path;
}

int Font::faceIndex() {
  Search();
  return S().index;
}

TTF_Font* Font::Get(int pixelSize, bool bold) {
  if (!Available() || !StartTtf()) return nullptr;
  // Clamped before the key is made, so all sizes above 512 share one face.
  pixelSize = std::max(1, std::min(pixelSize, 512));
  State& s = S();
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = s.faces.find(key); it != s.faces.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(s.path.c_str(), pixelSize, s.index);
  if (!f) {
    if (!s.reportedOpenFailure)
      Log::Warning("Font: could not open " + s.path + ": " + TTF_GetError() + "; text is drawn as boxes");
    s.reportedOpenFailure = true;
  } else if (bold) {
    TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  // A null is stored too, so a size that failed to open is not tried again until the cache is
  // cleared.
  s.faces[key] = f;
  return f;
}

int Font::MeasureWidth(std::string_view text, int pixelSize, bool bold) {
  TTF_Font* f = Get(pixelSize, bold);
  if (!f) {
    int w = 0;
    // Estimate without a face: at size 20 a wide character counts 20 pixels and any other 12.
    for (char32_t c : DecodeUtf8(text)) w += (IsCjk(c) ? pixelSize : pixelSize * 6 / 10);
    return w;
  }
  int w = 0, h = 0;
  // SDL_ttf needs a terminated string, which a view does not promise.
  std::string s(text);
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

int Font::LineSkip(int pixelSize, bool bold) {
  TTF_Font* f = Get(pixelSize, bold);
  return f ? TTF_FontLineSkip(f) : pixelSize * 5 / 4;
}

std::vector<std::string> Font::WrapLines(std::string_view text, int pixelSize, bool bold, int maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The comparison includes the end, so empty text gives one empty line and "a\n" gives "a" and an
  // empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view para = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (maxWidth <= 0 || MeasureWidth(para, pixelSize, bold) <= maxWidth) {
      lines.emplace_back(para);
    } else {
      // Greedy: grow the line one code point at a time, remembering the last place a break
      // is allowed (after a space, or either side of a Chinese character).
      std::vector<char32_t> cps = DecodeUtf8(para);
      size_t i = 0;
      while (i < cps.size()) {
        std::string line;
        size_t lastBreak = std::string::npos;  // index in cps after which a break may go
        size_t j = i;
        for (; j < cps.size(); ++j) {
          std::string candidate = line;
          AppendUtf8(candidate, cps[j]);
          // The first code point is accepted whatever its width; otherwise a very narrow maxWidth
          // would never advance i.
          if (j > i && MeasureWidth(candidate, pixelSize, bold) > maxWidth) break;
          line = std::move(candidate);
          if (cps[j] == ' ' || IsCjk(cps[j]) || (j + 1 < cps.size() && IsCjk(cps[j + 1]))) lastBreak = j;
        }
        size_t next = j;
        // With room for five equal characters, "aa bbb" stops at index 5 with lastBreak 2, so the
        // line is "aa" and the next starts at "bbb". Without a break point the word is cut at j.
        if (j < cps.size() && lastBreak != std::string::npos && lastBreak >= i) next = lastBreak + 1;
        std::string out;
        for (size_t k = i; k < next; ++k) AppendUtf8(out, cps[k]);
        while (!out.empty() && out.back() == ' ') out.pop_back();
        lines.push_back(out);
        // Spaces at the break are swallowed, so a wrapped line does not begin with one.
        i = next;
        while (i < cps.size() && cps[i] == ' ') ++i;
      }
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

void Font::CloseAll() {
  State& s = S();
  // Cached nulls are skipped, and once SDL_ttf has shut down the handles are only forgotten, not
  // closed.
  for (auto& [k, f] : s.faces)
    if (f && TTF_WasInit()) TTF_CloseFont(f);
  s.faces.clear();
}

// Faces are closed first because they belong to the old path; the next query then searches again
// and may warn again.
void Font::Reset() {
  CloseAll();
  State& s = S();
  s.searched = false;
  s.path.clear();
  s.index = 0;
  s.cjk = false;
  s.reportedOpenFailure = false;
}

}  // namespace eng
