/*
 * Assembles widgets out of game objects, images and texts, and draws the default sprites they use.
 * The larger builders are made from the smaller ones: CreateElement makes the object, CreateImage
 * and CreateText add a graphic to it, and the button, slider and toggle builders stack these as
 * children. The widget component is added once its parts exist, then wired to them and given its
 * first state. The procedural sprites are made on first use and shared by later widgets, so a
 * change to one would show in all its users.
 */
#include "engine/ui/UIFactory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "engine/render/Shapes.h"

namespace eng {
namespace {

// Projects p onto the line through a and b and clamps the result to the segment, so points beyond
// an end measure to that end. The points a and b must differ, because their squared distance is
// the divisor.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.f, 1.f);
  return Vector2::Distance(p, a + ab * t);
}

}  // namespace

// The radius is rounded to a whole number and held within 0 to 64, so 15.8 and 16 share one
// sprite. The static cache owns the sprites, which keeps the returned pointer valid after the
// call.
const Sprite* UIFactory::RoundedSprite(float radius) {
  static std::map<int, std::shared_ptr<Sprite>> cache;
  int r = std::clamp(static_cast<int>(std::lround(radius)), 0, 64);
  auto& s = cache[r];
  if (!s) {
    // Two corners plus 8 pixels, so a straight stretch is left between them for slicing: radius 16
    // gives a 40 pixel square.
    int size = std::max(8, 2 * r + 8);
    s = Shapes::RoundedRect("ui/rounded" + std::to_string(r), size, size, static_cast<float>(r), Color::White());
  }
  return s.get();
}

const Sprite* UIFactory::CircleSprite() {
  static std::shared_ptr<Sprite> s = Shapes::Ellipse("ui/circle", 96, 96, Color::White());
  return s.get();
}

const Sprite* UIFactory::CheckSprite() {
  // Painted once, in coordinates scaled to 0..1; the tick is two strokes that meet at {0.42,
  // 0.74}, and the nearer one decides the pixel.
  static std::shared_ptr<Sprite> s = Shapes::Paint("ui/check", 64, 64, [](float x, float y) {
    Vector2 p{x / 64, y / 64};
    float d =
        std::min(SegmentDistance(p, {0.2f, 0.52f}, {0.42f, 0.74f}), SegmentDistance(p, {0.42f, 0.74f}, {0.8f, 0.28f}));
    Color c = Color::White();
    // Each stroke reaches 0.075 to either side of its line. Multiplying by 64 turns the distance
    // into pixels, so alpha falls from 1 to 0 over one pixel and is 0.5 right on the edge, which
    // smooths the outline.
    c.a = std::clamp(0.5f - (d - 0.075f) * 64, 0.f, 1.f);
    return c;
  });
  return s.get();
}

Canvas* UIFactory::CreateCanvas(const std::string& name, RenderMode mode, int sortingOrder, Transform* parent,
                                const std::string& sortingLayer) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>();
  auto* c = g->AddComponent<Canvas>();
  c->renderMode = mode;
  c->sortingOrder = sortingOrder;
  c->sortingLayerName = sortingLayer;
  return c;
}

RectTransform* UIFactory::CreateElement(Transform* parent, const std::string& name) {
  GameObject* g = GameObject::Create(name, parent);
  return g->AddComponent<RectTransform>();
}

RectTransform* UIFactory::CreateElement(Transform* parent, const std::string& name, const UIPlacement& at) {
  RectTransform* rt = CreateElement(parent, name);
  rt->Place(at.anchor, at.position, at.size);
  return rt;
}

Image* UIFactory::CreateImage(Transform* parent, const std::string& name, Color color, const Sprite* sprite) {
  RectTransform* rt = CreateElement(parent, name);
  auto* img = rt->gameObject().AddComponent<Image>();
  img->color = color;
  img->sprite = sprite;
  return img;
}

