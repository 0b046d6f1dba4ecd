#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Node.h"
#include "platform/storage/SaveStores.h"

namespace platform {
class World;
}

namespace test {

/// A save (in memory) of a game whose first area, A1, was bought in an earlier run: bonus
/// objects are due from the start. `magnets` is the stored magnet count (none stored: 3).
platform::SaveStores StartedSave(int magnets = -1);

/// The bonus object waiting for the player, or nullptr.
platform::Node* WaitingBonus();

/// A coin worth `price` lying on the floor at (x, z), as a paying customer leaves it.
platform::Node* DropCoin(glm::vec2 at, int price);

/// A number of the exit report's `section`; -1 when it is missing.
double Reported(platform::World& world, const char* section, const char* key);

}  // namespace test
