#include "platform/ui/PointerRouter.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

template <class H>
bool HasHandler(const Node& node) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (c->IsLive() && dynamic_cast<H*>(c)) return true;
  }
  return false;
}

// The node itself or its nearest ancestor with a live handler of kind H.
template <class H>
Node* FindHandler(Node* from) {
  for (Node* n = from; n; n = n->Parent())
    if (HasHandler<H>(*n)) return n;
  return nullptr;
}

// Calls every live handler of kind H on `node`; a handler may add components meanwhile.
template <class H, class Call>
void Send(Node* node, Call call) {
  if (!node) return;
  for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
    Component* c = node->ComponentAt(i);
    if (!c->IsLive()) continue;
    if (auto* handler = dynamic_cast<H*>(c)) call(*handler);
  }
}

Node* HitNode(const UiSystem& ui, glm::vec2 at) {
  Graphic* hit = ui.Raycast(at);
  return hit ? &hit->GetNode() : nullptr;
}

}  // namespace

void PointerRouter::Route(const InputEvent& e, const UiSystem& ui) {
  const glm::vec2 at(e.x, e.y);
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: {
      Pointer& p = Find(e.pointer);
      if (p.down) Up(p, at, ui);  // a lost release: finish the old press first
      Down(Find(e.pointer), at, ui);
      break;
    }
    case InputEvent::Kind::PointerMove:
      Move(Find(e.pointer), at);
      break;
    case InputEvent::Kind::PointerUp:
      Up(Find(e.pointer), at, ui);
      break;
    default:
      break;
  }
  std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
}

PointerRouter::Pointer& PointerRouter::Find(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  Pointer& p = pointers_.emplace_back();
  p.id = id;
  return p;
}

void PointerRouter::Down(Pointer& p, glm::vec2 at, const UiSystem& ui) {
  p.down = true;
  p.data = PointerEvent{};
  p.data.pointerId = p.id;
  p.data.position = at;
  p.data.pressPosition = at;
  Node* hit = HitNode(ui, at);
  p.data.hit = hit;
  // Something that only clicks still takes the press, so that its click can follow.
  Node* pressed = FindHandler<PointerDownHandler>(hit);
  if (!pressed) pressed = FindHandler<PointerClickHandler>(hit);
  p.data.pressed = pressed;
  p.dragTarget = FindHandler<DragHandler>(hit);
  Send<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void PointerRouter::Move(Pointer& p, glm::vec2 at) {
  if (!p.down) return;  // a mouse moving with no button held
  p.data.delta = at - p.data.position;
  p.data.position = at;
  Node* drag = p.dragTarget.Get();
  if (!drag) return;
  if (!p.data.dragging) {
    if (glm::length(at - p.data.pressPosition) < dragThreshold) return;
    p.data.dragging = true;
    Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(p.data); });
    // A press on something else (a button inside a draggable area) is let go: no click.
    if (Node* pressed = p.data.pressed.Get(); pressed && pressed != drag) {
      Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
      p.data.pressed = {};
    }
  }
  Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(p.data); });
}

void PointerRouter::Up(Pointer& p, glm::vec2 at, const UiSystem& ui) {
  if (!p.down) return;
  p.down = false;
  p.data.delta = at - p.data.position;
  p.data.position = at;
  Node* hit = HitNode(ui, at);
  p.data.hit = hit;
  if (Node* pressed = p.data.pressed.Get()) {
    Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
    if (FindHandler<PointerClickHandler>(hit) == pressed)
      Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(p.data); });
  }
  if (Node* drag = p.dragTarget.Get(); drag && p.data.dragging)
    Send<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(p.data); });
}

}  // namespace platform