Image* UIFactory::CreateImage(Transform* parent, const std::string& name, const UIPlacement& at, Color color,
                              const Sprite* sprite) {
  Image* img = CreateImage(parent, name, color, sprite);
  img->rectTransform()->Place(at.anchor, at.position, at.size);
  // Cleared only in this form; the form without a placement leaves the flag as Image sets it, and
  // the widget builders rely on that for their backgrounds.
  img->raycastTarget = false;
  return img;
}

Image* UIFactory::CreatePanel(Transform* parent, const std::string& name, Color color, float radius) {
  Image* img = CreateImage(parent, name, color, RoundedSprite(radius));
  img->type = Image::Type::Sliced;
  // The cut lies 2 pixels past the curve, on the straight edge. For radius 16 the border is 18 on
  // a 40 pixel sprite, which leaves 4 pixels in the middle to stretch.
  img->SetSliceBorder(std::round(radius) + 2);
  return img;
}

Image* UIFactory::CreatePill(Transform* parent, const std::string& name, Color color, float height) {
  // Sliced exactly at the sprite's corner radius, the corners are quarter circles; drawn at
  // half the height, two of them make each end a half circle.
  constexpr float kRadius = 32;
  Image* img = CreateImage(parent, name, color, RoundedSprite(kRadius));
  img->type = Image::Type::Sliced;
  img->SetSliceBorder(kRadius);
  // For a height of 17.6 this is 32 / 8.8, about 3.64, which shrinks the 32 pixel corners to 8.8
  // units. A height of zero or less, as a large fill inset can give, falls back to 1 instead of
  // dividing by zero.
  img->pixelsPerUnitMultiplier = height > 0 ? kRadius / (height / 2) : 1;
  return img;
}

Text* UIFactory::CreateText(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                            Color color, TextAnchor alignment) {
  RectTransform* rt = CreateElement(parent, name);
  auto* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  return t;
}

Text* UIFactory::CreateText(Transform* parent, const std::string& name, const UIPlacement& at, const std::string& text,
                            float fontSize, Color color, TextAnchor alignment) {
  Text* t = CreateText(parent, name, text, fontSize, color, alignment);
  t->rectTransform()->Place(at.anchor, at.position, at.size);
  return t;
}

Button* UIFactory::CreateButton(Transform* parent, const std::string& name, const std::string& label,
                                const UIStyle& style) {
  return CreateButton(parent, name, UIPlacement{{0.5f, 0.5f}, {}, {260, 76}}, label, style);
}

Button* UIFactory::CreateButton(Transform* parent, const std::string& name, const UIPlacement& at,
                                const std::string& label, const UIStyle& style, std::function<void()> onClick) {
  // The fallback radius of 18 goes with the default buttonBorder of 20, the same 2 pixel margin
  // that CreatePanel uses. A style with its own sprite must set buttonBorder to match it.
  Image* bg = CreateImage(parent, name, style.button, style.buttonSprite ? style.buttonSprite : RoundedSprite(18));
  bg->type = Image::Type::Sliced;
  bg->SetSliceBorder(style.buttonBorder);
  bg->rectTransform()->Place(at.anchor, at.position, at.size);
  auto* button = bg->gameObject().AddComponent<Button>();
  button->targetGraphic = bg;
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // Text turns raycastTarget off for itself, so the caption does not take presses from the
  // button's face.
  Text* t = CreateText(&bg->transform(), "Text", label, style.fontSize, style.buttonText);
  t->bold = true;
  t->wrap = false;
  t->shadowColor = style.buttonTextShadow;
  t->rectTransform()->Stretch(8, 4, 8, 4);
  return button;
}

Slider* UIFactory::CreateSlider(Transform* parent, const std::string& name, float minValue, float maxValue, float value,
                                const UIStyle& style) {
  return CreateSlider(parent, name, UIPlacement{{0.5f, 0.5f}, {}, {420, 44}}, minValue, maxValue, value, style);
}

