/*
 * Draws SDL-style fills, copies and triangles on the processor into 32-bit images, and hands the
 * finished frame to the window. A draw call becomes an Op with its target, clip, blend and colours
 * copied in; Record runs it at once without a thread pool, or keeps it for Flush with one. Flush
 * cuts the rows into bands, and each band goes through the kept ops in order, so threads never
 * write the same row. Whatever reads, resizes or frees pixels has to flush first. Finish ends a
 * frame by copying the drawn rectangles to the window's surface, or to a streaming texture of the
 * renderer when there is no surface to use.
 */
#include "engine/render/CpuRenderDevice.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace eng {

// Blend, filter and colour here are read when a draw is recorded, not when it runs. The image is
// different: kept ops point at it, so it may only change or go away after a Flush.
struct DeviceTexture {
  soft::Image image;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  bool linear = true;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  // Packs the modulation as ARGB, the layout of the draw colour: a 255, r 16, g 32, b 48 give
  // 0xFF102030.
  uint32_t Mod() const {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
  }
};

namespace {

// The blending SdlRenderBackend asks for premultiplied atlas pages.
SDL_BlendMode Premultiplied() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// The setters refuse modes that fail this test, because BlendOf turns whatever it does not
// recognise into None. A mode added to one must be added to the other.
bool Known(SDL_BlendMode mode) {
  return mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND || mode == Premultiplied();
}

soft::Blend BlendOf(SDL_BlendMode mode) {
  if (mode == SDL_BLENDMODE_BLEND) return soft::Blend::Alpha;
  if (mode == Premultiplied()) return soft::Blend::Premultiplied;
  return soft::Blend::None;
}

// The first and one past the last pixel whose centres lie in [from, from + size).
void Centres(float from, float size, int& first, int& end) {
  // Far beyond any target: clamped, so that the conversion stays defined.
  auto at = [](double v) { return static_cast<int>(std::clamp(std::ceil(v - 0.5), -1e8, 1e8)); };
  // A pixel p has its centre at p + 0.5, hence the half taken off before rounding up. From 10.2
  // with size 0.5 gives 10 and 11, one pixel; from 10.6 with size 0.5 gives 11 and 11, none. Spans
  // that share an edge neither overlap nor leave a gap.
  first = at(from);
  end = at(static_cast<double>(from) + size);
}

// True for whole numbers that a float holds exactly and an int can take. NaN fails the first test
// and infinity the second.
bool Whole(float v) { return std::floor(v) == v && std::fabs(v) < 1e7f; }

static_assert(sizeof(soft::Vertex) == 20, "vertices are compared byte for byte: no padding");
// Bytes are stricter than ==: 0 and -0 differ here. A false mismatch merely ends a fan early and
// starts a new piece.
bool Same(const soft::Vertex& a, const soft::Vertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Threads that draw the bands of a flush with the caller. They share nothing but the job,
// which only reads the kept draws and writes the rows of its band, and the count of bands
// taken.
struct CpuRenderDevice::Pool {
  // The count includes the calling thread, so 4 starts 3 workers.
  explicit Pool(int count) {
    try {
      for (int i = 1; i < count; ++i) threads.emplace_back([this] { Work(); });
    } catch (...) {
      // A constructor that throws gets no destructor call, and destroying a thread not yet joined
      // ends the program, so those already started are joined here.
      Stop();
      throw;
    }
  }
  ~Pool() { Stop(); }
  void Stop() {
    {
      // The flag is set under the mutex so that a worker between testing its condition and going
      // to sleep cannot miss the wake.
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    wake.notify_all();
    for (std::thread& t : threads) t.join();
    threads.clear();
  }
  // Runs task(0) .. task(jobs - 1), each once, on the caller and the threads at once (each
  // takes the next job not yet taken) and returns when all are done.
  void Run(const std::function<void(int)>& task, int jobs) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      job = &task;
      this->jobs = jobs;
      next = 0;
      // Every worker has to report back once per run, even one that finds no job left. So when Run
      // returns, no worker still looks at the job, and the next run may reset these fields.
      pending = threads.size();
      ++generation;
    }
    wake.notify_all();
    Take();
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [this] { return pending == 0; });
    job = nullptr;
  }
  void Take() {
    // The counter hands out each number once. With 3 jobs and 2 threads, 0, 1 and 2 are drawn, and
    // the numbers 3 and 4 send both threads home.
    for (int j = next++; j < jobs; j = next++) (*job)(j);
  }
  void Work() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      // Comparing generations lets a worker that comes to wait after the notify still see the run,
      // and keeps it from joining the same run twice.
      wake.wait(lock, [&] { return stop || generation != seen; });
      if (stop) return;
      seen = generation;
      lock.unlock();
      // The lock is released while drawing; otherwise the bands would run one after another.
      Take();
      lock.lock();
      if (--pending == 0) done.notify_one();
    }
  }

  std::mutex mutex;
  std::condition_variable wake, done;
  const std::function<void(int)>* job = nullptr;
  int jobs = 0;  // in this run
  std::atomic<int> next{0};
  uint64_t generation = 0;
  size_t pending = 0;
  bool stop = false;
  std::vector<std::thread> threads;
};

