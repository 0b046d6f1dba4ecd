#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldType.h"

namespace game {

/// The customer spawner on a shop's "AiCreateLeft". For now only its customer looks, from which
/// the shop seats its first customers; the spawning itself comes with the customers.
class CustomerCreateManager : public platform::Component {
 public:
  std::vector<platform::TemplateRef> customerTemplates;  ///< the looks to choose from
};

}  // namespace game
