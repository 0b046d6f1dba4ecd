#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Rect.h"

namespace platform {

class ComponentRegistry;

/// The rect of a UI node inside its parent's rect. Anchors are fractions of the parent rect
/// (min = max: a point; apart: stretch with the parent). The pivot is the point of this rect
/// (fractions of its size) that sits at the node's local position; `anchoredPosition` is the
/// pivot's offset from the anchor point; size = anchor span + `sizeOffset`. Units are the
/// canvas's. The UI lays rects out in the input phase and after the after-frame calls.
/// Moving the node itself (a tween, SetPosition) moves the rect: the anchored position follows.
/// Moving it under another parent keeps its local position. The UI lays out a canvas's tree
/// again only when something it depends on changed: the tree, the canvas's rect, or any rect's
/// anchors, pivot or size (set through the setters, which count the change).
class RectTransform final : public Component {
 public:
  [[nodiscard]] glm::vec2 AnchorMin() const { return anchorMin_; }
  [[nodiscard]] glm::vec2 AnchorMax() const { return anchorMax_; }
  [[nodiscard]] glm::vec2 Pivot() const { return pivot_; }
  [[nodiscard]] glm::vec2 SizeOffset() const { return sizeOffset_; }
  void SetAnchorMin(glm::vec2 anchor) { Edit(anchorMin_, anchor); }
  void SetAnchorMax(glm::vec2 anchor) { Edit(anchorMax_, anchor); }
  void SetPivot(glm::vec2 pivot) { Edit(pivot_, pivot); }
  void SetSizeOffset(glm::vec2 size) { Edit(sizeOffset_, size); }
  /// Rises with every change of any rect's anchors, pivot or size, in any world. Main thread.
  [[nodiscard]] static std::uint64_t EditCount() { return edits_; }

  /// The pivot's offset from the anchor point (reads the node's position once laid out).
  [[nodiscard]] glm::vec2 AnchoredPosition() const;
  /// Moves the node at once (no need to wait for the next layout).
  void SetAnchoredPosition(glm::vec2 position);

  /// This rect in its node's local space (the pivot at the origin), canvas units.
  [[nodiscard]] const platform::Rect& LocalRect() const { return rect_; }
  /// This rect's size in canvas units.
  [[nodiscard]] glm::vec2 Size() const { return rect_.size; }
  /// Corners in world space: bottom-left, top-left, top-right, bottom-right. On an overlay
  /// canvas x and y are window pixels.
  [[nodiscard]] std::array<glm::vec3, 4> WorldCorners() const;
  /// The window-pixel box around this rect (overlay canvases; rotation widens the box).
  [[nodiscard]] platform::Rect ScreenRect() const;
  /// This rect in canvas units from its canvas's bottom-left corner (the box around it).
  [[nodiscard]] platform::Rect CanvasRect() const;
  /// Whether `localPoint` (in this node's local space) is inside the rect.
  [[nodiscard]] bool ContainsLocal(glm::vec2 localPoint) const {
    return rect_.Contains(localPoint);
  }

  /// Lays this rect out in `parentRect` (the parent's local rect) and moves the node to match.
  void Layout(const platform::Rect& parentRect);
  /// Sets the rect directly (a canvas root): size and pivot, node left where it is.
  void LayoutRoot(glm::vec2 size);

 private:
  friend void RegisterUiComponents(ComponentRegistry&);
  [[nodiscard]] glm::vec2 AnchorPoint(const platform::Rect& parentRect) const;
  /// The anchor point as last laid out, first taken afresh from `parentRect` after a reparent.
  const glm::vec2& Anchor(const platform::Rect& parentRect) const;
  [[nodiscard]] platform::Rect ParentRect() const;

  void Edit(glm::vec2& field, glm::vec2 value) {
    if (field == value) return;
    field = value;
    ++edits_;
  }

  static inline std::uint64_t edits_ = 0;
  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeOffset_{100.0f};
  glm::vec2 anchoredPosition_{0.0f};
  mutable glm::vec2 anchorPoint_{0.0f};  // the anchor point in the parent's space
  mutable Handle<Node> anchorParent_;    // the parent anchorPoint_ belongs to
  platform::Rect rect_;
  bool laidOut_ = false;
};

}  // namespace platform