// On Linux the affinity mask replaces the hardware count, so a process bound to 2 cores gets 2
// threads. An unknown count of 0 becomes 1.
int CpuRenderDevice::DefaultThreads() {
  int cores = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#endif
  // Beyond four the bands grow thin and software GL wants cores for its own part.
  return std::clamp(cores, 1, 4);
}

CpuRenderDevice::CpuRenderDevice(SDL_Renderer* output, int threads) : output_(output) {
  FitOutput();
  StartThreads(threads);
}

CpuRenderDevice::CpuRenderDevice(int width, int height, int threads) : width_(width), height_(height) {
  FitOutput();
  StartThreads(threads);
}

void CpuRenderDevice::StartThreads(int threads) {
  // 0 becomes 1 and 64 becomes 16. With 1 there is no pool, and its absence is what tells Record
  // to draw at once.
  threads_ = std::clamp(threads, 1, 16);
  if (threads_ == 1) return;
  try {
    pool_ = std::make_unique<Pool>(threads_);
  } catch (const std::system_error&) {
    // No threads to be had: the caller draws it all, as on one core.
    threads_ = 1;
  }
}

CpuRenderDevice::~CpuRenderDevice() {
  // Kept draws are dropped here, not drawn. Textures made by CreateTexture are not freed either:
  // the caller must destroy them while the device still exists, since DestroyTexture flushes.
  pool_.reset();
  if (stream_) SDL_DestroyTexture(stream_);
}

// Takes back the pieces from this one on, with their corners. The corners go first, because their
// start is read from the piece about to be removed.
void CpuRenderDevice::Forget(uint32_t firstPiece) {
  if (firstPiece < pieces_.size()) corners_.resize(pieces_[firstPiece].first);
  pieces_.resize(firstPiece);
}

void CpuRenderDevice::Record(const Op& op) {
  if (op.box.x0 >= op.box.x1 || op.box.y0 >= op.box.y1) {
    // An op that touches no pixel is dropped, and its pieces with it, or they would pile up until
    // the next flush.
    if (op.kind == Op::Kind::Triangles) Forget(op.first);
    return;
  }
  if (!pool_) {
    // Without a pool the draw is run over all rows now, so nothing is ever kept and Flush finds no
    // ops.
    Run(op, 0, INT_MAX);
    corners_.clear();
    pieces_.clear();
    return;
  }
  ops_.push_back(op);
  // Lists each image once. Prepare looks through these lists to see whether a new draw depends on
  // a kept one; fills and untextured triangles have no source to note.
  auto note = [](std::vector<const soft::Image*>& list, const soft::Image* image) {
    if (image && std::find(list.begin(), list.end(), image) == list.end()) list.push_back(image);
  };
  note(keptTargets_, op.target);
  note(keptSources_, op.sampler.image);
}

void CpuRenderDevice::Run(const Op& op, int rowFrom, int rowTo) const {
  // Narrowing the clip to the band is what keeps threads apart: the drawing calls below get the
  // op's full shape and rely on the clip to stay inside these rows.
  soft::Clip clip = op.clip;
  clip.y0 = std::max(clip.y0, rowFrom);
  clip.y1 = std::min(clip.y1, rowTo);
  if (std::max(clip.y0, op.box.y0) >= std::min(clip.y1, op.box.y1)) return;
  switch (op.kind) {
    case Op::Kind::Triangles:
      for (uint32_t k = op.first; k < op.first + op.count; ++k) {
        const Piece& p = pieces_[k];
        // Pieces with an empty box remain in the op's range, so they have to be skipped here.
        if (p.box.y1 <= clip.y0 || p.box.y0 >= clip.y1 || p.box.x0 >= p.box.x1) continue;
        const soft::Vertex* v = corners_.data() + p.first;
        if (p.corners == 3)
          soft::DrawTriangle(*op.target, clip, op.sampler, op.blend, v[0], v[1], v[2]);
        else
          soft::DrawFan(*op.target, clip, op.sampler, op.blend, v, static_cast<int>(p.corners));
      }
      break;
    case Op::Kind::Fill:
      soft::FillRect(*op.target, clip, op.x, op.y, op.w, op.h, op.colour, op.blend);
      break;
    case Op::Kind::Copy:
      soft::CopyRect(*op.target, clip, *op.sampler.image, op.sx, op.sy, op.w, op.h, op.x, op.y, op.colour, op.blend);
      break;
  }
}

