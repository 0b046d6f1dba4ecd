#pragma once

#include <memory>
#include <vector>

#include "Options.h"
#include "platform/adnet/AdNetwork.h"
#include "platform/adnet/AdNetworkSettings.h"
#include "platform/device/Device.h"
#include "platform/device/UtcClock.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ContentError.h"
#include "platform/storage/SaveStores.h"
#include "platform/text/Localization.h"
#include "platform/ui/LocalizedTerms.h"
#include "presentation/LanguageNames.h"

namespace platform {
class World;
}

namespace cortado {

/// The services behind the engine's interfaces, picked for this build and mode. Declared
/// before the world so that they outlive it.
struct Backends {
  platform::SaveStores save;
  std::unique_ptr<platform::Resources> resources;
  std::unique_ptr<platform::Device> device;
  std::unique_ptr<platform::UtcClock> clock;  ///< the system's, or one started at `--now`
  platform::Localization localization;
  std::unique_ptr<platform::LocalizedTerms> terms;
  game::RunLanguage language;  ///< `--lang`, provided only when given
  platform::AdNetworkSettings adSettings;
  std::unique_ptr<platform::AdNetwork> ads;  ///< after the device, which it asks
};

/// The composition root: registers every service's components and the game's, adds the
/// systems in frame order and picks the backends for the mode. The one place to wire a
/// service in. Returns the problems of the shared content (layer table, scene list).
std::vector<platform::ContentError> BuildWorld(platform::World& world, const Options& options,
                                               Backends& backends);

}  // namespace cortado
