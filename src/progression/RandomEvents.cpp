#include "progression/RandomEvents.h"

namespace game {

// Not in any scene yet: nothing reaches this.
void RandomEvents::AddEventPoint(platform::Node*) {}

}  // namespace game