void CpuRenderDevice::Flush() {
  if (ops_.empty()) return;
  // Rows weighted by how wide the draws on them may be, so that the bands share the work
  // about evenly (a partial frame may draw only a strip of the window).
  int rows = 0;
  for (const Op& op : ops_) rows = std::max(rows, op.box.y1);
  // One entry more than there are rows, because a box that ends at the last row takes its width
  // off at index rows.
  rowWeights_.assign(static_cast<size_t>(rows) + 1, 0);
  auto weigh = [this](const soft::Clip& b) {
    if (b.x0 >= b.x1 || b.y0 >= b.y1) return;
    // Only the changes in width are noted: a box 100 wide on rows 2 to 4 adds 100 at row 2 and
    // takes it off at row 5. The running sum below turns this into 100 on each of the three rows,
    // a total of 300.
    rowWeights_[static_cast<size_t>(b.y0)] += b.x1 - b.x0;
    rowWeights_[static_cast<size_t>(b.y1)] -= b.x1 - b.x0;
  };
  for (const Op& op : ops_) {
    if (op.kind != Op::Kind::Triangles) {
      weigh(op.box);
      continue;
    }
    for (uint32_t k = op.first; k < op.first + op.count; ++k) weigh(pieces_[k].box);
  }
  int64_t total = 0, width = 0;
  for (int64_t& w : rowWeights_) width += w, w = width, total += width;
  // A few bands a thread, taken in turn, so that a band slower than the estimate holds
  // the others up less.
  const int bands = std::min(rows, threads_ * 4);
  // Ends not set by the loop below stay at the last row, so the bands always reach it and any left
  // over are empty.
  bandRows_.assign(static_cast<size_t>(bands) + 1, rows);
  bandRows_[0] = 0;
  int64_t sum = 0;
  int band = 1;
  // Band k ends at the first row where the sum reaches k shares of the total. With 4 rows of
  // weight 10 and 2 bands, the sum is 20 after row 1, so the second band starts at row 2. One
  // heavy row may end several bands at once; the empty ones return at once in the task.
  for (int y = 0; y < rows && band < bands; ++y) {
    sum += rowWeights_[static_cast<size_t>(y)];
    while (band < bands && sum * bands >= total * band) bandRows_[static_cast<size_t>(band++)] = y + 1;
  }
  const std::function<void(int)> task = [this](int b) {
    const int from = bandRows_[static_cast<size_t>(b)], to = bandRows_[static_cast<size_t>(b) + 1];
    if (from >= to) return;
    // Ops run in recorded order within a band, so overlapping blends come out as they would on one
    // thread.
    for (const Op& op : ops_) Run(op, from, to);
  };
  // The pool exists here, since Record keeps ops only when there is one.
  pool_->Run(task, bands);
  ops_.clear();
  corners_.clear();
  pieces_.clear();
  keptTargets_.clear();
  keptSources_.clear();
}

void CpuRenderDevice::Prepare(const soft::Image& target, const soft::Image* source) {
  // A kept draw into what this one samples, or sampling what it draws into, goes first: a
  // band would read rows another band may not have drawn yet, or may have drawn already.
  auto has = [](const std::vector<const soft::Image*>& list, const soft::Image* image) {
    return std::find(list.begin(), list.end(), image) != list.end();
  };
  // Has to be called before an op notes its first piece, because a flush empties the piece and
  // corner lists.
  if ((source && has(keptTargets_, source)) || has(keptSources_, &target)) Flush();
}

// The reference shows the draws made so far. Later ones may be kept back, so ask again before
// reading the pixels after more drawing.
const soft::Image& CpuRenderDevice::frame() {
  Flush();
  return frame_;
}

const soft::Image& CpuRenderDevice::pixels(DeviceTexture* texture) {
  Flush();
  return texture ? texture->image : frame_;
}

// On failure the outputs are left untouched. Without a renderer the size is the one given to the
// constructor.
int CpuRenderDevice::OutputSize(int* w, int* h) {
  int ow = width_, oh = height_;
  if (output_ && SDL_GetRendererOutputSize(output_, &ow, &oh) != 0) return -1;
  if (w) *w = ow;
  if (h) *h = oh;
  return 0;
}

// Sizes the frame to the output's size (its pixels are lost when that changes).
void CpuRenderDevice::FitOutput() {
  int w = 0, h = 0;
  if (OutputSize(&w, &h) != 0) return;
  if (w == frame_.width && h == frame_.height) return;
  // Kept ops have clips and boxes measured for the old size, so they must run before the pixels
  // are replaced.
  Flush();
  frame_.Resize(std::max(0, w), std::max(0, h));
}

// The last argument is ignored. The caller owns the result and gives it back through
// DestroyTexture.
DeviceTexture* CpuRenderDevice::CreateTexture(int w, int h, bool) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    SDL_SetError("texture size %d x %d out of range", w, h);
    return nullptr;
  }
  auto* t = new DeviceTexture;
  t->image.Resize(w, h);
  return t;
}

DeviceTexture* CpuRenderDevice::CreateTextureFromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  // Converted to the layout of the images, so that rows can be copied as they are. The blend below
  // is chosen from the original format, as the converted one has an alpha channel in any case.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  DeviceTexture* t = CreateTexture(argb->w, argb->h, false);
  if (t) {
    UpdateTexture(t, nullptr, argb->pixels, argb->pitch);
    // As SDL does for a surface with an alpha channel.
    if (SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) t->blend = SDL_BLENDMODE_BLEND;
  }
  SDL_FreeSurface(argb);
  return t;
}

void CpuRenderDevice::DestroyTexture(DeviceTexture* texture) {
  Flush();  // kept draws may sample it or draw into it
  if (texture == target_) target_ = nullptr;
  delete texture;
}

