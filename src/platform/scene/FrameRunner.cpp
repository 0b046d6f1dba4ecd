/*
 * Steps the world once, replaying input before recording it, so the new tape also holds the
 * replayed events.
 */
#include "platform/scene/FrameRunner.h"

#include "platform/scene/World.h"

namespace platform {

void FrameRunner::Step(float realSeconds) {
  const std::uint64_t frame = world_.GetTime().frameCount + 1;
  if (replay_) replay_->Feed(frame, world_.Input());
  if (record_) record_->Record(frame, world_.Input().Events());
  world_.Step(realSeconds);
}

}  // namespace platform
