/*
 * Gives UI tests a world with a canvas already in place, a helper that puts boxes at known pixels,
 * and a component that logs the pointer events it receives. The constructor adds the UI service
 * and then the canvas, which Box takes as the parent when it is given none. A test places its
 * boxes, sends pointer input through the world and reads the outcome from the nodes or from a
 * Recorder.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/PointerEvents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace test {

/// A world with the UI service and one overlay canvas on a 1080 x 1920 window, where canvas
/// units are pixels.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    ui = t.world.AddSystem<platform::UiSystem>();
    canvas = Canvas("Hud");
  }

  platform::Canvas* Canvas(const char* name, int sortOrder = 0) {
    platform::Node* node = t.Node(name);
    auto* c = node->AddComponent<platform::Canvas>();
    c->sortOrder = sortOrder;
    return c;
  }

  /// An image of `size` whose centre is `center` canvas units from the bottom left of `parent`.
  platform::Node* Box(const char* name, glm::vec2 center, glm::vec2 size,
                      platform::Node* parent = nullptr) {
    platform::Node* node = t.Node(name, parent ? parent : &canvas->GetNode());
    auto* rect = node->AddComponent<platform::RectTransform>();
    // Both anchors sit on the parent's bottom left corner, so the size offset is the box's whole
    // size and the anchored position is counted from that corner.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetSizeOffset(size);
    rect->SetAnchoredPosition(center);
    node->AddComponent<platform::Image>();
    return node;
  }

  TestWorld t;
  platform::UiSystem* ui = nullptr;
  platform::Canvas* canvas = nullptr;
};

/// Writes down every pointer event it is sent: "down@x,y", "click", "drag d=dx,dy" ...
class Recorder final : public platform::Component,
                       public platform::PointerDownHandler,
                       public platform::PointerUpHandler,
                       public platform::PointerClickHandler,
                       public platform::BeginDragHandler,
                       public platform::DragHandler,
                       public platform::EndDragHandler {
 public:
  std::vector<std::string> log;
  std::vector<platform::PointerEvent> events;

  void OnPointerDown(const platform::PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const platform::PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(const platform::PointerEvent& e) override { Note("click", e); }
  void OnBeginDrag(const platform::PointerEvent& e) override { Note("begin", e); }
  void OnDrag(const platform::PointerEvent& e) override { Note("drag", e); }
  void OnEndDrag(const platform::PointerEvent& e) override { Note("end", e); }

 private:
  void Note(const char* what, const platform::PointerEvent& e) {
    // The casts drop the fraction, so a press at 12.9,40.2 is logged as "down@12,40". The event
    // with its full position goes into `events` at the same index.
    log.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
                  std::to_string(static_cast<int>(e.position.y)));
    events.push_back(e);
  }
};

}  // namespace test