int CpuRenderDevice::UpdateTexture(DeviceTexture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
  if (!t || !pixels) return -1;
  const SDL_Rect whole{0, 0, t->image.width, t->image.height};
  SDL_Rect r = rect ? *rect : whole;
  if (!SDL_IntersectRect(&r, &whole, &r)) return 0;
  // A rect wholly outside changes nothing and succeeds, but one partly outside is an error: the
  // given pixels start at the rect's own corner, so copying them into a clipped rect would shift
  // them.
  if (rect && (r.w != rect->w || r.h != rect->h)) return SDL_SetError("texture update outside the texture");
  Flush();  // kept draws sample what it held
  const auto* from = static_cast<const uint8_t*>(pixels);
  for (int j = 0; j < r.h; ++j)
    std::memcpy(t->image.Row(r.y + j) + r.x, from + static_cast<size_t>(j) * static_cast<size_t>(pitch),
                static_cast<size_t>(r.w) * 4);
  return 0;
}

// No flush is needed here or in the setters that follow: a kept op has its own copy of the blend,
// filter and colour. A refused mode leaves the former one in place.
int CpuRenderDevice::SetTextureBlendMode(DeviceTexture* t, SDL_BlendMode mode) {
  if (!t) return -1;
  if (!Known(mode)) return SDL_SetError("blend mode not drawn on the processor");
  t->blend = mode;
  return 0;
}

int CpuRenderDevice::SetTextureScaleMode(DeviceTexture* t, SDL_ScaleMode mode) {
  if (!t) return -1;
  t->linear = mode != SDL_ScaleModeNearest;
  return 0;
}

int CpuRenderDevice::SetTextureColorMod(DeviceTexture* t, Uint8 r, Uint8 g, Uint8 b) {
  if (!t) return -1;
  t->r = r, t->g = g, t->b = b;
  return 0;
}

int CpuRenderDevice::SetTextureAlphaMod(DeviceTexture* t, Uint8 a) {
  if (!t) return -1;
  t->a = a;
  return 0;
}

int CpuRenderDevice::QueryTexture(DeviceTexture* t, int* w, int* h) {
  if (!t) return -1;
  if (w) *w = t->image.width;
  if (h) *h = t->image.height;
  return 0;
}

int CpuRenderDevice::SetRenderTarget(DeviceTexture* texture) {
  if (texture == target_) return 0;
  // Each target has its own clip, as with SDL: a texture starts unclipped, the output gets
  // its own back.
  if (!target_) outputClipped_ = clipped_, outputClip_ = clip_;
  // Going from the output to texture A, then to B, then back, the output's clip is saved on the
  // first step only. Setting the current target again returns early and leaves its clip alone.
  target_ = texture;
  if (texture) {
    clipped_ = false;
  } else {
    clipped_ = outputClipped_, clip_ = outputClip_;
    // The window may have changed size while a texture was the target.
    FitOutput();
  }
  return 0;
}

soft::Image& CpuRenderDevice::Target() { return target_ ? target_->image : frame_; }

// Turns x, y, width, height into edges, the far ones exclusive: 10, 20, 30, 40 becomes 10, 20, 40,
// 60. A clip set by the caller may reach past the target, so the draws pass the result through
// Within.
soft::Clip CpuRenderDevice::ClipFor(const soft::Image& target) const {
  if (!clipped_) return {0, 0, target.width, target.height};
  return {clip_.x, clip_.y, clip_.x + clip_.w, clip_.y + clip_.h};
}

int CpuRenderDevice::SetClipRect(const SDL_Rect* rect) {
  clipped_ = rect != nullptr;
  if (rect) clip_ = *rect;
  return 0;
}

int CpuRenderDevice::SetDrawBlendMode(SDL_BlendMode mode) {
  if (!Known(mode)) return SDL_SetError("blend mode not drawn on the processor");
  drawBlend_ = mode;
  return 0;
}

int CpuRenderDevice::SetDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  drawColor_ =
      (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
  return 0;
}

// The result may be inside out: columns 120 to 140 on a target 100 wide become 120 to 100. Tests
// for an empty box therefore compare with >=, not ==.
soft::Clip CpuRenderDevice::Within(const soft::Image& target, const soft::Clip& c) {
  return {std::max(c.x0, 0), std::max(c.y0, 0), std::min(c.x1, target.width), std::min(c.y1, target.height)};
}

int CpuRenderDevice::Clear() {
  if (!target_) FitOutput();
  soft::Image& t = Target();
  Prepare(t, nullptr);
  Op op{};
  op.kind = Op::Kind::Fill;
  // Clear replaces every pixel of the target, alpha included, whatever the clip and the draw blend
  // are.
  op.blend = soft::Blend::None;
  op.target = &t;
  op.clip = op.box = {0, 0, t.width, t.height};
  op.w = t.width, op.h = t.height;
  op.colour = drawColor_;
  Record(op);
  return 0;
}

