#pragma once

#include "platform/input/InputTape.h"
#include "platform/time/Time.h"

namespace platform {

class World;

/// Steps a world frame by frame, recording the input each frame reads and feeding a recorded
/// tape back: the loop of `cortado` and of the replay tests. Main thread only.
class FrameRunner {
 public:
  explicit FrameRunner(World& world) : world_(world) {}

  /// Every event queued before a frame goes onto `tape` (nullptr: none).
  void Record(InputTape* tape) { record_ = tape; }
  /// Each frame first receives the events `tape` holds for it (nullptr: none).
  void Replay(InputTape* tape) { replay_ = tape; }

  void Step(float realSeconds = Time::FixedStep);

 private:
  World& world_;
  InputTape* record_ = nullptr;
  InputTape* replay_ = nullptr;
};

}  // namespace platform
