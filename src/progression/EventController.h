#pragma once

#include "platform/scene/Component.h"
#include "progression/RandomEventType.h"

namespace game {

/// On a bonus object: waits 31 s of real time for the player, then vanishes in a puff of
/// smoke and lets its type spawn again; when the player walks into it first, it vanishes and
/// opens the offer page of its type. It leaves by shrinking in game time and goes back to the
/// pool. Main thread.
class EventController final : public platform::Component {
 public:
  RandomEventType randomEventType = RandomEventType::DoubleTime;  ///< what it offers

  static constexpr const char* CheckEventId = "CheckEvent";  ///< the wait's tween id
  static constexpr float CheckDelay = 1.0f;     ///< real seconds before the wait starts
  static constexpr float CheckSeconds = 30.0f;  ///< real seconds of the wait
  static constexpr float LeaveSeconds = 0.4f;   ///< the shrink, game time

  /// Arms a freshly spawned object with its type and starts the wait.
  void Init(RandomEventType type);
  /// Between Init and leaving: the object waits for the player.
  [[nodiscard]] bool Armed() const { return armed_; }

 protected:
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  void Leave();

  bool armed_ = false;  // once it is on its way out, another touch opens nothing
};

}  // namespace game
