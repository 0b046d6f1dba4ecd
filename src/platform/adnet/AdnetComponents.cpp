/*
 * Binds the overlay's public handles to the names scene files use for them; a name changed here no
 * longer matches scenes written with the old one.
 */
#include "platform/adnet/AdnetComponents.h"

#include "platform/adnet/AdOverlay.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterAdnetComponents(ComponentRegistry& registry) {
  registry.Add<AdOverlay>("AdOverlay")
      .Field("card", &AdOverlay::card)
      .Field("countdown", &AdOverlay::countdown)
      .Field("countdownText", &AdOverlay::countdownText)
      .Field("closeButton", &AdOverlay::closeButton)
      .Field("skipButton", &AdOverlay::skipButton)
      .Field("unitText", &AdOverlay::unitText)
      .Field("banner", &AdOverlay::banner);
}

}  // namespace platform
