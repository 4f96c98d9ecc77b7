#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace eng {

/// Colours the factory's widgets are made with; content may pass its own.
struct UIStyle {
  Color panel{0.10f, 0.12f, 0.16f, 0.92f};
  Color button{0.96f, 0.62f, 0.18f, 1};
  Color buttonText{0.12f, 0.08f, 0.04f, 1};
  Color track{0.05f, 0.06f, 0.08f, 0.9f};
  Color fill{0.98f, 0.76f, 0.25f, 1};
  Color handle{1, 0.97f, 0.9f, 1};
  Color text{0.96f, 0.95f, 0.9f, 1};
  Color check{0.2f, 0.85f, 0.45f, 1};
  float fontSize = 32;
};

/// Builds canvases and widgets from builder code, with the child names and wiring a
/// designer would give them: a button's label is its child "Text"; a slider has
/// "Background", "Fill Area/Fill" and "Handle Slide Area/Handle"; a toggle has
/// "Background", "Background/Checkmark" and "Label". Every element gets a RectTransform;
/// place it with RectTransform::Place or Stretch afterwards.
class UIFactory {
 public:
  /// A root canvas (screen-space-camera by default, drawn by the main camera).
  static Canvas* CreateCanvas(const std::string& name, RenderMode mode = RenderMode::ScreenSpaceCamera,
                              int sortingOrder = 0, Transform* parent = nullptr);
  /// An empty element with a RectTransform.
  static RectTransform* CreateElement(Transform* parent, const std::string& name);
  /// An image; without a sprite it is a plain rectangle of the colour.
  static Image* CreateImage(Transform* parent, const std::string& name, Color color, const Sprite* sprite = nullptr);
  /// A rounded panel (a sliced rounded sprite) in the colour.
  static Image* CreatePanel(Transform* parent, const std::string& name, Color color, float radius = 16);
  static Text* CreateText(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                          Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
  static Button* CreateButton(Transform* parent, const std::string& name, const std::string& label,
                              const UIStyle& style = {});
  static Slider* CreateSlider(Transform* parent, const std::string& name, float minValue, float maxValue, float value,
                              const UIStyle& style = {});
  static Toggle* CreateToggle(Transform* parent, const std::string& name, const std::string& label, bool isOn,
                              ToggleGroup* group = nullptr, const UIStyle& style = {});

  /// Shared procedural sprites: a white rounded box (slice it by its radius), a white disc
  /// and a white tick.
  static const Sprite* RoundedSprite(float radius = 16);
  static const Sprite* CircleSprite();
  static const Sprite* CheckSprite();
};

}  // namespace eng
