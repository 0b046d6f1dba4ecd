#include "actors/CustomerController.h"

namespace game {

// Not built yet: seeded customers stand where the shop put them.
void CustomerController::InitShop(platform::Node*, platform::Node*, glm::vec3) {}
void CustomerController::ArrivalAtDiningTable() {}

}  // namespace game
