/*
 * Keeps a seven-day sign-in cycle: it works out which day of the cycle today is, marks missed days
 * as open to make-up, and pays each day once. OnCreate calls DecideDay, which loads or starts the
 * cycle and prepares the rows; OnStart then opens the page if today is still to be signed. A press
 * on today's row and a finished make-up ad both end in ReceiveReward, which marks the day, saves,
 * pays and closes the page. signInData is the stored state behind all of this, while today_ and
 * isLastDay are derived from it and the clock.
 */
#include "progression/SignInManager.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "core/Data.h"
#include "core/LocalData.h"
#include "platform/scene/World.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/SaveTransaction.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "presentation/AudioManager.h"
#include "presentation/MenuManager.h"
#include "progression/LocalizedTerm.h"
#include "progression/MissionManager.h"
#include "progression/PageRows.h"

namespace game {
namespace {

using platform::Handle;
using platform::Node;

constexpr std::int64_t DaySeconds = 24 * 60 * 60;
// Days count from 0 in the code, so day 7 is index 6.
constexpr int LastDay = SignInContent::Days - 1;

// Guards what later code takes for granted: DecideDay dereferences the parsed first date, and the
// rows index the status list up to 6. A stored integer that names no status is refused as well.
bool Readable(const SignInContent& cycle) {
  return platform::ParseDate(cycle.signInTime) && platform::ParseDate(cycle.firstSignInTime) &&
         cycle.sevenDaySignInStatus.size() == SignInContent::Days &&
         std::all_of(cycle.sevenDaySignInStatus.begin(), cycle.sevenDaySignInStatus.end(),
                     [](SignInType day) { return !platform::EnumName(day).empty(); });
}

}  // namespace

void SignInManager::OnCreate() {
  Singleton<SignInManager>::OnCreate();
  if (Instance() != this) return;
  SetPartClick(GetNode(), "Btn", [self = Handle<SignInManager>(this)] {
    if (self) self->ShowSignIn();
  });
  // Without a clock DecideDay is skipped, and ReceiveReward turns down every claim as long as
  // dayDecided_ is false.
  if (const auto* clock = GetWorld().Service<platform::UtcClock>()) DecideDay(clock->Now());
  for (int i = 0; i < SignInContent::Days; ++i)
    if (Node* row = Row(i); row && static_cast<std::size_t>(i) < sevenDayRewards.size())
      SetPartText(*row, "Reward/Text", std::to_string(sevenDayRewards[i].rewardNum));
  AddReport();
}

void SignInManager::OnStart() {
  // DecideDay only raises the flag during creation; the page opens here because ShowSignIn depends
  // on MenuManager's instance and silently opens nothing without it.
  if (Instance() == this && isOpenSignIn) ShowSignIn();
}

void SignInManager::OnDestroy() {
  // The report callback captures a plain pointer to this object and must not outlive it.
  GetWorld().GetReport().Remove(report_);
  Singleton<SignInManager>::OnDestroy();
}

void SignInManager::DecideDay(const platform::UtcDateTime& now) {
  // Set before anything else, because StartCycle stamps the new cycle with this date.
  todayDate_ = now.Date();
  dayDecided_ = true;
  auto* store = GetWorld().Service<platform::PreferenceStore>();
  if (!store || !LoadStored(*store)) StartCycle();
  // Whole days between two dates: first day 20260314 and today 20260316 give 2, the third day. On
  // 20260321 the result is 7, so a new cycle starts with today as day 0.
  int d =
      static_cast<int>((platform::ToUnixSeconds(todayDate_) -
                        platform::ToUnixSeconds(*platform::ParseDate(signInData.firstSignInTime))) /
                       DaySeconds);
  if (d >= SignInContent::Days) {
    StartCycle();
    d = 0;
  }
  // A clock before the cycle's first day: no day is today, and the cycle stays as it is, so
  // going back and forth neither pays a day again nor loses one.
  today_ = d >= 0 ? d : -1;
  if (today_ < 0) {
    GetNode().SetActive(false);
    ShowRows();
    return;
  }
  auto& days = signInData.sevenDaySignInStatus;
  // With d = 2, days 0 and 1 become Reissue if they were Unsigned; signed days keep their status.
  // Not saving this is harmless, as the next start derives the same marks from the dates.
  for (int i = 0; i < d; ++i)
    if (days[i] == SignInType::Unsigned)
      days[i] = SignInType::Reissue;  // stored at the next sign-in
  // Today's status alone says whether it is signed: a clock set back onto a signed day must
  // not offer it again.
  if (days[d] != SignInType::Signed) {
    isOpenSignIn = true;
    isLastDay = d == LastDay;
    // On day 7 the row's "Tip" shows while an earlier day is unsigned, which is also the condition
    // on which ReceiveReward refuses the day.
    if (Node* last = Row(LastDay); last && isLastDay) ShowPart(*last, "Tip", !EarlierDaysSigned());
    if (Node* row = Row(d)) {
      SetPartClick(*row, "SignIn", [self = Handle<SignInManager>(this), d] {
        if (!self) return;
        // The entry is hidden before the claim, because ReceiveReward may switch it back on when
        // today remains unsigned.
        self->GetNode().SetActive(false);
        if (Node* today = self->Row(d)) ShowPart(*today, "Light", false);
        self->ReceiveReward(d);
      });
    }
  } else {
    GetNode().SetActive(false);
  }
  SetBackground(d);
  if (Node* row = Row(d)) ShowPart(*row, "Light", true);
  ShowRows();
}

// False, after reporting a broken record, when the cycle must start afresh.
bool SignInManager::LoadStored(platform::PreferenceStore& store) {
  // No stored cycle is the normal first start, so nothing is reported.
  if (!store.HasKey(Data::signInTime)) return false;
  // Parsing works on a copy: a record that fails either check leaves signInData untouched for
  // StartCycle.
  SignInContent stored = signInData;
  std::string error;
  if (!platform::OverwriteFromJson(store.GetString(Data::signInTime), stored, &error)) {
    store.Problems().Report(Data::signInTime, error);
    return false;
  }
  if (!Readable(stored)) {
    store.Problems().Report(Data::signInTime, "is not a sign-in cycle");
    return false;
  }
  signInData = std::move(stored);
  return true;
}

void SignInManager::StartCycle() {
  // Saved at once even though nothing is signed yet, so that the next start counts its days from
  // the same first date.
  signInData.signInTime = signInData.firstSignInTime = platform::FormatDate(todayDate_);
  signInData.sevenDaySignInStatus.assign(SignInContent::Days, SignInType::Unsigned);
  SaveSignInData();
}

void SignInManager::SaveSignInData() {
  if (auto* store = GetWorld().Service<platform::PreferenceStore>())
    platform::SavePreference(*store, Data::signInTime, signInData);
}

void SignInManager::ShowRows() {
  for (int i = 0; i < SignInContent::Days; ++i) {
    Node* row = Row(i);
    if (!row) continue;
    const SignInType day = signInData.sevenDaySignInStatus[i];
    // Unsigned rows are passed over and keep the look they have.
    if (day == SignInType::Reissue) {
      ShowPart(*row, "Reissue", true);
      SetPartClick(*row, "Reissue/AdBtn", [self = Handle<SignInManager>(this), i] {
        // The action holds the row's index and a handle, so a reward arriving after this object is
        // gone does nothing.
        auto makeUp = [self, i] {
          if (self) self->ReceiveReward(i);
        };
        // Without the scheduler the reward comes as the fallback would grant it.
        if (auto* ads = AdsManager::Instance())
          ads->ShowRewardedAd(std::move(makeUp));
        else
          makeUp();
      });
    } else if (day == SignInType::Signed) {
      ShowPart(*row, "Done", true);
      SetBackground(i);
    }
  }
}

void SignInManager::ShowSignIn() {
  // "Day 1" ... in the language of the moment.
  const std::string dayName = LocalizedTerm(GetWorld(), "signIn/day");
  // The term's "{0}" takes the day number counted from 1: index 0 fills in "1", index 6 fills in
  // "7".
  for (int i = 0; i < SignInContent::Days; ++i)
    if (Node* row = Row(i))
      SetPartText(*row, "Day", MissionManager::NameDescription(dayName, std::to_string(i + 1)));
  if (auto* menu = MenuManager::Instance()) menu->OpenSignInPage();
}

void SignInManager::CloseSignIn() {
  if (auto* menu = MenuManager::Instance()) menu->CloseSignInPage();
}

void SignInManager::ReceiveReward(int target) {
  if (!dayDecided_ || target < 0 || target >= SignInContent::Days) return;
  SignInType& day = signInData.sevenDaySignInStatus[target];
  // Makes a repeated call harmless: a second reward for the same day ends here, before any sound,
  // save or payment.
  if (day == SignInType::Signed) return;
  if (target == LastDay && !EarlierDaysSigned()) return;
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::SignIn);
  if (Node* row = Row(target)) {
    ShowPart(*row, "Done", true);
    ShowPart(*row, "Reissue", false);
  }
  SetBackground(target);
  // The day and the wallet are stored together: a day is never paid twice nor lost.
  platform::SaveTransaction together(GetWorld().Service<platform::SaveTransactions>());
  // A make-up also writes today's date here, not the date of the day being made up.
  signInData.signInTime = platform::FormatDate(todayDate_);
  // "day" refers into the stored list, so this must come before the save and before
  // EarlierDaysSigned reads the list again. The transaction object lives to the end of the method,
  // which places the payment below inside it too.
  day = SignInType::Signed;
  SaveSignInData();
  if (Node* last = Row(LastDay); last && isLastDay) ShowPart(*last, "Tip", !EarlierDaysSigned());
  // A make-up closes the page like a sign-in; if today's press was refused before it (day 7
  // with days missing), the entry comes back so that today can still be reached.
  if (today_ >= 0 && signInData.sevenDaySignInStatus[today_] != SignInType::Signed)
    GetNode().SetActive(true);
  // A day without an authored reward still counts as signed and pays 0.
  const int reward = static_cast<std::size_t>(target) < sevenDayRewards.size()
                         ? sevenDayRewards[target].rewardNum
                         : 0;
  if (auto* menu = MenuManager::Instance())
    menu->CoinMoveAnim(glm::vec2(0.0f), reward);
  else
    LocalData::HandleCoin(reward);
  // The tween serves as a delay: its completion closes the page CloseDelaySeconds later.
  platform::Tween::Scale(GetNode(), 1.0f, CloseDelaySeconds)
      .OnComplete([self = Handle<SignInManager>(this)] {
        if (self) self->CloseSignIn();
      });
}

