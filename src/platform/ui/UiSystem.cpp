#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <limits>

#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TermSource.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

bool IsOverlay(const Canvas& c) { return c.mode == CanvasMode::ScreenOverlay; }

// World canvases first, then overlays by ascending sort order.
std::int64_t DrawOrder(const Canvas& c) {
  return IsOverlay(c) ? std::int64_t{c.sortOrder} - std::numeric_limits<int>::min() + 1 : 0;
}

bool InsideCanvas(const Canvas& canvas) {
  const Node* parent = canvas.GetNode().Parent();
  return parent && parent->FindInAncestors<Canvas>() != nullptr;
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Inside a convex quad given in either winding: on the same side of all four edges.
bool InQuad(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
  bool anyNegative = false, anyPositive = false;
  for (std::size_t i = 0; i < 4; ++i) {
    const float side = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
    anyNegative |= side < 0.0f;
    anyPositive |= side > 0.0f;
  }
  return !(anyNegative && anyPositive);
}

}  // namespace

void UiSystem::AddCanvas(Canvas* canvas) {
  if (!canvas->GetNode().GetComponent<RectTransform>())
    canvas->GetNode().AddComponent<RectTransform>();
  RewalkInside(canvas->GetNode());
  // A canvas shown again takes the storage of one hidden before: a crowd's bubbles coming
  // and going allocate nothing once as many have been shown at once.
  if (retired_.empty()) {
    canvases_.push_back({canvas});
    return;
  }
  Walked& walked = canvases_.emplace_back(std::move(retired_.back()));
  retired_.pop_back();
  walked.canvas = canvas;
  walked.version = 0;
  walked.root = nullptr;
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  const auto it = std::find_if(canvases_.begin(), canvases_.end(),
                               [canvas](const Walked& w) { return w.canvas.Get() == canvas; });
  if (it == canvases_.end()) return;
  RewalkInside(canvas->GetNode());
  if (it->rects.capacity() > 0) retired_.push_back(std::move(*it));  // one never walked has none
  canvases_.erase(it);
}

void UiSystem::RewalkInside(const Node& node) {
  for (Walked& walked : canvases_)
    if (walked.canvas && walked.canvas->GetNode().IsChildOf(&node)) walked.version = 0;
}

void UiSystem::Walk(Walked& walked, std::uint64_t version) {
  Canvas& canvas = *walked.canvas;
  walked.version = version;
  walked.laidOut = 0;  // what it found is laid out afresh
  walked.rects.clear();
  walked.graphics.clear();
  walked.texts.clear();
  // Room for a small canvas's tree from its first walk: a reused entry then fits whichever
  // small canvas takes it next.
  walked.rects.reserve(SmallTree);
  walked.graphics.reserve(SmallTree);
  // No rect: someone removed it; inside another canvas: laid out with that one.
  walked.root = InsideCanvas(canvas) ? nullptr : canvas.GetNode().GetComponent<RectTransform>();
  if (walked.root) WalkTree(canvas.GetNode(), -1, walked);
}

void UiSystem::WalkTree(Node& node, std::int32_t parent, Walked& walked) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(i));
    if (!graphic || !graphic->IsLive()) continue;
    if (auto* text = dynamic_cast<Text*>(graphic)) walked.texts.push_back(text);
    walked.graphics.push_back(graphic);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = *node.Child(i);
    if (!child.ActiveInHierarchy()) continue;
    const auto index = static_cast<std::int32_t>(walked.rects.size());
    walked.rects.push_back({child.GetComponent<RectTransform>(), parent});
    WalkTree(child, index, walked);
  }
}

