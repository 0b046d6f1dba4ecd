#include "progression/MissionManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "ads/AdsManager.h"
#include "core/Data.h"
#include "core/LocalData.h"
#include "core/Utils.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/SaveTransaction.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TermSource.h"
#include "platform/ui/UiSystem.h"
#include "presentation/AudioManager.h"
#include "presentation/MenuManager.h"
#include "progression/LocalizedTerm.h"
#include "progression/PageRows.h"

namespace game {
namespace {

using platform::Handle;
using platform::Node;

constexpr std::int64_t DaySeconds = 24 * 60 * 60;
constexpr float RowSpacing = 18.0f;  // canvas units between rows

void PlayAudio(AudioType type) {
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(type);
}

// Puts `value` where the text says "{0}", in place.
void FillIn(std::string& text, std::string_view value) {
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
}

std::string Progress(int current, int target) {
  return std::to_string(current) + "/" + std::to_string(target);
}

// Hours without a leading zero, then minutes and seconds: "7:05:09".
std::string Clock(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(seconds, 0);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

// Whether a stored day can be shown: missions of known types with a target, no more of them
// than the templates a day is drawn from.
bool Plausible(const MissionContent& day, std::size_t templates) {
  if (day.todayMissions.empty() || day.todayMissions.size() > templates) return false;
  return std::all_of(day.todayMissions.begin(), day.todayMissions.end(), [](const MissionInfo& m) {
    return !platform::EnumName(m.type).empty() && m.doneNum >= 1;
  });
}

}  // namespace

void MissionManager::OnCreate() {
  Singleton<MissionManager>::OnCreate();
  if (Instance() != this) return;
  SetPartClick(GetNode(), "Btn", [self = Handle<MissionManager>(this)] {
    if (self) self->OpenDetail();
  });
  AddReport();
}

void MissionManager::OnDestroy() {
  GetWorld().GetReport().Remove(report_);
  Singleton<MissionManager>::OnDestroy();
}

void MissionManager::OnStart() {
  if (Instance() != this) return;
  if (const auto* clock = GetWorld().Service<platform::UtcClock>()) {
    StartRoutine(MissionTime());
    DecideDay(clock->Now());
  }
  if (Node* tip = Tip()) {
    platform::Tween::Rotate(*tip, {0.0f, 0.0f, TipSwingDegrees}, TipSwingSeconds,
                            platform::TweenSpace::Local)
        .SetLoops(-1, platform::LoopType::Yoyo);
  }
}

// Hiding the node stops the countdown; showing it again (the HUD's developer keys) restarts
// it, so the day still turns over at midnight.
void MissionManager::OnEnable() {
  if (dayDecided_ && Instance() == this) StartRoutine(MissionTime());
}

void MissionManager::DecideDay(const platform::UtcDateTime& now) {
  auto* store = GetWorld().Service<platform::PreferenceStore>();
  std::optional<platform::UtcDateTime> drawn;
  if (store && store->HasKey(Data::signIn)) {
    drawn = platform::ParseDateTime(store->GetString(Data::signIn));
    if (!drawn) store->Problems().Report(Data::signIn, "is not a date and time");
  }
  dayDecided_ = true;
  // A clock set back to an earlier day keeps the list: going back and forth draws nothing new.
  const bool sameDay = drawn && (Utils::IsOneDay(*drawn, now) || now.Date() < drawn->Date());
  if (sameDay) {
    drawnAt_ = *drawn;
    if (!LoadStoredDay()) ResetMissionData();
  } else {
    ResetMissionData();
  }
  CreateItems();
  ShowMissionList();
  if (drawn) AllClaimedCheck();
}

// The day as stored; false (after reporting a broken one) when it must be drawn again.
bool MissionManager::LoadStoredDay() {
  auto* store = GetWorld().Service<platform::PreferenceStore>();
  if (!store->HasKey(Data::missionData)) return false;
  MissionContent stored;
  std::string error;
  if (!platform::OverwriteFromJson(store->GetString(Data::missionData), stored, &error)) {
    store->Problems().Report(Data::missionData, error);
    return false;
  }
  if (!Plausible(stored, missionInfos.size())) {
    store->Problems().Report(Data::missionData, "is not a day of missions");
    return false;
  }
  missionData = std::move(stored);
  return true;
}

void MissionManager::ResetMissionData() {
  drawnAt_ = GetWorld().Service<platform::UtcClock>()->Now();
  missionData.todayMissions.clear();
  const int pool = static_cast<int>(missionInfos.size()) - 1;
  if (pool >= 0) {
    for (const int index :
         Utils::GetRandomSequence(0, pool, std::min(DrawnMissions, pool), GetWorld().GetRandom()))
      missionData.todayMissions.push_back(missionInfos[static_cast<std::size_t>(index)]);
    missionData.todayMissions.push_back(missionInfos.back());
  }
  auto* store = GetWorld().Service<platform::PreferenceStore>();
  if (!store) return;
  // Both or neither: a list without its day would be taken for the wrong day's.
  platform::SaveTransaction together(GetWorld().Service<platform::SaveTransactions>());
  store->SetString(Data::signIn, platform::FormatDateTime(drawnAt_));
  platform::SavePreference(*store, Data::missionData, missionData);
}

void MissionManager::SaveMissionData() {
  // Before the day is decided there is no list to store, only the stored one to keep.
  if (!dayDecided_) return;
  if (auto* store = GetWorld().Service<platform::PreferenceStore>())
    platform::SavePreference(*store, Data::missionData, missionData);
}

// Rows are made once and reused when the list is drawn again.
void MissionManager::CreateItems() {
  const platform::Template* model = itemPrefab.Get();
  if (!content || !model) return;
  while (content->ChildCount() < missionData.todayMissions.size()) {
    const auto index = static_cast<float>(content->ChildCount());
    Node* row = platform::MakeCopy(*model, content.Get());
    if (auto* rect = row->GetComponent<platform::RectTransform>())
      rect->SetAnchoredPosition({0.0f, -index * (rect->SizeOffset().y + RowSpacing)});
  }
}

void MissionManager::ShowMissionList() {
  if (!content) return;
  for (std::size_t i = 0; i < content->ChildCount(); ++i) {
    const bool used = i < missionData.todayMissions.size();
    content->Child(i)->SetActive(used);
    if (used) ShowRow(static_cast<int>(i));
  }
}

void MissionManager::ShowRow(int index) {
  Node& row = *content->Child(static_cast<std::size_t>(index));
  MissionInfo& m = missionData.todayMissions[static_cast<std::size_t>(index)];
  m.uiIndex = index;
  SetPartText(row, "Title", NameDescription(GetMissionTitle(m.type), std::to_string(m.doneNum)));
  SetPartText(row, "Reward/Text", std::to_string(m.reward.rewardNum));
  ShowPart(row, "Done", m.isDone);
  SetPartText(row, "Progress", Progress(m.IsComplete() ? m.doneNum : m.curNum, m.doneNum));
  if (m.isDone) return;
  const Handle<MissionManager> self(this);
  ShowPart(row, "Receive", m.IsComplete());
  SetPartClick(row, "Receive", [self, index] {
    PlayAudio(AudioType::Check);
    if (self) self->ReceiveReward(index);
  });
  if (m.type == MissionType::Last) {
    ShowPart(row, "Undone", !m.IsComplete());
  } else {
    ShowPart(row, "AdBtn", !m.IsComplete());
    SetPartClick(row, "AdBtn", [self, index] {
      PlayAudio(AudioType::Check);
      if (self) self->ClaimByAd(index);
    });
  }
  if (m.curNum >= m.doneNum)
    if (Node* tip = Tip()) tip->SetActive(true);
}

void MissionManager::ClaimByAd(int index) {
  auto claim = [self = Handle<MissionManager>(this), index] {
    if (self) self->ReceiveReward(index);
  };
  // Without the scheduler the reward comes as the fallback would grant it.
  if (auto* ads = AdsManager::Instance())
    ads->ShowRewardedAd(std::move(claim));
  else
    claim();
}

void MissionManager::HandleMissionData(MissionType type, int doneNum) {
  for (MissionInfo& m : missionData.todayMissions) {
    if (m.type != type) continue;
    // Claimed missions keep counting; a day's pickups must not wrap the count round.
    const std::int64_t sum = static_cast<std::int64_t>(m.curNum) + doneNum;
    m.curNum = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    if (m.curNum >= m.doneNum && !m.isDone)
      if (Node* tip = Tip()) tip->SetActive(true);
  }
  SaveMissionData();
}

void MissionManager::ReceiveReward(int index) {
  if (index < 0 || index >= static_cast<int>(missionData.todayMissions.size())) return;
  MissionInfo& m = missionData.todayMissions[static_cast<std::size_t>(index)];
  if (m.isDone) return;  // a second tap or a late ad reward pays nothing more
  m.isDone = true;
  if (Node* row = Row(index)) {
    ShowPart(*row, "Done", true);
    ShowPart(*row, "Receive", false);
    ShowPart(*row, m.type == MissionType::Last ? "Undone" : "AdBtn", false);
  }
  // The wallet and the claim are stored together: a claim is never paid twice nor lost.
  platform::SaveTransaction together(GetWorld().Service<platform::SaveTransactions>());
  Node* coinAnim = detailPage ? detailPage->Find("CoinAnim") : nullptr;
  if (auto* menu = MenuManager::Instance(); menu && coinAnim)
    menu->CoinMoveAnim(glm::vec2(0.0f), m.reward.rewardNum, coinAnim);
  else
    LocalData::HandleCoin(m.reward.rewardNum);
  if (m.type != MissionType::Last) {
    for (MissionInfo& last : missionData.todayMissions) {
      if (last.type != MissionType::Last) continue;
      last.curNum += 1;
      Node* row = Row(last.uiIndex);
      if (!row) continue;
      SetPartText(*row, "Progress", Progress(std::min(last.curNum, last.doneNum), last.doneNum));
      if (last.curNum >= last.doneNum && !last.isDone) {
        ShowPart(*row, "Receive", true);
        ShowPart(*row, "Undone", false);
      }
    }
  }
  SaveMissionData();
  AllClaimedCheck();
}

void MissionManager::OpenDetail() {
  ShowMissionList();
  if (auto* menu = MenuManager::Instance()) menu->OpenMissionDetail();
  if (Node* tip = Tip()) tip->SetActive(false);
}

void MissionManager::AllClaimedCheck() {
  if (AllClaimed()) GetNode().SetActive(false);
}

bool MissionManager::AllClaimed() const {
  return std::all_of(missionData.todayMissions.begin(), missionData.todayMissions.end(),
                     [](const MissionInfo& m) { return m.isDone; });
}

std::string MissionManager::GetMissionTitle(MissionType type) const {
  if (platform::EnumName(type).empty()) return {};
  return LocalizedTerm(GetWorld(), "mission/content/" + std::string(platform::EnumName(type)));
}

std::string MissionManager::NameDescription(std::string description, std::string_view request) {
  FillIn(description, request);
  return description;
}

void MissionManager::ShowCountdown(platform::Text& label, std::int64_t left) {
  const auto* ui = GetWorld().GetSystem<platform::UiSystem>();
  const platform::TermSource* terms = ui ? ui->Terms() : nullptr;
  const std::uint32_t revision = terms ? terms->LanguageRevision() : 0;
  if (!countdownTerms_ || countdownTerms_->terms != terms || countdownTerms_->revision != revision)
    countdownTerms_ =
        CountdownTerm{LocalizedTerm(GetWorld(), "mission/countdown"), terms, revision};
  // Written over in place, so that the tick allocates nothing once the label has held a time.
  label.text.assign(countdownTerms_->format);
  FillIn(label.text, Clock(left));
}

platform::Routine MissionManager::MissionTime() {
  for (;;) {
    co_await platform::WaitForSecondsRealtime(1.0);
    const std::int64_t left = SecondsLeft();
    if (platform::Text* label = countdown.Get()) ShowCountdown(*label, left);
    if (left > 0) continue;
    // Midnight: a new list, and the count goes on towards the next one.
    if (Node* tip = Tip()) tip->SetActive(false);
    ResetMissionData();
    CreateItems();
    ShowMissionList();
  }
}

// Until the midnight that ends the list's day.
std::int64_t MissionManager::SecondsLeft() const {
  const auto* clock = GetWorld().Service<platform::UtcClock>();
  if (!clock) return DaySeconds;
  return platform::ToUnixSeconds(drawnAt_.Date()) + DaySeconds -
         platform::ToUnixSeconds(clock->Now());
}

Node* MissionManager::Row(int index) const {
  if (!content || index < 0 || static_cast<std::size_t>(index) >= content->ChildCount())
    return nullptr;
  return content->Child(static_cast<std::size_t>(index));
}

Node* MissionManager::Tip() const { return GetNode().Find("Tip"); }

void MissionManager::AddReport() {
  report_ = GetWorld().GetReport().Add("Missions", [this](platform::ReportWriter& w) {
    std::vector<std::string> today;
    for (const MissionInfo& m : missionData.todayMissions) {
      const char* state = m.isDone ? "claimed" : m.IsComplete() ? "complete" : "open";
      today.push_back(std::string(platform::EnumName(m.type)) + " " +
                      Progress(m.curNum, m.doneNum) + " pays " +
                      std::to_string(m.reward.rewardNum) + " " + state);
    }
    w.Texts("today", today);
    if (dayDecided_) {
      w.Text("drawnAt", platform::FormatDateTime(drawnAt_));
      w.Number("secondsLeft", static_cast<double>(std::max<std::int64_t>(SecondsLeft(), 0)));
    }
    w.Flag("allClaimed", dayDecided_ && AllClaimed());
  });
}

}  // namespace game
