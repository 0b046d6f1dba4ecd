#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class World;
}

namespace game {

/// How a run went, for the exit report's "Progress" section: the game time of every purchase
/// ("Shop1/A1"), of every member of staff hired and upgrade bought at a desk ("Shop1/Waiter"),
/// and of every shop opened, and the coins earned and spent. It counts this run
/// only (from its world's start), not the save's history. Main thread only.
class Progress {
 public:
  /// Starts afresh, bound to the world's clock and exit report until that world ends.
  /// LocalData::Attach calls it.
  static void Attach(platform::World& world);

  static void Purchased(std::string_view shop, std::string_view id);
  /// A member of staff hired or an upgrade bought at the desk of `shop`.
  static void Hired(std::string_view shop, std::string_view name);
  static void Opened(std::string_view shop);
  /// A change of the wallet: positive earned, negative spent.
  static void CoinsChanged(std::int32_t change);

 private:
  friend class ProgressBinding;
  struct Event {
    std::string name;
    double at = 0.0;  // game seconds
  };
  static double Now();

  static inline platform::World* world_ = nullptr;
  static inline std::vector<Event> purchases_;
  static inline std::vector<Event> hires_;
  static inline std::vector<Event> openings_;
  static inline std::int64_t earned_ = 0;
  static inline std::int64_t spent_ = 0;
};

}  // namespace game
