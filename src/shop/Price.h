#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace game {

/// The value of a money item on the floor: what picking it up credits to the wallet.
class Price final : public platform::Component {
 public:
  std::int32_t price = 0;  ///< coins; set when a customer drops it
};

}  // namespace game
