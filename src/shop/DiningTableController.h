#pragma once

#include <utility>
#include <vector>

#include "shop/BuildingController.h"
#include "shop/DiningTableType.h"

namespace game {

/// A table whose chairs ("Model/Chairs", each with "Point", "SitDownPos", "CoffeePos" and
/// "CoffeePos2") customers sit on once it is bought.
class DiningTableController final : public BuildingController {
 public:
  /// A chair and who sits on it (no node: free).
  using Seat = std::pair<platform::Handle<platform::Node>, platform::Handle<platform::Node>>;

  /// One entry per chair while the table is bought, in chair order; empty before.
  std::vector<Seat> location;
  DiningTableType diningTableType = DiningTableType::Deck;

  [[nodiscard]] const std::vector<Seat>& Location() const { return location; }
  [[nodiscard]] DiningTableType GetDiningTableType() const { return diningTableType; }
  /// Records `occupant` (none: nobody) on `chair`, adding the chair when it has no entry yet.
  void SetOccupant(platform::Node& chair, platform::Node* occupant);
  /// Bought: every chair free (chairs new to the map are added). Otherwise nothing.
  void InitData();

 protected:
  void OnCreate() override;
  void ShowStatus() override;
  void Show() override;
};

}  // namespace game
