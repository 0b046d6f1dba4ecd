#pragma once

#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "platform/scene/Node.h"
#include "platform/scene/Report.h"
#include "platform/tween/TweenHandle.h"
#include "progression/RandomEventType.h"

namespace game {

/// The bonus events. Once the first area has been bought, a bonus object pops up every 60 s of
/// real time at a spot that a bought area registered; walking into it opens the offer page,
/// whose rewarded ad buys the bonus. Double time runs the whole game at twice its speed for
/// 80 s of real time, with a badge counting down in the HUD. An object left alone vanishes
/// after 31 s. At most one object or effect of a type exists at a time. Every timer here runs
/// in real time, so neither double time nor an ad's pause changes them. Main thread, per frame.
class RandomEvents : public Singleton<RandomEvents> {
 public:
  /// The offer page (scene data): its picture dims; "Content" holds "Title", "Describe",
  /// "Icon", "AdBtn" and "CloseBtn".
  platform::Handle<platform::Node> eventDetail;
  platform::Handle<platform::Node> eventStates;  ///< the HUD node badges go under (scene data)
  /// Types that may be spawned now; a type is out while its object or its effect is live.
  std::vector<RandomEventType> eventTypes;
  RandomEventType curOpenEvent = RandomEventType::DoubleTime;  ///< the offer on the page
  float tempTime = 0.0f;                            ///< real seconds towards the next spawn
  static constexpr float CreateEventTimed = 60.0f;  ///< real seconds between spawns
  platform::SequenceHandle eventDetailAnim;         ///< the page's open sequence, made on first use
  bool isReceiveReward = false;  ///< the reward was taken since the page last opened
  std::vector<platform::Handle<platform::Node>> createEventPoints;  ///< spawn spots, once each

  static constexpr float PopSeconds = 0.4f;    ///< an object grows in this, real time
  static constexpr float PageSeconds = 0.4f;   ///< the page pops in this, real time
  static constexpr float PageDelay = 0.1f;     ///< after this wait
  static constexpr float PageDimAlpha = 0.5f;  ///< the page's picture when open
  static constexpr float SmokeRise = 0.5f;     ///< puffs this far above the ground, units
  static constexpr float DoubleTimeScale = 2.0f;

  /// What happened this run, for the exit report.
  struct Tally {
    std::int32_t spawned = 0;        ///< objects that popped up
    std::int32_t touched = 0;        ///< objects the player walked into
    std::int32_t ignored = 0;        ///< objects that vanished untouched
    std::int32_t declined = 0;       ///< offers closed without the reward
    std::int32_t taken = 0;          ///< rewards granted
    double doubleTimeSeconds = 0.0;  ///< real seconds of double time that has ended
  } tally;

  /// Registers a spawn spot unless it is already known.
  void AddEventPoint(platform::Node* target);
  /// Makes a type spawnable again unless it already is.
  void AddEventType(RandomEventType type);
  /// Opens the offer page for `type` (the bonus object calls it).
  void OpenEventDetail(RandomEventType type);
  /// Declines the offer (the page's close button).
  void CloseEventDetail();
  /// Grants the offered bonus (the rewarded ad's reward).
  void ReceiveReward();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void CreateEvent();
  platform::SequenceHandle BuildEventDetailAnim(platform::Node& page);
  void EndDoubleTime();
  [[nodiscard]] double DoubleTimeSoFar() const;  // of the effect running now

  platform::TweenHandle doubleTime_;  // the 80 s effect's timer while it runs
  double doubleTimeSince_ = 0.0;      // real clock when it began
  platform::ReportHandle report_;
};

}  // namespace game
