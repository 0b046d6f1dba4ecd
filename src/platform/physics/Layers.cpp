/*
 * Builds a layer mask from names: each name's number becomes a one-layer mask, and these are
 * joined.
 */
#include "platform/physics/Layers.h"

#include "platform/scene/SceneFiles.h"
#include "platform/scene/World.h"

namespace platform {

LayerMask LayerMask::OfNames(World& world, std::initializer_list<std::string_view> names) {
  LayerMask mask = None();
  for (std::string_view name : names) mask = mask | Of(world.Files().LayerNumber(name));
  return mask;
}

}  // namespace platform
