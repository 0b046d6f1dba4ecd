#pragma once

#include <glm/glm.hpp>

namespace platform {

class Canvas;
class RectTransform;
class World;

/// The window's size in pixels.
[[nodiscard]] glm::vec2 ScreenSize(World& world);

/// A window pixel (origin bottom left) as canvas units from the centre of an overlay canvas,
/// as last laid out: the anchored position of a centre-anchored child of the canvas.
[[nodiscard]] glm::vec2 ScreenToCanvas(const Canvas& canvas, glm::vec2 screen,
                                       glm::vec2 screenSize);

/// The anchored position that puts `rect`'s pivot at a window pixel, whatever its anchors and
/// its parents (an overlay canvas, as last laid out).
[[nodiscard]] glm::vec2 ScreenToAnchoredPosition(const RectTransform& rect, glm::vec2 screen);

}  // namespace platform
