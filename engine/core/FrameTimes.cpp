/*
 * Holds two process-wide records; Finish copies the running one to the finished one, then zeroes
 * it.
 */
#include "engine/core/FrameTimes.h"

namespace eng {
namespace {
FrameTimes measuring, finished;
}  // namespace

FrameTimes& FrameTimes::current() { return measuring; }
const FrameTimes& FrameTimes::last() { return finished; }

void FrameTimes::Finish() {
  finished = measuring;
  measuring = FrameTimes{};
}

}  // namespace eng
