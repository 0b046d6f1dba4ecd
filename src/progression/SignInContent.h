#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/scene/EnumNames.h"
#include "platform/storage/RecordFields.h"

namespace game {

/// The state of one day of the sign-in cycle; stored as its integer.
CORTADO_ENUM(SignInType, std::int32_t,
             Unsigned,  // not signed (yet)
             Signed,    // signed, on its day or made up
             Reissue);  // missed: may be made up by a rewarded ad

/// What a day of the cycle pays in.
CORTADO_ENUM(SignInRewardType, std::int32_t, Money);

/// One day's reward.
struct SignInReward {
  SignInRewardType type = SignInRewardType::Money;
  std::int32_t rewardNum = 0;  ///< coins
};

/// The sign-in cycle, stored under "SignInTime" as a JSON record with its fields in this order.
/// Dates are UTC, eight digits year-month-day ("20260314").
struct SignInContent {
  static constexpr int Days = 7;  ///< days in a cycle

  std::string signInTime;       ///< the last sign-in or make-up; at the first start, the first day
  std::string firstSignInTime;  ///< the cycle's first day
  std::vector<SignInType> sevenDaySignInStatus =
      std::vector<SignInType>(Days, SignInType::Unsigned);  ///< day 1 first
  std::int32_t skinRewardId = 0;                            ///< kept; not used

  static constexpr auto Fields() {
    return std::tuple{platform::Field("signInTime", &SignInContent::signInTime),
                      platform::Field("firstSignInTime", &SignInContent::firstSignInTime),
                      platform::Field("sevenDaySignInStatus", &SignInContent::sevenDaySignInStatus),
                      platform::Field("skinRewardId", &SignInContent::skinRewardId)};
  }
};

}  // namespace game
