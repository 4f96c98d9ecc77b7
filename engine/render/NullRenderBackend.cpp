/*
 * Copies each list's sizes into the stats; only frames and totalDrawCalls add up across calls.
 */
#include "engine/render/NullRenderBackend.h"

namespace eng {

void NullRenderBackend::Draw(const DrawList& list) {
  ++stats_.frames;
  stats_.drawCalls = list.commands.size();
  stats_.triangles = list.triangleCount();
  stats_.texts = list.texts.size();
  stats_.totalDrawCalls += list.commands.size();
}

}  // namespace eng
