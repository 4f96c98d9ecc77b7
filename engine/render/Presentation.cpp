/*
 * Renders draw lists into one shared software surface and writes the result as PNG. SavePng checks
 * the path and the part first, opens the offscreen target if needed, draws, and hands the whole
 * surface or a cut-out copy to WritePng. WritePng encodes into a MemoryStream through SDL's stream
 * callbacks, then writes the finished bytes to disk in one go. The target is static state without
 * a lock and lives until Shutdown, after which the next SavePng makes it anew.
 */
#include "engine/render/Presentation.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/core/FileOutput.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SdlRenderBackend.h"

namespace eng {
namespace {

constexpr int kW = static_cast<int>(Camera::kLogicalWidth);
constexpr int kH = static_cast<int>(Camera::kLogicalHeight);

// The offscreen target for PNGs: a software renderer over a plain surface, so it works
// with no window and no display. Made on first use and kept.
struct Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SdlRenderBackend* backend = nullptr;
};
Offscreen& Off() {
  static Offscreen o;
  return o;
}

bool OpenOffscreen(std::string& error) {
  Offscreen& o = Off();
  // The backend is set last, so a non-null one means the surface and renderer exist too.
  if (o.backend) return true;
  o.surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!o.surface) {
    error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
    return false;
  }
  o.renderer = SDL_CreateSoftwareRenderer(o.surface);
  if (!o.renderer) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    // Clearing the surface here lets a later call start over without leaking it.
    SDL_FreeSurface(o.surface);
    o.surface = nullptr;
    return false;
  }
  o.backend = new SdlRenderBackend(o.renderer);
  return true;
}

// A growing in-memory stream for IMG_SavePNG_RW: the PNG is made in memory and written to
// its file with checks that SDL's own file writing leaves out (it reports success on a
// short write).
struct MemoryStream {
  std::string bytes;
  size_t position = 0;
};

Sint64 StreamSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<MemoryStream*>(rw->hidden.unknown.data1)->bytes.size());
}
Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* m = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
  const Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(m->position)
                                              : static_cast<Sint64>(m->bytes.size());
  if (base + offset < 0) return SDL_SetError("seek before the start of the picture");
  // A position past the end is allowed; the next write fills the gap.
  m->position = static_cast<size_t>(base + offset);
  return static_cast<Sint64>(m->position);
}
// The stream is for writing only, so a read reports no data.
size_t StreamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* m = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
  const size_t n = size * count;
  // Grows only when the write passes the end, so a write after seeking back overwrites in place.
  // With 100 bytes held, 8 written at 96 grow it to 104.
  if (m->position + n > m->bytes.size()) m->bytes.resize(m->position + n);
  std::memcpy(m->bytes.data() + m->position, data, n);
  m->position += n;
  return count;
}
int StreamClose(SDL_RWops* rw) {
  // Frees only the SDL_RWops; the MemoryStream belongs to WritePng's stack frame and must outlive
  // the encoding.
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

// Written safely (see WriteFileAtomically).
bool Presentation::WritePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "screenshot needs a file name";
    return false;
  }
  MemoryStream png;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = std::string("cannot make the picture: ") + SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &png;
  rw->size = StreamSize;
  rw->seek = StreamSeek;
  rw->read = StreamRead;
  rw->write = StreamWrite;
  rw->close = StreamClose;
  // The 1 makes SDL_image close the stream, which frees rw through StreamClose, so rw must not be
  // touched afterwards.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    error = std::string("cannot make the picture: ") + IMG_GetError();
    return false;
  }
  return WriteFileAtomically(path, png.bytes, error);
}

bool Presentation::SavePng(const DrawList& list, const std::string& path, std::string& error, const Rect* part) {
  // Checked here as well as in WritePng, so that an empty path costs no drawing.
  if (path.empty()) {
    error = "screenshot needs a file name";
    return false;
  }
  SDL_Rect cut{0, 0, kW, kH};
  if (part) {
    cut = {static_cast<int>(std::lround(part->x)), static_cast<int>(std::lround(part->y)),
           static_cast<int>(std::lround(part->width)), static_cast<int>(std::lround(part->height))};
    // Tested after rounding, so a width of 0.4 becomes 0 and is refused, while an x of -0.4
    // becomes 0 and passes.
    if (cut.w <= 0 || cut.h <= 0 || cut.x < 0 || cut.y < 0 || cut.x + cut.w > kW || cut.y + cut.h > kH) {
      error = "the part to write must lie on the 1920 x 1080 screen";
      return false;
    }
  }
  if (!OpenOffscreen(error)) return false;
  Offscreen& o = Off();
  // Fitting the logical size to itself gives scale 1 and no offset, so the part's logical
  // coordinates are also surface pixels.
  o.backend->Draw(list, Letterbox::Fit(Camera::kLogicalWidth, Camera::kLogicalHeight));
  // SDL may queue draws; flushing puts them into the surface before its pixels are read.
  SDL_RenderFlush(o.renderer);
  if (!part) return WritePng(o.surface, path, error);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, cut.w, cut.h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Without blending, the blit copies colour and alpha as they are instead of mixing them with the
  // new surface's clear pixels.
  if (!out || SDL_SetSurfaceBlendMode(o.surface, SDL_BLENDMODE_NONE) != 0 ||
      SDL_BlitSurface(o.surface, &cut, out, nullptr) != 0) {
    error = std::string("cannot cut the part out: ") + SDL_GetError();
    if (out) SDL_FreeSurface(out);
    return false;
  }
  bool ok = WritePng(out, path, error);
  SDL_FreeSurface(out);
  return ok;
}

bool Presentation::SaveScenePng(const std::string& path, std::string& error, const Rect* part) {
  DrawList list;
  FrameBuilder::Build(list);
  return SavePng(list, path, error, part);
}

void Presentation::Shutdown() {
  Offscreen& o = Off();
  // The backend goes first because its destructor destroys textures through the renderer, which in
  // turn draws into the surface.
  delete o.backend;
  if (o.renderer) SDL_DestroyRenderer(o.renderer);
  if (o.surface) SDL_FreeSurface(o.surface);
  // Null pointers make a second Shutdown harmless and let OpenOffscreen build again.
  o = Offscreen{};
}

}  // namespace eng
