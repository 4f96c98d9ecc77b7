#pragma once
// Painted pictures made by rows on background threads, ahead of the scene that shows them:
// the launch card starts the title screen's and the battlefield's, and by the time a scene
// asks for one it is usually done. Whoever asks first takes it: the asking thread paints the
// rows nobody has started and waits only for the few in hand, so a picture never arrives
// later than painting it there and then would. Pixels are exactly those eng::Shapes::Paint
// gives for the same colour function (it must be pure: it runs on several threads at once).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace content::paint {

using ColorAt = std::function<eng::Color(float x, float y)>;

class PaintAhead {
 public:
  struct Picture {
    std::string name;
    int width = 1, height = 1;
    ColorAt colorAt;
    float pixelsPerUnit = 100;
  };

  enum class When {
    Ahead,  ///< on threads beside the caller's: one per spare core (at most eight); with a
            ///< single core one that takes only the time left idle
    Now,    ///< on every core (at most eight), the caller's Take among them
    Asked,  ///< nothing until a Take, which paints on the caller's thread
  };

  /// Starts painting the pictures, in order.
  PaintAhead(std::vector<Picture> pictures, When when);
  /// Stops the painters at their next row and waits for them; pictures handed out by Later
  /// and not yet needed stay unpainted.
  ~PaintAhead();
  PaintAhead(const PaintAhead&) = delete;
  PaintAhead& operator=(const PaintAhead&) = delete;

  /// The finished picture `index`, helped along and waited for; the same sprite every time.
  std::shared_ptr<eng::Sprite> Take(size_t index);
  /// The same sprite, taken only when its pixels are first needed (eng::Sprite::Realise)
  /// while this painting lasts.
  std::shared_ptr<eng::Sprite> Later(size_t index);

 private:
  struct Row {
    size_t picture;
    int y;
  };
  // Claims and paints rows until `last` (exclusive) is claimed or the painting is stopped.
  void PaintRows(size_t last);

  std::vector<Picture> pictures_;
  std::vector<std::shared_ptr<eng::Sprite>> sprites_;
  std::vector<Row> rows_;        // every row of every picture, in painting order
  std::vector<size_t> end_;      // for each picture, the index after its last row
  std::atomic<size_t> next_{0};  // the next row nobody has claimed
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<int> rowsLeft_;  // for each picture, rows not yet painted (under mutex_)
  std::vector<std::thread> threads_;
};

/// How a picture nobody started ahead is painted when its scene asks: in a window at once, on
/// every core (the scene's first frame shows it); headless only if a screenshot needs it.
PaintAhead::When WhenNotAhead();

/// Whether pictures are painted ahead of their scenes: not in a headless run, which shows
/// them only in screenshots.
bool PaintsAhead();

/// Paints one picture at once on every core this process may use: Shapes::Paint, sooner.
std::shared_ptr<eng::Sprite> PaintOnAllCores(std::string name, int width, int height, ColorAt colorAt,
                                             float pixelsPerUnit);

/// eng::Shapes::Pack, bit for bit, in a fraction of its time.
uint32_t Pack(eng::Color c);

}  // namespace content::paint
