#include "progression/ProgressionComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "progression/EventController.h"
#include "progression/EventState.h"
#include "progression/Magnet.h"
#include "progression/RandomEvents.h"

namespace game {

void RegisterProgressionComponents(platform::ComponentRegistry& registry) {
  registry.AddEnum<RandomEventType>();
  registry.Add<RandomEvents>("RandomEvents")
      .Field("eventDetail", &RandomEvents::eventDetail)
      .Field("eventStates", &RandomEvents::eventStates);
  registry.Add<EventController>("EventController")
      .Field("randomEventType", &EventController::randomEventType);
  registry.Add<EventState>("EventState");
  registry.Add<Magnet>("Magnet").Field("adBtn", &Magnet::adBtn);
}

}  // namespace game