int CpuRenderDevice::FillRect(const SDL_Rect* rect) {
  soft::Image& t = Target();
  const SDL_Rect r = rect ? *rect : SDL_Rect{0, 0, t.width, t.height};
  Prepare(t, nullptr);
  Op op{};
  op.kind = Op::Kind::Fill;
  op.blend = BlendOf(drawBlend_);
  op.target = &t;
  op.clip = Within(t, ClipFor(t));
  // The box is the part that can be touched, used to skip the op and to weigh its rows. The op
  // keeps the full rect, and the clip cuts it when drawn.
  op.box = Within(t, {std::max(r.x, op.clip.x0), std::max(r.y, op.clip.y0), std::min(r.x + r.w, op.clip.x1),
                      std::min(r.y + r.h, op.clip.y1)});
  op.x = r.x, op.y = r.y, op.w = r.w, op.h = r.h;
  op.colour = drawColor_;
  Record(op);
  return 0;
}

int CpuRenderDevice::FillRectF(const SDL_FRect* rect) {
  if (!rect) return FillRect(nullptr);
  int x0, x1, y0, y1;
  Centres(rect->x, rect->w, x0, x1);
  Centres(rect->y, rect->h, y0, y1);
  const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  return FillRect(&r);
}

int CpuRenderDevice::DrawRectF(const SDL_FRect* rect) {
  if (!rect) return 0;
  // Whole coordinates make each side exactly one pixel thick: x 3.7 and width 5.9 become 3 and 5,
  // so the left side is column 3 and the right one column 7. Sizes below 1 still give one pixel.
  const float x = std::floor(rect->x), y = std::floor(rect->y);
  const float w = std::max(1.f, std::floor(rect->w)), h = std::max(1.f, std::floor(rect->h));
  const SDL_FRect sides[] = {{x, y, w, 1}, {x, y + h - 1, w, 1}, {x, y, 1, h}, {x + w - 1, y, 1, h}};
  for (const SDL_FRect& s : sides) FillRectF(&s);
  return 0;
}

// Strides are in bytes. The vertices are copied into corners_, so the caller's arrays need not
// outlive the call even when the draw is kept.
int CpuRenderDevice::Geometry(DeviceTexture* texture, const float* xy, int xyStride, const SDL_Color* color,
                              int colorStride, const float* uv, int uvStride, int vertices, const void* indices,
                              int count, int indexSize) {
  if (!xy || !color || vertices < 0 || (texture && !uv)) return SDL_SetError("geometry without its vertices");
  soft::Image& t = Target();
  if (texture && &texture->image == &t) return SDL_SetError("a texture cannot be drawn into itself");
  Prepare(t, texture ? &texture->image : nullptr);
  Op op{};
  op.kind = Op::Kind::Triangles;
  op.target = &t;
  op.clip = Within(t, ClipFor(t));
  op.sampler = {texture ? &texture->image : nullptr, !texture || texture->linear};
  op.blend = BlendOf(texture ? texture->blend : drawBlend_);
  const auto* bytesXy = reinterpret_cast<const uint8_t*>(xy);
  const auto* bytesUv = reinterpret_cast<const uint8_t*>(uv);
  const auto* bytesColor = reinterpret_cast<const uint8_t*>(color);
  auto vertex = [&](int i) {
    soft::Vertex v{};
    const auto* p = reinterpret_cast<const float*>(bytesXy + static_cast<ptrdiff_t>(i) * xyStride);
    v.x = p[0], v.y = p[1];
    if (uv) {
      const auto* q = reinterpret_cast<const float*>(bytesUv + static_cast<ptrdiff_t>(i) * uvStride);
      v.u = q[0], v.v = q[1];
    }
    const auto* c = reinterpret_cast<const SDL_Color*>(bytesColor + static_cast<ptrdiff_t>(i) * colorStride);
    v.r = c->r, v.g = c->g, v.b = c->b, v.a = c->a;
    return v;
  };
  auto index = [&](int k) -> int {
    if (!indices) return k;
    switch (indexSize) {
      case 4:
        // An index too large for int turns negative, which the range check below rejects.
        return static_cast<int>(static_cast<const uint32_t*>(indices)[k]);
      case 2:
        return static_cast<const uint16_t*>(indices)[k];
      default:
        return static_cast<const uint8_t*>(indices)[k];
    }
  };
  // Corners that do not fill a triangle are left off: 8 become 6. Without indices the vertices are
  // taken in order and count is not used.
  const int n = (indices ? count : vertices) / 3 * 3;
  op.first = static_cast<uint32_t>(pieces_.size());
  // Starting inside out lets the first visible piece set the box outright.
  op.box = {op.clip.x1, op.clip.y1, op.clip.x0, op.clip.y0};  // grows round its pieces'
  auto valid = [&](int i) { return i >= 0 && i < vertices; };
  for (int k = 0; k < n;) {
    const int i0 = index(k), i1 = index(k + 1), i2 = index(k + 2);
    if (!valid(i0) || !valid(i1) || !valid(i2)) {
      // One bad index undoes the whole call, including the pieces already gathered.
      Forget(op.first);
      return SDL_SetError("geometry index out of range");
    }
    Piece p{static_cast<uint32_t>(corners_.size()), 3, op.clip};
    corners_.insert(corners_.end(), {vertex(i0), vertex(i1), vertex(i2)});
    // The triangles that follow round the same first corner, each from the last one's far
    // corner on, make a fan with it: the same vertices, or copies of them.
    int last = i2;
    for (k += 3; k < n && p.corners < soft::kFanCorners; k += 3) {
      const int j0 = index(k), j1 = index(k + 1), j2 = index(k + 2);
      // No error yet: the outer loop comes to this same triangle next and reports it there.
      if (!valid(j0) || !valid(j1) || !valid(j2)) break;
      // Indices 0 1 2, 0 2 3 pass by index alone and make one piece with corners 0, 1, 2, 3.
      // Vertices are compared only when the indices differ, as in lists where shared corners are
      // repeated.
      if ((j0 != i0 || j1 != last) && !(Same(vertex(j0), corners_[p.first]) && Same(vertex(j1), corners_.back())))
        break;
      last = j2;
      corners_.push_back(vertex(last));
      ++p.corners;
    }
    // The box round the corners (a pixel's margin for their snapping), or the whole clip
    // when one is not a number or far off.
    const soft::Vertex* v = corners_.data() + p.first;
    float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
    bool near = true;
    for (uint32_t j = 0; j < p.corners; ++j) {
      // NaN fails both comparisons, so it clears the flag too. This keeps the conversions to int
      // below defined.
      near = near && std::fabs(v[j].x) < 1e7f && std::fabs(v[j].y) < 1e7f;
      x0 = std::min(x0, v[j].x), x1 = std::max(x1, v[j].x), y0 = std::min(y0, v[j].y), y1 = std::max(y1, v[j].y);
    }
    soft::Clip& b = p.box;
    if (near) {
      // Corners from 10.3 to 20.7 give columns 9 up to but not including 22, cut to the clip.
      b.x0 = std::max(b.x0, static_cast<int>(std::floor(x0)) - 1);
      b.y0 = std::max(b.y0, static_cast<int>(std::floor(y0)) - 1);
      b.x1 = std::min(b.x1, static_cast<int>(std::ceil(x1)) + 1);
      b.y1 = std::min(b.y1, static_cast<int>(std::ceil(y1)) + 1);
    }
    // Stored even when its box is empty, since an op refers to its pieces as one unbroken range.
    pieces_.push_back(p);
    if (b.x0 < b.x1 && b.y0 < b.y1)
      op.box = {std::min(op.box.x0, b.x0), std::min(op.box.y0, b.y0), std::max(op.box.x1, b.x1),
                std::max(op.box.y1, b.y1)};
  }
  op.count = static_cast<uint32_t>(pieces_.size()) - op.first;
  Record(op);
  return 0;
}

