#pragma once
#include <functional>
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

/// The look of the factory's widgets; a game passes its own.
struct UIStyle {
  Color panel{0.10f, 0.12f, 0.16f, 0.92f};
  Color button{0.96f, 0.62f, 0.18f, 1};
  Color buttonText{0.12f, 0.08f, 0.04f, 1};
  Color track{0.05f, 0.06f, 0.08f, 0.9f};
  Color fill{0.98f, 0.76f, 0.25f, 1};
  Color handle{1, 0.97f, 0.9f, 1};
  Color text{0.96f, 0.95f, 0.9f, 1};
  Color check{0.2f, 0.85f, 0.45f, 1};
  /// Size of button captions and toggle labels.
  float fontSize = 32;
  /// A shadow under button captions (none while clear).
  Color buttonTextShadow = Color::Clear();
  /// The button face, sliced by buttonBorder; without one, a rounded box.
  const Sprite* buttonSprite = nullptr;
  float buttonBorder = 20;
  /// The slider handle; without one, a disc.
  const Sprite* handleSprite = nullptr;
  /// A slider's track as a share of the slider's height, the fill's inset inside the
  /// track, and the handle's side as a multiple of the slider's height.
  float trackHeight = 0.4f;
  float fillInset = 0;
  float handleSize = 1;
};

/// Where an element sits in its parent: its pivot at an anchor point of the parent
/// ({0, 1} top-left, {0.5, 0.5} the centre), moved by position, with the given size (see
/// RectTransform::Place).
struct UIPlacement {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 position;
  Vector2 size{100, 100};
};

/// Builds canvases and widgets from builder code, with the child names and wiring a
/// designer would give them: a button's label is its child "Text"; a slider has
/// "Background", "Fill Area/Fill" and "Handle Slide Area/Handle"; a toggle has
/// "Background", "Background/Checkmark" and "Label". Every element gets a RectTransform;
/// the forms that take a UIPlacement place it, the others leave it at the parent's centre
/// (place it with RectTransform::Place or Stretch afterwards).
class UIFactory {
 public:
  /// A root canvas (screen-space-camera by default, drawn by the main camera).
  static Canvas* CreateCanvas(const std::string& name, RenderMode mode = RenderMode::ScreenSpaceCamera,
                              int sortingOrder = 0, Transform* parent = nullptr,
                              const std::string& sortingLayer = "Default");
  /// An empty element with a RectTransform.
  static RectTransform* CreateElement(Transform* parent, const std::string& name);
  static RectTransform* CreateElement(Transform* parent, const std::string& name, const UIPlacement& at);
  /// An image; without a sprite it is a plain rectangle of the colour.
  static Image* CreateImage(Transform* parent, const std::string& name, Color color, const Sprite* sprite = nullptr);
  /// A placed image is a picture laid over something: it lets the pointer through (set
  /// raycastTarget on one that should catch presses).
  static Image* CreateImage(Transform* parent, const std::string& name, const UIPlacement& at, Color color,
                            const Sprite* sprite = nullptr);
  /// A rounded panel (a sliced rounded sprite) in the colour.
  static Image* CreatePanel(Transform* parent, const std::string& name, Color color, float radius = 16);
  /// A pill for an element `height` canvas units tall: a sliced rounded sprite whose ends
  /// are half circles (slider tracks and fills).
  static Image* CreatePill(Transform* parent, const std::string& name, Color color, float height);
  static Text* CreateText(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                          Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
  static Text* CreateText(Transform* parent, const std::string& name, const UIPlacement& at, const std::string& text,
                          float fontSize, Color color = Color::White(),
                          TextAnchor alignment = TextAnchor::MiddleCenter);
  /// A button with a bold one-line caption; 260 x 76 unless placed. A click runs onClick.
  static Button* CreateButton(Transform* parent, const std::string& name, const std::string& label,
                              const UIStyle& style = {});
  static Button* CreateButton(Transform* parent, const std::string& name, const UIPlacement& at,
                              const std::string& label, const UIStyle& style = {},
                              std::function<void()> onClick = nullptr);
  /// A horizontal slider; 420 x 44 unless placed.
  static Slider* CreateSlider(Transform* parent, const std::string& name, float minValue, float maxValue, float value,
                              const UIStyle& style = {});
  static Slider* CreateSlider(Transform* parent, const std::string& name, const UIPlacement& at, float minValue,
                              float maxValue, float value, const UIStyle& style = {});
  static Toggle* CreateToggle(Transform* parent, const std::string& name, const std::string& label, bool isOn,
                              ToggleGroup* group = nullptr, const UIStyle& style = {});

  /// Shared procedural sprites: a white rounded box (slice it by its radius), a white disc
  /// and a white tick.
  static const Sprite* RoundedSprite(float radius = 16);
  static const Sprite* CircleSprite();
  static const Sprite* CheckSprite();
};

}  // namespace eng