bool SignInManager::EarlierDaysSigned() const {
  const auto& days = signInData.sevenDaySignInStatus;
  // The range stops short of index 6, so the last day's own status has no say.
  return std::all_of(days.begin(), days.begin() + LastDay,
                     [](SignInType day) { return day == SignInType::Signed; });
}

Node* SignInManager::Row(int index) const {
  // The list may be unset or hold fewer than seven children; callers get null and skip the row.
  if (!list || index < 0 || static_cast<std::size_t>(index) >= list->ChildCount()) return nullptr;
  return list->Child(static_cast<std::size_t>(index));
}

void SignInManager::SetBackground(int index) {
  Node* row = Row(index);
  auto* image = row ? row->GetComponent<platform::Image>() : nullptr;
  if (image) image->sprite = index == LastDay ? day7ActiveBg : activeBg;
}

void SignInManager::AddReport() {
  report_ = GetWorld().GetReport().Add("SignIn", [this](platform::ReportWriter& w) {
    std::vector<std::string> days;
    for (const SignInType day : signInData.sevenDaySignInStatus)
      days.emplace_back(platform::EnumName(day));
    w.Texts("days", days);
    // Reported counting from 1, so a clock before the cycle's first day shows as 0.
    w.Number("today", today_ + 1);
    w.Text("firstDay", signInData.firstSignInTime);
    w.Text("lastSignIn", signInData.signInTime);
    w.Flag("signedToday",
           today_ >= 0 && signInData.sevenDaySignInStatus[today_] == SignInType::Signed);
  });
}

}  // namespace game
