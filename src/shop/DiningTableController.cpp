/*
 * Keeps a table's seats as pairs of chair and occupant. Creation, ShowStatus and Show all go
 * through InitData, which does nothing until the state is Show.
 */
#include "shop/DiningTableController.h"

#include <algorithm>

namespace game {

void DiningTableController::OnCreate() {
  BuildingController::OnCreate();
  InitData();
}

void DiningTableController::ShowStatus() { InitData(); }

void DiningTableController::Show() {
  BuildingController::Show();
  InitData();
}

void DiningTableController::SetOccupant(platform::Node& chair, platform::Node* occupant) {
  auto seat = std::find_if(location.begin(), location.end(),
                           [&chair](const Seat& s) { return s.first.Get() == &chair; });
  if (seat == location.end())
    location.emplace_back(&chair, occupant);
  else
    seat->second = occupant;
}

void DiningTableController::InitData() {
  if (States() != BuildingStates::Show || !model) return;
  platform::Node* chairs = model->Find("Chairs");
  if (!chairs) return;
  // A chair already listed is freed in place, so running this again adds no second entry.
  for (std::size_t i = 0; i < chairs->ChildCount(); ++i) SetOccupant(*chairs->Child(i), nullptr);
}

}  // namespace game
