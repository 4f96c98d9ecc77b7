// What the window's renderer pays to fill: quads of one 2048-pixel page (as the shape atlas
// draws skeletons) drawn through SDL's renderer in a 1632 x 918 window, one way at a time, so
// that a change to how shapes are drawn can be weighed before it is built. It needs a
// display; under Xvfb with Mesa it measures software GL:
//
//   Xvfb :91 -screen 0 1920x1080x24 &  DISPLAY=:91 taskset -c 3 build/release/fill_bench
//
// Each row is the median frame (clear, the quads, present) in milliseconds, and the same less
// an empty frame per pixel the quads cover, in nanoseconds. Options: --frames N (default 40).
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kW = 1632, kH = 918, kPage = 2048, kCell = 128;

struct Way {
  const char* what;
  SDL_BlendMode blend;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  bool premultiplied = false;  // the page's colours premultiplied by alpha
  float texels = 1;            // page pixels per window pixel, along each side
  int split = 1;               // each quad cut into split x split quads
  bool turned = false;         // quads turned, as most shapes are
  bool switching = false;      // a draw of another texture between quads
  bool plain = false;          // no texture at all
};

SDL_BlendMode PremultipliedOver() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A page of discs with soft rims, one to a cell, like rasterised shapes.
SDL_Texture* MakePage(SDL_Renderer* r, bool premultiplied) {
  std::vector<uint32_t> pixels(static_cast<size_t>(kPage) * kPage);
  for (int y = 0; y < kPage; ++y)
    for (int x = 0; x < kPage; ++x) {
      const float dx = static_cast<float>(x % kCell) - kCell / 2 + 0.5f,
                  dy = static_cast<float>(y % kCell) - kCell / 2 + 0.5f;
      const float a = std::clamp(60.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
      const auto alpha = static_cast<uint32_t>(std::lround(a * 255));
      uint32_t red = 200, green = 120, blue = 60;
      if (premultiplied)
        red = (red * alpha + 127) / 255, green = (green * alpha + 127) / 255, blue = (blue * alpha + 127) / 255;
      pixels[static_cast<size_t>(y) * kPage + x] = (alpha << 24) | (red << 16) | (green << 8) | blue;
    }
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPage, kPage);
  if (t) SDL_UpdateTexture(t, nullptr, pixels.data(), kPage * 4);
  return t;
}

struct Batch {
  std::vector<float> xy, uv;
  std::vector<SDL_Color> colors;
  std::vector<int> indices;
  double pixels = 0;
};

// count quads of size x size window pixels at fixed random places, each over a cell of its own.
Batch Quads(const Way& way, int count, int size) {
  Batch b;
  std::srand(1);
  const int cells = kPage / kCell;
  const float turn = way.turned ? 0.3f : 0.f, c = std::cos(turn), s = std::sin(turn);
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(std::rand() % (kW - size)), y = static_cast<float>(std::rand() % (kH - size));
    const float u0 = static_cast<float>((i % cells) * kCell), v0 = static_cast<float>(((i / cells) % cells) * kCell);
    const float span = std::min(static_cast<float>(kCell), static_cast<float>(size) * way.texels);
    for (int j = 0; j < way.split; ++j)
      for (int k = 0; k < way.split; ++k) {
        const int first = static_cast<int>(b.xy.size() / 2);
        const float f = 1.f / static_cast<float>(way.split);
        const float corners[4][2] = {
            {k * f, j * f}, {(k + 1) * f, j * f}, {(k + 1) * f, (j + 1) * f}, {k * f, (j + 1) * f}};
        for (const auto& p : corners) {
          const float lx = (p[0] - 0.5f) * static_cast<float>(size), ly = (p[1] - 0.5f) * static_cast<float>(size);
          b.xy.insert(b.xy.end(), {x + size / 2.f + c * lx - s * ly, y + size / 2.f + s * lx + c * ly});
          b.uv.insert(b.uv.end(), {(u0 + p[0] * span) / kPage, (v0 + p[1] * span) / kPage});
          b.colors.push_back({255, 255, 255, 255});
        }
        for (int q : {0, 1, 2, 0, 2, 3}) b.indices.push_back(first + q);
      }
    b.pixels += static_cast<double>(size) * size;
  }
  return b;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The median frame of drawing the batch the way given (empty: just the clear and present).
