#include "content/foundation/PaintAhead.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Threads.h"
#include "engine/render/Shapes.h"

namespace content::paint {

namespace {

// One channel as eng::Shapes::Pack rounds it (std::lround of the clamped value times 255):
// for 0..255, adding a half in double precision is exact, so truncating rounds the same way,
// without a library call per channel.
uint32_t Channel(float v) {
  const float scaled = std::clamp(v, 0.f, 1.f) * 255.f;
  if (!(scaled >= 0.f)) return static_cast<uint32_t>(std::lround(scaled));  // NaN, as Pack has it
  return static_cast<uint32_t>(static_cast<double>(scaled) + 0.5);
}

}  // namespace

uint32_t Pack(eng::Color c) { return (Channel(c.a) << 24) | (Channel(c.r) << 16) | (Channel(c.g) << 8) | Channel(c.b); }

PaintAhead::PaintAhead(std::vector<Picture> pictures, When when) : pictures_(std::move(pictures)) {
  for (size_t i = 0; i < pictures_.size(); ++i) {
    Picture& p = pictures_[i];
    // As Shapes::Paint lays a sprite out.
    auto s = std::make_shared<eng::Sprite>();
    s->name = p.name;
    s->width = std::max(1, p.width);
    s->height = std::max(1, p.height);
    s->pixelsPerUnit = p.pixelsPerUnit > 0 ? p.pixelsPerUnit : 100;
    // Painters start at once and write into the pixels; a picture painted when asked for
    // gets them then (it may never be).
    if (when != When::Asked) s->pixels.resize(static_cast<size_t>(s->width) * static_cast<size_t>(s->height));
    for (int y = 0; y < s->height; ++y) rows_.push_back({i, y});
    end_.push_back(rows_.size());
    rowsLeft_.push_back(s->height);
    sprites_.push_back(std::move(s));
  }
  const size_t cores = eng::UsableCores();
  const bool idle = when == When::Ahead && cores <= 1;
  const size_t count = when == When::Asked ? 0
                       : when == When::Now ? std::min<size_t>(8, cores) - 1
                       : idle              ? 1
                                           : std::min<size_t>(8, cores - 1);
  for (size_t i = 0; i < count; ++i)
    threads_.emplace_back([this, idle] {
      if (idle) eng::RunOnlyWhenIdle();
      PaintRows(rows_.size());
    });
}

PaintAhead::~PaintAhead() {
  stop_ = true;
  for (std::thread& t : threads_) t.join();
  // A picture handed out by Later and never needed stays unpainted: nobody is left to paint it.
  for (const auto& s : sprites_) s->paintLater = nullptr;
}

void PaintAhead::PaintRows(size_t last) {
  for (;;) {
    if (stop_.load(std::memory_order_relaxed)) return;
    // Claim only below `last`: a taker must not wander into the next picture's rows.
    size_t k = next_.load();
    do {
      if (k >= last) return;
    } while (!next_.compare_exchange_weak(k, k + 1));
    const Row row = rows_[k];
    const Picture& p = pictures_[row.picture];
    eng::Sprite& s = *sprites_[row.picture];
    uint32_t* out = s.pixels.data() + static_cast<size_t>(row.y) * static_cast<size_t>(s.width);
    for (int x = 0; x < s.width; ++x) out[x] = Pack(p.colorAt(x + 0.5f, row.y + 0.5f));
    std::lock_guard lock(mutex_);
    if (--rowsLeft_[row.picture] == 0) done_.notify_all();
  }
}

std::shared_ptr<eng::Sprite> PaintAhead::Take(size_t index) {
  if (index >= sprites_.size()) return nullptr;
  // Only when asked for are there no painters: nobody else can be writing.
  for (size_t i = 0; i <= index; ++i) {
    eng::Sprite& s = *sprites_[i];
    if (s.pixels.empty()) s.pixels.resize(static_cast<size_t>(s.width) * static_cast<size_t>(s.height));
  }
  // Pictures are painted in order, so helping with this one means finishing those before it.
  PaintRows(end_[index]);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return rowsLeft_[index] == 0; });
  return sprites_[index];
}

std::shared_ptr<eng::Sprite> PaintAhead::Later(size_t index) {
  if (index >= sprites_.size()) return nullptr;
  const std::shared_ptr<eng::Sprite>& s = sprites_[index];
  s->paintLater = [this, index](eng::Sprite&) { Take(index); };
  return s;
}

PaintAhead::When WhenNotAhead() { return PaintsAhead() ? PaintAhead::When::Now : PaintAhead::When::Asked; }

bool PaintsAhead() { return !eng::Application::isHeadless(); }

std::shared_ptr<eng::Sprite> PaintOnAllCores(std::string name, int width, int height, ColorAt colorAt,
                                             float pixelsPerUnit) {
  PaintAhead painting({{std::move(name), width, height, std::move(colorAt), pixelsPerUnit}}, PaintAhead::When::Now);
  return painting.Take(0);
}

}  // namespace content::paint
