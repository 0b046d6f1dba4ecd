/*
 * Turns held keys and drags of pointer 0 into steps of its node's local position on each update,
 * and puts the node's world position in the report. It also registers the component, with its two
 * tunable fields, by name.
 */
#include "platform/scene/KeyMover.h"

#include "platform/input/Keyboard.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace platform {

void KeyMover::OnCreate() {
  // The callback holds this object and reads the position when the report is written, so OnDestroy
  // has to take it out again.
  report_ = GetWorld().GetReport().Add(GetNode().Name(), [this](ReportWriter& w) {
    const glm::vec3 p = GetNode().Position();
    w.Numbers("position", {p.x, p.y, p.z});
  });
}

void KeyMover::OnDestroy() { GetWorld().GetReport().Remove(report_); }

void KeyMover::OnUpdate() {
  World& world = GetWorld();
  const Keyboard keys(world.Input());
  glm::vec3 move{0.0f};
  if (keys.Held(Key::D) || keys.Held(Key::Right)) move.x += 1;
  if (keys.Held(Key::A) || keys.Held(Key::Left)) move.x -= 1;
  if (keys.Held(Key::W) || keys.Held(Key::Up)) move.z += 1;
  if (keys.Held(Key::S) || keys.Held(Key::Down)) move.z -= 1;
  glm::vec3 position = GetNode().LocalPosition() + move * speed * world.GetTime().deltaTime;
  for (const InputEvent& e : world.Input().Events()) {
    const bool pointer = e.kind == InputEvent::Kind::PointerDown ||
                         e.kind == InputEvent::Kind::PointerMove ||
                         e.kind == InputEvent::Kind::PointerUp;
    if (!pointer || e.pointer != 0) continue;
    // Tested before the flag changes: the press itself moves nothing, and the release still adds
    // its last step. At scale 0.01, 50 pixels add 0.5 units.
    if (dragging_) position += glm::vec3(e.x - lastX_, 0.0f, e.y - lastY_) * dragScale;
    if (e.kind == InputEvent::Kind::PointerDown) dragging_ = true;
    if (e.kind == InputEvent::Kind::PointerUp) dragging_ = false;
    lastX_ = e.x;
    lastY_ = e.y;
  }
  if (position != GetNode().LocalPosition()) GetNode().SetLocalPosition(position);
}

void RegisterCoreComponents(ComponentRegistry& registry) {
  registry.Add<KeyMover>("KeyMover")
      .Field("speed", &KeyMover::speed)
      .Field("dragScale", &KeyMover::dragScale);
}

}  // namespace platform