double Frame(SDL_Renderer* r, SDL_Texture* page, SDL_Texture* other, const Way& way, const Batch& b, int frames) {
  if (page) {
    SDL_SetTextureBlendMode(page, way.blend);
    SDL_SetTextureScaleMode(page, way.scale);
  }
  std::vector<double> ms;
  for (int f = 0; f < frames + 3; ++f) {
    const auto t = std::chrono::steady_clock::now();
    SDL_SetRenderDrawColor(r, 30, 60, 30, 255);
    SDL_RenderClear(r);
    SDL_Texture* tex = way.plain ? nullptr : page;
    const int vertices = static_cast<int>(b.xy.size() / 2);
    if (!way.switching) {
      SDL_RenderGeometryRaw(r, tex, b.xy.data(), 8, b.colors.data(), 4, tex ? b.uv.data() : nullptr, 8, vertices,
                            b.indices.data(), static_cast<int>(b.indices.size()), 4);
    } else {
      const float dot[8] = {0, 0, 2, 0, 2, 2, 0, 2}, dotUv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
      const SDL_Color dotColor[4] = {
          {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
      const int quad[6] = {0, 1, 2, 0, 2, 3};
      for (size_t q = 0; q < b.indices.size(); q += 6) {
        // Each quad's own four vertices, as the window's backend hands each draw only its own.
        const int first = b.indices[q];
        SDL_RenderGeometryRaw(r, tex, b.xy.data() + 2 * first, 8, b.colors.data() + first, 4, b.uv.data() + 2 * first,
                              8, 4, quad, 6, 4);
        SDL_RenderGeometryRaw(r, other, dot, 8, dotColor, 4, dotUv, 8, 4, quad, 6, 4);
      }
    }
    SDL_RenderPresent(r);
    if (f >= 3) ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
  }
  return Median(ms);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 40;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: fill_bench [--frames N]\n");
      return 2;
    }
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "fill_bench: no video (%s); run it under a display, e.g. Xvfb\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("fill_bench", 0, 0, kW, kH, SDL_WINDOW_OPENGL);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!r) {
    std::fprintf(stderr, "fill_bench: no renderer (%s)\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) std::printf("renderer %s\n", info.name);
  SDL_Texture* plainPage = MakePage(r, false);
  SDL_Texture* premultipliedPage = MakePage(r, true);
  SDL_Texture* other = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
  if (!plainPage || !premultipliedPage || !other) {
    std::fprintf(stderr, "fill_bench: no textures (%s)\n", SDL_GetError());
    return 1;
  }
  SDL_SetTextureBlendMode(other, SDL_BLENDMODE_BLEND);
  const double empty =
      Frame(r, nullptr, other, Way{"", SDL_BLENDMODE_NONE, SDL_ScaleModeLinear, false, 1, 1, false, false, true},
            Batch{}, frames);
  std::printf("empty frame (clear and present): %.2f ms\n", empty);
  const SDL_BlendMode blend = SDL_BLENDMODE_BLEND, none = SDL_BLENDMODE_NONE, over = PremultipliedOver();
  const SDL_ScaleMode linear = SDL_ScaleModeLinear, nearest = SDL_ScaleModeNearest;
  struct Row {
    Way way;
    int count, size;
  };
  const Row rows[] = {
      {{"plain alpha, bilinear (as skeletons were drawn)", blend}, 200, 100},
      {{"premultiplied over, bilinear (as skeletons are drawn)", over, linear, true}, 200, 100},
      {{"no blending, bilinear", none}, 200, 100},
      {{"no blending, nearest (1:1 copies)", none, nearest}, 200, 100},
      {{"plain alpha, nearest", blend, nearest}, 200, 100},
      {{"no texture, plain alpha", blend, linear, false, 1, 1, false, false, true}, 200, 100},
      {{"premultiplied, turned quads", over, linear, true, 1, 1, true}, 200, 100},
      {{"premultiplied, 1.25 page pixels a window pixel", over, linear, true, 1.25f}, 200, 100},
      {{"premultiplied, 2 page pixels a window pixel", over, linear, true, 2}, 500, 60},
      {{"premultiplied, 1 page pixel a window pixel (the row above's size)", over, linear, true, 1}, 500, 60},
      {{"premultiplied, each quad cut in 4 x 4 (32 triangles)", over, linear, true, 1, 4}, 200, 96},
      {{"premultiplied, whole quads (the row above's size)", over, linear, true, 1, 1}, 200, 96},
      {{"premultiplied, small quads (25 px)", over, linear, true}, 3200, 25},
      {{"premultiplied, a texture switch after each quad", over, linear, true, 1, 1, false, true}, 1000, 40},
      {{"premultiplied, no switches (the row above's quads)", over, linear, true}, 1000, 40},
  };
  for (const Row& row : rows) {
    const Batch b = Quads(row.way, row.count, row.size);
    const double ms = Frame(r, row.way.premultiplied ? premultipliedPage : plainPage, other, row.way, b, frames);
    std::printf("%-70s %5d quads of %3d px: %7.2f ms  %6.2f ns a pixel\n", row.way.what, row.count, row.size, ms,
                (ms - empty) * 1e6 / b.pixels);
    std::fflush(stdout);
  }
  SDL_DestroyTexture(other);
  SDL_DestroyTexture(plainPage);
  SDL_DestroyTexture(premultipliedPage);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
