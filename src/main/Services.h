#pragma once

#include <vector>

#include "Options.h"
#include "platform/scene/ContentError.h"

namespace platform {
class World;
}

namespace cortado {

/// The composition root: registers every service's components and the game's, adds the
/// systems in frame order and picks the backends for the mode. The one place to wire a
/// service in. Returns the problems of the shared content (layer table, scene list).
std::vector<platform::ContentError> BuildWorld(platform::World& world, const Options& options);

}  // namespace cortado
