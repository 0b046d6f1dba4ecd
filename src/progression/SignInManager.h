#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/device/UtcClock.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"
#include "progression/SignInContent.h"

namespace platform {
class PreferenceStore;
}

namespace game {

/// The seven-day sign-in calendar, on the HUD's sign-in entry. Each UTC day may be signed once
/// and pays its reward through the coin burst; missed days of the cycle are made up by a
/// rewarded ad; day 7 pays only once the six before it are signed; a start seven or more days
/// after the cycle's first day begins a new cycle. The page opens by itself at a start when
/// today is not signed, and from the entry's "Btn". Stored under "SignInTime". No day is ever
/// paid twice: a clock set back onto a signed day offers nothing, one set back before the cycle
/// began offers no day at all, and every signed day is kept. Without a clock service no day is
/// decided. Main thread.
class SignInManager : public Singleton<SignInManager> {
 public:
  static constexpr float CloseDelaySeconds = 0.5f;  ///< from a claim to the page closing

  SignInContent signInData;                   ///< the cycle; as authored when nothing is stored
  std::vector<SignInReward> sevenDayRewards;  ///< day 1 first
  platform::Handle<platform::Node> list;      ///< its seven children are the day rows, day 1 first
  std::string activeBg;                       ///< picture of today's and signed rows, days 1 to 6
  std::string day7ActiveBg;                   ///< the same for day 7
  bool isLastDay = false;                     ///< today is the cycle's last day
  bool isOpenSignIn = false;                  ///< the page opens by itself at the first frame

  /// Opens the sign-in page.
  void ShowSignIn();
  void CloseSignIn();
  /// Signs day `target` (0 = day 1) and pays it; refused for a signed day, and for the last day
  /// while an earlier one is not signed.
  void ReceiveReward(int target);

  /// Today's day of the cycle (0 = day 1), or -1 when no day is today (no clock, or a clock
  /// before the cycle's first day).
  [[nodiscard]] int Today() const { return today_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void DecideDay(const platform::UtcDateTime& now);
  [[nodiscard]] bool LoadStored(platform::PreferenceStore& store);
  void StartCycle();
  void SaveSignInData();
  void ShowRows();
  [[nodiscard]] bool EarlierDaysSigned() const;
  [[nodiscard]] platform::Node* Row(int index) const;
  void SetBackground(int index);
  void AddReport();

  platform::UtcDateTime todayDate_;
  bool dayDecided_ = false;
  int today_ = -1;
  platform::ReportHandle report_;
};

}  // namespace game