Slider* UIFactory::CreateSlider(Transform* parent, const std::string& name, const UIPlacement& at, float minValue,
                                float maxValue, float value, const UIStyle& style) {
  RectTransform* root = CreateElement(parent, name, at);
  // The track and the fill share one band across the middle of the slider; both are pills
  // whose ends are half circles at their own height.
  const float band = std::clamp((1 - style.trackHeight) / 2, 0.f, 0.5f);
  // The pill needs its height in canvas units to round its ends: 44 * 0.4 = 17.6 for the default
  // size.
  const float trackHeight = at.size.y * (1 - 2 * band);
  Image* track = CreatePill(&root->transform(), "Background", style.track, trackHeight);
  track->rectTransform()->Stretch();
  track->rectTransform()->SetAnchors({0, band}, {1, 1 - band});
  RectTransform* fillArea = CreateElement(&root->transform(), "Fill Area");
  fillArea->Stretch(style.fillInset, style.fillInset, style.fillInset, style.fillInset);
  fillArea->SetAnchors({0, band}, {1, 1 - band});
  Image* fill = CreatePill(&fillArea->transform(), "Fill", style.fill, trackHeight - 2 * style.fillInset);
  fill->raycastTarget = false;
  // Starts with no width. With a size delta of zero the fill is exactly as wide as its anchors, so
  // UpdateVisuals sizes it by moving the right anchor alone.
  fill->rectTransform()->SetAnchors({0, 0}, {0, 1});
  fill->rectTransform()->SetSizeDelta({0, 0});
  RectTransform* handleArea = CreateElement(&root->transform(), "Handle Slide Area");
  // Covers the whole slider, and as the handle's parent it is the track that Slider::SetFromScreen
  // measures the pointer against.
  handleArea->Stretch(0, 0, 0, 0);
  Image* handle = CreateImage(&handleArea->transform(), "Handle", style.handle,
                              style.handleSprite ? style.handleSprite : CircleSprite());
  const float side = at.size.y * style.handleSize;
  // Both anchors are one point at mid-height; UpdateVisuals later moves only their x, so the
  // handle keeps its square size.
  handle->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
  handle->rectTransform()->SetSizeDelta({side, side});
  auto* slider = root->gameObject().AddComponent<Slider>();
  slider->minValue = minValue;
  slider->maxValue = maxValue;
  slider->fillRect = fill->rectTransform();
  slider->handleRect = handle->rectTransform();
  slider->targetGraphic = handle;
  // Comes last because the value is clamped to the range set above and the visuals need both
  // rectangles. No listener hears the starting value.
  slider->SetValueWithoutNotify(value);
  return slider;
}

Toggle* UIFactory::CreateToggle(Transform* parent, const std::string& name, const std::string& label, bool isOn,
                                ToggleGroup* group, const UIStyle& style) {
  RectTransform* root = CreateElement(parent, name);
  root->SetSizeDelta({320, 56});
  Image* box = CreatePanel(&root->transform(), "Background", style.track, 10);
  box->rectTransform()->Place({0, 0.5f}, {0, 0}, {52, 52});
  Image* check = CreateImage(&box->transform(), "Checkmark", style.check, CheckSprite());
  check->raycastTarget = false;
  check->rectTransform()->Stretch(4, 4, 4, 4);
  Text* t = CreateText(&root->transform(), "Label", label, style.fontSize * 0.9f, style.text, TextAnchor::MiddleLeft);
  // The left inset of 68 is the box's width of 52 plus a gap of 16.
  t->rectTransform()->Stretch(68, 0, 0, 0);
  t->wrap = false;
  t->raycastTarget = true;  // the whole row answers the pointer, as players expect
  auto* toggle = root->gameObject().AddComponent<Toggle>();
  toggle->targetGraphic = box;
  toggle->graphic = check;
  toggle->group = group;
  // The group is assigned before this, so a toggle that starts on silently turns off the others in
  // its group.
  toggle->SetIsOnWithoutNotify(isOn);
  // Needed when isOn is false: the toggle already is off, so Set returns early and the check mark
  // would stay visible.
  toggle->UpdateGraphic();
  return toggle;
}

}  // namespace eng
