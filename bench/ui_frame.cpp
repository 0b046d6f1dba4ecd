// The cost of the UI service in a frame: a HUD of 50 panels of images, labels and buttons (10
// open: 121 live graphics, 652 nodes) laid out twice per frame while a finger drags the
// joystick area, against the same world stepped without the UI service in the same run. Also
// counts heap allocations per frame in steady state (must be 0) with a counting operator new.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/Headline.h"
#include "support/Timing.h"

namespace {

using platform::Node;

constexpr int Panels = 50;
constexpr int RowsPerPanel = 4;  // each row: an image, a button with a label

/// Counts the drag it is sent, as the joystick does with its knob.
class DragArea final : public platform::Component, public platform::DragHandler {
 public:
  int drags = 0;
  void OnDrag(const platform::PointerEvent&) override { ++drags; }
};

platform::RectTransform* Rect(Node* node, glm::vec2 anchorMin, glm::vec2 anchorMax,
                              glm::vec2 size) {
  auto* rect = node->AddComponent<platform::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetSizeOffset(size);
  return rect;
}

std::unique_ptr<platform::World> MakeWorld(bool withUi) {
  auto world = std::make_unique<platform::World>();
  if (withUi) world->AddSystem<platform::UiSystem>();
  Node* hud = world->CreateNode("Hud");
  hud->AddComponent<platform::Canvas>();
  Node* area = world->CreateNode("Drag", hud);
  Rect(area, {0, 0}, {1, 1}, {0, 0});
  area->AddComponent<platform::Image>()->color.a = 0.0f;
  area->AddComponent<DragArea>();
  for (int p = 0; p < Panels; ++p) {
    Node* panel = world->CreateNode("Panel", hud);
    Rect(panel, {0.1f, 0.1f}, {0.9f, 0.9f}, {0, 0});
    for (int r = 0; r < RowsPerPanel; ++r) {
      Node* row = world->CreateNode("Row", panel);
      Rect(row, {0, 0.25f * static_cast<float>(r)}, {1, 0.25f * static_cast<float>(r + 1)},
           {-20, -10});
      row->AddComponent<platform::Image>();
      Node* button = world->CreateNode("Btn", row);
      Rect(button, {1, 0.5f}, {1, 0.5f}, {200, 80});
      button->AddComponent<platform::Image>();
      button->AddComponent<platform::Button>();
      Node* label = world->CreateNode("Text", button);
      Rect(label, {0, 0}, {1, 1}, {0, 0});
      label->AddComponent<platform::Text>()->text = "$1.2K";
    }
    panel->SetActive(p % 5 == 0);  // most panels closed, as in play
  }
  for (int i = 0; i < 10; ++i) world->Step(platform::Time::FixedStep);
  // A finger that stays down and drags.
  world->Input().Push({platform::InputEvent::Kind::PointerDown, 0, 540, 300});
  world->Step(platform::Time::FixedStep);
  return world;
}

struct Figures {
  double uiMicrosPerFrame = 0;
  double bareMicrosPerFrame = 0;
  double allocationsPerFrame = -1;
} gFigures;

// A frame of a finger dragging to and fro.
class Dragging {
 public:
  explicit Dragging(bool ui) : world_(MakeWorld(ui)) {}
  void Frame() {
    x_ = x_ > 900 ? 200 : x_ + 7;
    world_->Input().Push({platform::InputEvent::Kind::PointerMove, 0, x_, 300});
    world_->Step(platform::Time::FixedStep);
  }

 private:
  std::unique_ptr<platform::World> world_;
  float x_ = 540;
};

// The UI's frames and the bare world's in turns.
void UiFrame(benchmark::State& state) {
  Dragging ui(true), bare(false);
  bench::TimedPair timed;
  for (auto _ : state)
    timed = bench::TimeInTurns(
        40, 200, [&] { ui.Frame(); }, [&] { bare.Frame(); });
  gFigures.uiMicrosPerFrame = timed.ours.nsPerIteration / 1000.0;
  gFigures.bareMicrosPerFrame = timed.reference.nsPerIteration / 1000.0;
  gFigures.allocationsPerFrame = timed.ours.allocationsPerIteration;
  state.counters["allocs/frame"] = gFigures.allocationsPerFrame;
}
BENCHMARK(UiFrame)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  const Figures& f = gFigures;
  bench::Headline("ui_frame", f.uiMicrosPerFrame, f.bareMicrosPerFrame, "us");
  bench::ZeroHeadline("ui_frame_allocs", f.allocationsPerFrame);
  return 0;
}
