#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/EnumNames.h"

namespace platform {

/// Where a canvas shows.
CORTADO_ENUM(CanvasMode, std::uint8_t,
             ScreenOverlay,  // over the whole window, above the 3D scene
             WorldSpace);    // a panel in the scene, placed (and turned) by its node

/// How an overlay canvas fits the reference resolution to the window.
/// Expand: the whole reference rect stays visible: scale = min(width ratio, height ratio). On a
/// phone taller than 9:16 this matches the width; on a wider window it matches the height.
/// MatchWidthOrHeight: a blend of width (0) and height (1) matching by `matchWidthOrHeight`, in
/// log space.
CORTADO_ENUM(CanvasScale, std::uint8_t, Expand, MatchWidthOrHeight);

/// The root of a UI tree. Its node needs a RectTransform; every RectTransform below it lays out
/// in its units. An overlay canvas's node is placed by the UI so that node world positions
/// below it are window pixels (origin bottom left); its rect is the window in canvas units.
/// A world canvas keeps its node's pose; its rect is its RectTransform's size in canvas units,
/// and the node's scale turns those into world units (0.01: 100 canvas units per world unit).
/// A canvas inside another canvas is laid out as part of the outer one.
class Canvas final : public Component {
 public:
  CanvasMode mode = CanvasMode::ScreenOverlay;
  int sortOrder = 0;  ///< overlays: higher draws above (and is hit before) lower
  CanvasScale scale = CanvasScale::Expand;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};  ///< canvas units the layout is authored for
  float matchWidthOrHeight = 0.0f;                  ///< 0 width .. 1 height (MatchWidthOrHeight)

  /// Window pixels per canvas unit for a window of `screen` pixels (1 for world canvases).
  [[nodiscard]] float ScaleFactor(glm::vec2 screen) const;
  /// Window pixels per canvas unit as last laid out.
  [[nodiscard]] float ScaleFactor() const { return scaleFactor_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  float scaleFactor_ = 1.0f;
};

}  // namespace platform