// The texture must not be null; the callers check it. Texels 16 to 48 of a texture 128 wide give u
// from 0.125 to 0.375, and a horizontal flip swaps the two ends while the corners stay in place.
int CpuRenderDevice::Stretch(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_RendererFlip flip) {
  const SDL_Rect s = src ? *src : SDL_Rect{0, 0, texture->image.width, texture->image.height};
  const float tw = static_cast<float>(texture->image.width), th = static_cast<float>(texture->image.height);
  float u0 = static_cast<float>(s.x) / tw, u1 = static_cast<float>(s.x + s.w) / tw;
  float v0 = static_cast<float>(s.y) / th, v1 = static_cast<float>(s.y + s.h) / th;
  if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
  if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
  const float xy[8] = {dst.x, dst.y, dst.x + dst.w, dst.y, dst.x + dst.w, dst.y + dst.h, dst.x, dst.y + dst.h};
  const float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
  const SDL_Color c{texture->r, texture->g, texture->b, texture->a};
  const SDL_Color colors[4] = {c, c, c, c};
  // Both triangles start at corner 0 and share corner 2, so Geometry joins them into a single
  // four-cornered piece.
  const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  return Geometry(texture, xy, 8, colors, 4, uv, 8, 4, idx, 6, 4);
}

int CpuRenderDevice::Copy(DeviceTexture* texture, const SDL_Rect* src, const SDL_Rect* dst) {
  if (!texture) return -1;
  soft::Image& t = Target();
  const SDL_Rect d = dst ? *dst : SDL_Rect{0, 0, t.width, t.height};
  const SDL_Rect s = src ? *src : SDL_Rect{0, 0, texture->image.width, texture->image.height};
  // One texel a pixel: copied straight, which is what sampling at the texel centres gives.
  if (s.w == d.w && s.h == d.h && s.x >= 0 && s.y >= 0 && s.x + s.w <= texture->image.width &&
      s.y + s.h <= texture->image.height) {
    if (&texture->image == &t) return SDL_SetError("a texture cannot be drawn into itself");
    Prepare(t, &texture->image);
    Op op{};
    op.kind = Op::Kind::Copy;
    op.blend = BlendOf(texture->blend);
    op.target = &t;
    op.clip = Within(t, ClipFor(t));
    op.box = Within(t, {std::max(d.x, op.clip.x0), std::max(d.y, op.clip.y0), std::min(d.x + d.w, op.clip.x1),
                        std::min(d.y + d.h, op.clip.y1)});
    // A straight copy does no sampling, but Record notes its source from here and Run reads the
    // image from here.
    op.sampler = {&texture->image, false};
    op.x = d.x, op.y = d.y, op.w = s.w, op.h = s.h, op.sx = s.x, op.sy = s.y;
    op.colour = texture->Mod();
    Record(op);
    return 0;
  }
  // Reached when the sizes differ or the source rect reaches past the texture.
  const SDL_FRect f{static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.w), static_cast<float>(d.h)};
  return Stretch(texture, &s, f, SDL_FLIP_NONE);
}

