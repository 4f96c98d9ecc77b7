/*
 * Turns a label into a TextBlock in screen pixels and adds it to the draw list, leaving out labels
 * that would not show.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Text::Emit(const Canvas& canvas, DrawList& list) const {
  RectTransform* rt = rectTransform();
  Color c = DrawColor();
  if (!rt || text.empty() || c.a <= 0) return;
  Rect r = rt->canvasRect();
  Vector2 a = canvas.CanvasToScreen({r.x, r.y});
  Vector2 b = canvas.CanvasToScreen({r.xMax(), r.yMax()});
  float scale = canvas.ScreenScale();
  TextBlock block;
  block.text = text;
  block.size = fontSize * scale;
  block.color = c;
  // The two corners may swap order on the way to the screen, so the rectangle is rebuilt from the
  // smaller coordinates and absolute sizes.
  block.rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  block.anchor = alignment;
  block.wrap = wrap;
  block.bold = bold;
  block.lineSpacing = lineSpacing;
  block.shadowColor = shadowColor;
  // Flips y between canvas and screen: an offset of {2, -2} at scale 1.5 becomes {3, 3}.
  block.shadowOffset = {shadowOffset.x * scale, -shadowOffset.y * scale};
  if (block.size < 0.5f) return;
  list.AddText(std::move(block));
}

}  // namespace eng
