#pragma once

#include <cstdint>

#include "platform/scene/EnumNames.h"

namespace game {

/// A waiter's job: waiting between jobs, asking a customer, walking to and taking goods from a
/// counter, carrying them to the customer or back to the counter, and resting.
CORTADO_ENUM(WaiterStates, std::int32_t, Wait, Inquiry, TakeCargo, TakeCargoIng, DeliverGoods,
             ReturnGoods, BackToPlace);

}  // namespace game
