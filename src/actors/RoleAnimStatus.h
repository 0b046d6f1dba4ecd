#pragma once

namespace game {

/// The "Status" pose of an animation controller, shared by the player, customers, waiters and
/// station staff.
enum class RoleAnimStatus : int {
  NormalIdle = 0,
  NormalRun = 1,
  ServeRun = 2,
  ServeIdle = 3,
  Move = 4,
  Computer = 5,
  DeckSitDown = 6,
  BarCounterSitDown = 7,
  MakingCoffee = 8,
  DeckStandUp = 9,
  BarCounterStandUp = 10,
  ManagerIdle = 11,
};

}  // namespace game