void UiSystem::Layout(World& world) {
  std::erase_if(canvases_, [](const Walked& w) { return !w.canvas; });
  for (Walked& walked : canvases_) walked.drawOrder = DrawOrder(*walked.canvas);
  // An insertion sort: stable (equal orders keep the order they were enabled in), allocates
  // nothing, and passes straight over the list when it is sorted, as in nearly every frame.
  const auto before = [](const Walked& a, const Walked& b) { return a.drawOrder < b.drawOrder; };
  for (auto it = canvases_.begin(); it != canvases_.end(); ++it)
    if (it != canvases_.begin() && before(*it, *(it - 1)))
      std::rotate(std::upper_bound(canvases_.begin(), it, *it, before), it, it + 1);

  RelabelOnLanguageChange();

  const glm::vec2 screen(static_cast<float>(world.GetScreen().width),
                         static_cast<float>(world.GetScreen().height));
  std::size_t used = 0;
  for (Walked& walked : canvases_) {
    const std::uint64_t version = walked.canvas->GetNode().SubtreeVersion();
    if (walked.version != version) Walk(walked, version);
    if (!walked.root) continue;
    Canvas& canvas = *walked.canvas;
    Node& node = canvas.GetNode();
    RectTransform& rect = *walked.root;

    if (IsOverlay(canvas)) {
      const float s = canvas.ScaleFactor(screen);
      canvas.scaleFactor_ = s;
      rect.LayoutRoot(screen / s);
      // Place the canvas so that world positions below it are window pixels.
      const glm::vec3 position(rect.Pivot() * screen, 0.0f);
      glm::vec3 scale(s, s, 1.0f);
      if (const Node* parent = node.Parent()) scale /= parent->WorldScale();
      if (node.Position() != position) node.SetPosition(position);
      if (node.Rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        node.SetRotation({1.0f, 0.0f, 0.0f, 0.0f});
      if (node.LocalScale() != scale) node.SetLocalScale(scale);
    } else {
      canvas.scaleFactor_ = 1.0f;
      rect.LayoutRoot(rect.SizeOffset());
    }

    if (walked.graphics.size() > largestLayer_) {
      // Canvases trade places in the drawing order as panels open: every layer fits the
      // largest, so that a swap needs no heap.
      largestLayer_ = walked.graphics.size();
      for (CanvasLayer& l : layers_) l.graphics.reserve(largestLayer_);
    }
    if (layers_.size() <= used) layers_.emplace_back().graphics.reserve(largestLayer_);
    CanvasLayer& layer = layers_[used++];
    layer.canvas = &canvas;
    layer.graphics.assign(walked.graphics.begin(), walked.graphics.end());
    if (terms_)
      for (Text* text : walked.texts) text->RefreshTerm(*terms_);
    // Moving a node needs no layout (its rect follows it): only the inputs of a layout count.
    const std::uint64_t edits = RectTransform::EditCount();
    if (walked.laidOut != version || walked.laidOutEdits != edits ||
        walked.laidOutRoot != rect.LocalRect()) {
      LayoutTree(walked, rect.LocalRect());
      walked.laidOut = version;
      walked.laidOutEdits = edits;
      walked.laidOutRoot = rect.LocalRect();
    }
  }
  for (std::size_t i = used; i < layers_.size(); ++i) layers_[i].graphics.clear();
  layerCount_ = used;
}

void UiSystem::RelabelOnLanguageChange() {
  if (!terms_ || terms_->LanguageRevision() == relabeledRevision_) return;
  relabeledRevision_ = terms_->LanguageRevision();
  // Hidden labels too (a closed panel), so no label anywhere keeps the old language.
  std::vector<Text*> labels;
  for (const Walked& walked : canvases_) {
    labels.clear();
    walked.canvas->GetNode().CollectInSubtree(labels, /*includeInactive=*/true);
    for (Text* label : labels) label->RefreshTerm(*terms_);
  }
}

void UiSystem::LayoutTree(const Walked& walked, const Rect& rootRect) {
  // In tree order, so that each rect is laid out in its parent's rect of this frame.
  rects_.resize(walked.rects.size());
  for (std::size_t i = 0; i < walked.rects.size(); ++i) {
    const TreeRect& at = walked.rects[i];
    const Rect& parentRect = at.parent < 0 ? rootRect : rects_[static_cast<std::size_t>(at.parent)];
    if (at.rect) {
      at.rect->Layout(parentRect);
      rects_[i] = at.rect->LocalRect();
    } else {
      rects_[i] = Rect{};  // a plain node passes on an empty rect at its own origin
    }
  }
}

Graphic* UiSystem::Raycast(glm::vec2 screen) const {
  for (std::size_t l = layerCount_; l-- > 0;) {
    const CanvasLayer& layer = layers_[l];
    for (auto g = layer.graphics.rbegin(); g != layer.graphics.rend(); ++g)
      if ((*g)->raycastTarget && (*g)->IsLive() && Hits(**g, *layer.canvas, screen)) return *g;
  }
  return nullptr;
}

bool UiSystem::Hits(const Graphic& graphic, const Canvas& canvas, glm::vec2 screen) const {
  const RectTransform* rect = graphic.Rect();
  if (!rect) return false;
  if (IsOverlay(canvas)) {
    // A node scaled to 0 (a panel before it pops in) has no inverse and is never hit.
    const glm::vec3 local = graphic.GetNode().ToLocalPoint({screen, 0.0f});
    return rect->ContainsLocal(glm::vec2(local));
  }
  if (!project_) return false;
  std::array<glm::vec2, 4> quad;
  const std::array<glm::vec3, 4> corners = rect->WorldCorners();
  for (std::size_t i = 0; i < 4; ++i) {
    const std::optional<glm::vec2> p = project_(corners[i]);
    if (!p) return false;
    quad[i] = *p;
  }
  return InQuad(quad, screen);
}

void UiSystem::OnInput(World& world) {
  Layout(world);
  for (const InputEvent& e : world.Input().Events()) router_.Route(e, *this);
}

}  // namespace platform
