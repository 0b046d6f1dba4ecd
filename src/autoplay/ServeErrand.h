#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "autoplay/ChildComponents.h"
#include "autoplay/TrayGoods.h"
#include "core/CommodityType.h"
#include "platform/scene/Object.h"

namespace platform {
class Node;
class World;
}  // namespace platform

namespace game {
class CommodityCounter;
class CustomerController;
class CustomerCreateManager;
class PlayerManager;
}  // namespace game

namespace autoplay {

/// The bot's round of the shop's main loop: with goods a waiting customer wants it walks to
/// that customer, else over the money on the floor, else to an open counter whose goods are
/// wanted, where it stands until the tray holds enough for everyone waiting for them.
class ServeErrand {
 public:
  struct Settings {
    float reach = 1.4f;          ///< units from a customer at which it counts as served
    float waitSeconds = 6.0f;    ///< longest stand at a counter with something on the tray
    float giveUpSeconds = 8.0f;  ///< a target it could not reach is left alone this long
    int trayGoal = 6;            ///< most items it waits for at a counter
  };

  ServeErrand() : ServeErrand(Settings{}) {}
  explicit ServeErrand(Settings settings) : settings_(settings) {}

  /// Where to walk this frame, world (x, z); none when there is nothing to do.
  std::optional<glm::vec2> Target(platform::World& world, const game::PlayerManager& player);
  /// Standing in a counter's volume while the goods come onto the tray: hands off.
  [[nodiscard]] bool Arrived() const { return arrived_; }
  /// The current target could not be reached: leave it alone for a while.
  void GiveUp(double now);

 private:
  void FindPlaces(platform::World& world);
  [[nodiscard]] bool Avoided(const platform::Node& node, double now) const;
  std::optional<glm::vec2> ServeTarget(const game::PlayerManager& player, glm::vec2 at, double now);
  std::optional<glm::vec2> MoneyTarget(glm::vec2 at, double now);
  std::optional<glm::vec2> FetchTarget(const game::PlayerManager& player, glm::vec2 at, double now);

  Settings settings_;
  std::vector<platform::Handle<game::CustomerCreateManager>> spawners_;  // found once
  std::vector<ChildComponents<game::CustomerController>> customers_;     // by spawner
  std::vector<platform::Handle<game::CommodityCounter>> counters_;
  platform::Handle<platform::Node> money_;          // the money container
  std::vector<game::CustomerController*> waiting_;  // this frame's, kept for its capacity
  TrayGoods onTray_;                                // this frame's
  platform::Handle<platform::Node> aim_;            // what it walks to
  platform::Handle<game::CommodityCounter> fetching_;
  double standingSince_ = -1.0;  // game clock when it stepped into `fetching_`'s volume
  bool arrived_ = false;
  struct Avoid {
    platform::Handle<platform::Node> node;
    double until = 0.0;  // game clock
  };
  // What it gave up on lately: several, or it would swing between two coins out of reach.
  std::array<Avoid, 8> avoided_{};
  std::size_t nextAvoid_ = 0;
};

}  // namespace autoplay