int CpuRenderDevice::CopyF(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect* dst) {
  if (!texture) return -1;
  if (!dst) return Copy(texture, src, nullptr);
  const SDL_Rect s = src ? *src : SDL_Rect{0, 0, texture->image.width, texture->image.height};
  // A 32 x 32 source drawn 32 x 32 at 10, 20 can be copied straight; at 10.5, 20 it falls between
  // pixels and has to be sampled.
  if (Whole(dst->x) && Whole(dst->y) && dst->w == static_cast<float>(s.w) && dst->h == static_cast<float>(s.h)) {
    const SDL_Rect d{static_cast<int>(dst->x), static_cast<int>(dst->y), s.w, s.h};
    return Copy(texture, &s, &d);
  }
  return Stretch(texture, &s, *dst, SDL_FLIP_NONE);
}

int CpuRenderDevice::CopyExF(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect* dst, SDL_RendererFlip flip) {
  if (!texture) return -1;
  if (flip == SDL_FLIP_NONE) return CopyF(texture, src, dst);
  soft::Image& t = Target();
  const SDL_FRect d = dst ? *dst : SDL_FRect{0, 0, static_cast<float>(t.width), static_cast<float>(t.height)};
  return Stretch(texture, src, d, flip);
}

// Makes the window's texture ahead of the first frame, so that a failure comes back with a reason.
// A device without a renderer has nothing to prepare.
bool CpuRenderDevice::Start(std::string& why) {
  if (!output_) return true;
  FitOutput();
  if (frame_.width <= 0 || frame_.height <= 0) {
    why = "the window has no size";
    return false;
  }
  if (!MakeStream()) {
    why = fault_;
    return false;
  }
  return true;
}

void CpuRenderDevice::ForgetOutput() {
  if (stream_) SDL_DestroyTexture(stream_);
  stream_ = nullptr;
  // With no surface remembered, the next one counts as new and gets the whole frame.
  surface_ = nullptr;
}

bool CpuRenderDevice::MakeStream() {
  if (stream_ && streamWidth_ == frame_.width && streamHeight_ == frame_.height) return true;
  if (stream_) SDL_DestroyTexture(stream_);
  stream_ =
      SDL_CreateTexture(output_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame_.width, frame_.height);
  if (!stream_) {
    fault_ = std::string("no ") + std::to_string(frame_.width) + " x " + std::to_string(frame_.height) +
             " texture for the window: " + SDL_GetError();
    return false;
  }
  streamWidth_ = frame_.width, streamHeight_ = frame_.height;
  // The frame replaces what the window held, whatever its alpha, and is copied pixel for pixel, so
  // nothing needs filtering.
  SDL_SetTextureBlendMode(stream_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(stream_, SDL_ScaleModeNearest);
  return true;
}

// Accepts just the layouts whose colour bytes lie as in the frame, so that PutOnSurface can copy
// rows without converting them.
bool CpuRenderDevice::SurfaceFits(const SDL_Surface* s) {
  if (!s || !s->format || !s->pixels || s->w <= 0 || s->h <= 0) return false;
  // RGB888 is SDL's name for XRGB8888.
  const Uint32 f = s->format->format;
  return (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) && s->pitch >= s->w * 4;
}

bool CpuRenderDevice::UseWindowSurface(SDL_Window* window, std::string& why) {
  SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!s) {
    why = std::string("the window has no surface: ") + SDL_GetError();
    return false;
  }
  if (!SurfaceFits(s)) {
    why = std::string("the window's surface holds ") + SDL_GetPixelFormatName(s->format->format) + " pixels";
    return false;
  }
  surfaceWindow_ = window;
  // Forgetting the old surface makes the next PutOnSurface write the whole frame. On the failures
  // above, the state is left as it was.
  surface_ = nullptr;
  unshown_.clear();
  surfaceFault_.clear();
  // The renderer's texture is not needed meanwhile (made again should the surface fail).
  if (stream_) SDL_DestroyTexture(stream_);
  stream_ = nullptr;
  return true;
}

// Only switches over; the renderer does not have the frame yet. Finish goes on to give it after a
// failed PutOnSurface, and ShowWindowSurface calls Finish for it.
void CpuRenderDevice::LeaveSurface(const std::string& why) {
  surfaceWindow_ = nullptr;
  surface_ = nullptr;
  unshown_.clear();
  surfaceFault_ = why;
}

bool CpuRenderDevice::SameSurface(const SDL_Surface* s) const {
  // The address alone would not do, as a new surface may be placed where a freed one was.
  return s && s == surface_ && s->pixels == surfacePixels_ && s->w == surfaceWidth_ && s->h == surfaceHeight_;
}

