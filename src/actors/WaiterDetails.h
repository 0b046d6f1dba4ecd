#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/scene/EnumNames.h"
#include "platform/storage/RecordFields.h"

namespace game {

/// What a hired member of staff does: the cashier opens the takeaway queue, the manager stands
/// at the desk, a clerk waits on tables, the makers work at their counters.
CORTADO_ENUM(StaffType, std::int32_t, Cashier, Manager, Clerk, CoffeeMaker, CakeMaker);

/// One member of staff a desk can hire, stored as a JSON record in this field order.
struct WaiterDetails {
  std::string name;         ///< stored; not read by play
  std::string describe;     ///< stored; not read by play
  bool unlock = false;      ///< hired
  int recruitmentCost = 0;  ///< coins
  StaffType staffType = StaffType::Clerk;

  static constexpr auto Fields() {
    return std::tuple{platform::Field("name", &WaiterDetails::name),
                      platform::Field("describe", &WaiterDetails::describe),
                      platform::Field("unlock", &WaiterDetails::unlock),
                      platform::Field("recruitmentCost", &WaiterDetails::recruitmentCost),
                      platform::Field("staffType", &WaiterDetails::staffType)};
  }
};

}  // namespace game
