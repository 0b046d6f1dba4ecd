#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/System.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;
class Graphic;
class RectTransform;
class TermSource;
class Text;

/// One canvas and its live graphics in drawing order (later ones on top).
struct CanvasLayer {
  Canvas* canvas = nullptr;
  std::vector<Graphic*> graphics;
};

/// The UI service: lays out every canvas, keeps the drawing order, localises labels and routes
/// the frame's pointer events to the topmost raycast target. Add it to the world before the
/// scene loads (canvases register with it when enabled). What it finds walking a canvas's tree
/// it keeps until the structure of that tree changes (Node::SubtreeVersion); each layout only
/// places the rects it found, and only when the tree, its canvas's rect or any rect's inputs
/// (RectTransform::EditCount) changed since the last. Main thread.
class UiSystem final : public System {
 public:
  /// Projects a world point to window pixels; empty when behind the camera.
  using WorldToScreen = std::function<std::optional<glm::vec2>(const glm::vec3&)>;

  /// Labels with a term read it here; none: labels keep their text.
  void SetTermSource(const TermSource* terms) { terms_ = terms; }
  [[nodiscard]] const TermSource* Terms() const { return terms_; }
  /// Draws every label this many times its own size (a larger text setting); 1 by default.
  void SetTextScale(float scale) { textScale_ = scale; }
  [[nodiscard]] float TextScale() const { return textScale_; }
  /// Lets pointers hit world canvases (set by the camera service); none: only overlays are hit.
  void SetWorldToScreen(WorldToScreen project) { project_ = std::move(project); }

  /// Lays out all canvases for the current window and rebuilds the drawing order.
  void Layout(World& world);
  /// Canvases in drawing order as of the last layout: world canvases first, then overlays by
  /// ascending sort order (ties in the order they were enabled). Valid until the next destroy
  /// phase; the renderer reads it in the drawing phase.
  [[nodiscard]] std::span<const CanvasLayer> Layers() const {
    return {layers_.data(), layerCount_};
  }
  /// The topmost raycast target at `screen` pixels as of the last layout, or nullptr.
  [[nodiscard]] Graphic* Raycast(glm::vec2 screen) const;

  /// Distance in pixels a pointer must move before a drag begins.
  void SetDragThreshold(float pixels) { router_.dragThreshold = pixels; }

  void OnInput(World& world) override;
  void OnLateUpdate(World& world) override { Layout(world); }

 private:
  friend class Canvas;
  // A rect of a canvas's tree (null: a plain node, an empty rect at its origin) and the index
  // of the nearest one above it among the canvas's (-1: the canvas's own).
  struct TreeRect {
    RectTransform* rect = nullptr;
    std::int32_t parent = -1;
  };
  // A canvas and what walking its tree found, in tree order. The pointers stay valid while the
  // canvas node's subtree version is the one of the walk: anything leaving or destroyed in the
  // tree raises it (0: never walked, or a canvas around it came or went).
  struct Walked {
    Handle<Canvas> canvas;
    std::int64_t drawOrder = 0;  // of this layout: lower first
    std::uint64_t version = 0;
    RectTransform* root = nullptr;  // null, or inside another canvas: not laid out on its own
    std::vector<TreeRect> rects;
    std::vector<Graphic*> graphics;  // live ones, in drawing order
    std::vector<Text*> texts;
    std::uint64_t laidOut = 0;  // the structure version its rects were last laid out in
    std::uint64_t laidOutEdits = 0;
    Rect laidOutRoot;
  };

  static constexpr std::size_t SmallTree = 8;  // rects and graphics a walk makes room for

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // Walks again the canvases inside `node`'s tree (this one included): whether they are laid
  // out on their own depends on the canvases around them.
  void RewalkInside(const Node& node);
  static void Walk(Walked& walked, std::uint64_t version);
  static void WalkTree(Node& node, std::int32_t parent, Walked& walked);
  void LayoutTree(const Walked& walked, const Rect& rootRect);
  /// After a change of language, every label of every canvas looks its term up again.
  void RelabelOnLanguageChange();
  [[nodiscard]] bool Hits(const Graphic& graphic, const Canvas& canvas, glm::vec2 screen) const;

  std::vector<Walked> canvases_;     // in the order they were enabled
  std::vector<Walked> retired_;      // of disabled canvases, kept for their storage
  std::vector<Rect> rects_;          // scratch of LayoutTree
  std::vector<CanvasLayer> layers_;  // the first layerCount_ are in use; the rest keep storage
  std::size_t largestLayer_ = 0;     // graphics of the largest canvas so far: room in every layer
  std::size_t layerCount_ = 0;
  const TermSource* terms_ = nullptr;
  std::uint32_t relabeledRevision_ = 0;  // the language revision labels were last refreshed for
  float textScale_ = 1.0f;
  WorldToScreen project_;
  PointerRouter router_;
};

}  // namespace platform