bool CpuRenderDevice::PutOnSurface(const std::vector<PixelRect>* drawn) {
  SDL_Surface* s = failSurface_ == SurfaceFailure::Fetch ? nullptr : SDL_GetWindowSurface(surfaceWindow_);
  if (failSurface_ == SurfaceFailure::Fetch) SDL_SetError("failed for a test");
  if (!SurfaceFits(s)) {
    LeaveSurface(s ? std::string("the window's surface now holds ") + SDL_GetPixelFormatName(s->format->format) +
                         " pixels"
                   : std::string("the window has no surface: ") + SDL_GetError());
    return false;
  }
  // After a resize SDL hands out a new surface (the old one is freed): it holds nothing yet.
  if (!SameSurface(s)) {
    // From here on, null stands for the whole frame.
    drawn = nullptr;
    surface_ = s, surfacePixels_ = s->pixels, surfaceWidth_ = s->w, surfaceHeight_ = s->h;
  }
  // Frames put in but not shown yet are shown together; a great many as the whole window.
  if (drawn && unshown_.size() + drawn->size() > 64) drawn = nullptr;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
    LeaveSurface(std::string("the window's surface cannot be written: ") + SDL_GetError());
    return false;
  }
  // While the window is being resized, frame and surface may differ in size; only the part they
  // share is copied.
  const SDL_Rect bounds{0, 0, std::min(frame_.width, s->w), std::min(frame_.height, s->h)};
  auto put = [&](SDL_Rect r) {
    if (!SDL_IntersectRect(&r, &bounds, &r)) return;
    auto* to = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(r.x) * 4;
    for (int y = r.y; y < r.y + r.h; ++y)
      std::memcpy(to + static_cast<size_t>(y) * static_cast<size_t>(s->pitch), frame_.Row(y) + r.x,
                  static_cast<size_t>(r.w) * 4);
    unshown_.push_back(r);
  };
  if (drawn) {
    for (const PixelRect& p : *drawn) put({p.x, p.y, p.w, p.h});
  } else {
    // Beyond a frame smaller than the surface (for a moment, while the window is resized): black.
    if (s->w > frame_.width || s->h > frame_.height) SDL_FillRect(s, nullptr, 0);
    put(bounds);
    // Replaces the list, including what put just added, so that the black beyond the frame is
    // shown too.
    unshown_.assign(1, SDL_Rect{0, 0, s->w, s->h});
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

bool CpuRenderDevice::ShowWindowSurface(double& shown, std::string& why) {
  shown = 0;
  if (!surfaceWindow_ || unshown_.empty()) return true;
  // Resized since the frame's end: the new surface takes the frame whole (or the surface is
  // gone, and the renderer takes it).
  if (SameSurface(SDL_GetWindowSurface(surfaceWindow_)) || PutOnSurface(nullptr)) {
    const bool refused =
        failSurface_ == SurfaceFailure::Show
            ? SDL_SetError("failed for a test") != 0
            : SDL_UpdateWindowSurfaceRects(surfaceWindow_, unshown_.data(), static_cast<int>(unshown_.size())) != 0;
    if (refused) LeaveSurface(std::string("the window refused its surface's pixels: ") + SDL_GetError());
  }
  if (!surfaceWindow_) {
    // Copied before Finish, which clears the fault. The null makes Finish send the whole frame to
    // the renderer.
    why = surfaceFault_;
    Finish(nullptr);
    return false;
  }
  double area = 0;
  for (const SDL_Rect& r : unshown_) area += static_cast<double>(r.w) * r.h;
  // The share of the surface shown: two rects of 960 x 540 on 1920 x 1080 give 0.5. Overlapping
  // rects are counted twice, hence the limit of 1.
  shown = std::min(1.0, area / (static_cast<double>(surfaceWidth_) * surfaceHeight_));
  unshown_.clear();
  return true;
}

// Null means the whole frame. This puts the pixels in place but does not show them:
// ShowWindowSurface does that for the surface, and the renderer still has to be presented.
void CpuRenderDevice::Finish(const std::vector<PixelRect>* drawn) {
  Flush();
  fault_.clear();
  surfaceFault_.clear();
  if (frame_.width <= 0 || frame_.height <= 0) return;
  if (surfaceWindow_) {
    if (PutOnSurface(drawn)) return;
    // What the renderer holds is older than the frame drawn: it takes the frame whole.
    drawn = nullptr;
  }
  if (!output_ || !MakeStream()) return;
  std::vector<PixelRect> whole;
  if (!drawn) whole.push_back({0, 0, frame_.width, frame_.height}), drawn = &whole;
  // A target or clip left set on the renderer would send the frame elsewhere or cut it.
  SDL_SetRenderTarget(output_, nullptr);
  SDL_RenderSetClipRect(output_, nullptr);
  const SDL_Rect bounds{0, 0, frame_.width, frame_.height};
  for (const PixelRect& p : *drawn) {
    SDL_Rect r{p.x, p.y, p.w, p.h};
    if (!SDL_IntersectRect(&r, &bounds, &r)) continue;
    // The pointer starts at the rect's first pixel, while the pitch is that of a full frame row,
    // so the rect is read in place.
    if (SDL_UpdateTexture(stream_, &r, frame_.Row(r.y) + r.x, frame_.width * 4) != 0 ||
        SDL_RenderCopy(output_, stream_, &r, &r) != 0) {
      fault_ = std::string("the window's renderer refused the frame: ") + SDL_GetError();
      return;
    }
  }
}

}  // namespace eng
