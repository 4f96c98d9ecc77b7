#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace eng {

class DrawList;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// The root of a UI tree. Screen canvases cover the 1920 x 1080 logical screen and draw
/// over the world (camera canvases first, then overlay ones, each by sorting layer and
/// order); a world-space canvas is placed by its transform, sized by its RectTransform in
/// canvas units (usually with a small transform scale, e.g. 0.01), and sorts with the
/// world's renderers as one unit. Canvases below another canvas are part of it.
class Canvas final : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceCamera;
  /// The camera that shows the canvas; none means the main camera. Overlay ignores it.
  Ref<Camera> worldCamera;
  /// Distance of a camera canvas in front of its camera (the z its elements get).
  float planeDistance = 10;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  /// The camera this canvas converts with: none for overlay canvases.
  Camera* camera() const;
  /// Lays out every element below this canvas and writes their transform positions.
  void Layout();
  /// Lays out every root canvas (the UI stage and the renderer call it each frame).
  static void LayoutAll();
  /// Active, enabled canvases that are not below another canvas, in creation order.
  static std::vector<Canvas*> RootCanvases();
  /// Root canvases in the order they are drawn: world-space ones by sorting layer, order,
  /// distance from the camera and creation; then camera canvases, then overlay canvases,
  /// each by sorting layer, order and creation. The topmost is last.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();

  /// The canvas's own size in canvas units (1920 x 1080 for screen canvases).
  Vector2 size() const;
  /// Canvas units (y up, origin bottom-left) to logical screen pixels (y down).
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;
  /// Logical screen pixels to canvas units; false when the point cannot be mapped.
  bool ScreenToCanvas(Vector2 screen, Vector2& canvasPoint) const;
  /// Canvas units to the world point an element's transform gets.
  Vector3 CanvasToWorld(Vector2 canvasPoint) const;
  /// World point to canvas units.
  Vector2 WorldToCanvas(Vector3 world) const;
  /// Logical screen pixels per canvas unit (1 for screen canvases).
  float ScreenScale() const;

  /// Graphics below this canvas in drawing order (parents before children, siblings in
  /// order), active and enabled ones only.
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  /// Adds this canvas's graphics to a draw list.
  void Emit(DrawList& list) const;
  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }

  /// The topmost enabled raycast-target graphic below this canvas whose rectangle holds a
  /// canvas point, in the reverse of drawing order, or nullptr.
  Graphic* TopmostTargetAt(Vector2 canvasPoint) const;

  void OnEnable() override;
  void OnDisable() override;
  /// A canvas watches its transform: moved under another canvas (or out of one), it stops
  /// (or starts) being a root.
  void OnTransformChanged() override;

 protected:
  void MarkDestroyed() override;

 private:
  friend struct CanvasLayout;
  // The canvas object's own RectTransform (GetComponent), remembered: the pointer's passes lay
  // out every root canvas each time the pointer moves.
  RectTransform* OwnRect() const;
  mutable Ref<Component> ownRect_;
  // RootCanvases without the copy, kept until the next UI change.
  static const std::vector<Canvas*>& CachedRootCanvases();
  // What the previous layout's placement of the canvas depended on (its camera's view, its
  // size and pivot, the local values of its transform and every ancestor), so that a layout
  // can tell which elements need recomputing.
  uint64_t layoutPass_ = 0;
  const Camera* layoutCamera_ = nullptr;
  std::vector<float> layoutKey_;
  std::vector<const Transform*> layoutChain_;
  // RectTransform::layoutChanges() when the last walk of its tree began, and the widgets that
  // walk tinted, in its order: while nothing changed, a layout only tints them again.
  uint64_t layoutChanges_ = 0;
  std::vector<Ref<Component>> tinted_;
  // The enabled graphics that walk met, in drawing order, with their rectangles: while
  // nothing changed since, the pointer's target is looked up here instead of in the tree.
  struct Target {
    Ref<Component> graphic;
    Ref<Component> rect;
    Rect canvasRect;
  };
  std::vector<Target> targets_;
  bool targetsWalked_ = false;
  // The box round those rectangles: a point outside it hits none of them.
  float targetsMinX_ = 0, targetsMinY_ = 0, targetsMaxX_ = 0, targetsMaxY_ = 0;
};

namespace RectTransformUtility {
/// Screen position of a world point as seen by cam; with no camera the point's own x and y
/// (an overlay canvas's elements sit at their screen pixels).
Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
/// A screen point in the local, pivot-centred units of a rectangle; false when not mappable.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);
}  // namespace RectTransformUtility

}  // namespace eng
