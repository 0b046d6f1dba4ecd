/*
 * Runs a loop of bonus offers: OnUpdate counts real seconds, CreateEvent drops an object of a
 * spawnable type at a registered spot, and OpenEventDetail shows the offer page. From there
 * CloseEventDetail declines, or the ad button leads through a rewarded ad to ReceiveReward, which
 * starts an effect that a timer later ends through EndDoubleTime. The list eventTypes ties these
 * steps together: CreateEvent takes a type out, and declining or the end of the effect puts it
 * back. curOpenEvent carries the type from the opening to either outcome, so OpenEventDetail has
 * to come before both.
 */
#include "progression/RandomEvents.h"

#include <algorithm>

#include "actors/GameManager.h"
#include "ads/AdsManager.h"
#include "core/Config.h"
#include "core/LocalData.h"
#include "core/ObjectPool.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"
#include "presentation/AudioManager.h"
#include "presentation/ResourceManager.h"
#include "progression/EventController.h"
#include "progression/EventState.h"
#include "progression/MissionManager.h"

namespace game {
namespace {

using platform::Handle;
using platform::Node;
using platform::Tween;

void PlayAudio(AudioType type) {
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(type);
}

// Null for an empty page handle, an unknown path or a node without a button, so callers need a
// single check.
platform::Button* ButtonAt(const Handle<Node>& page, const char* path) {
  Node* node = page ? page->Find(path) : nullptr;
  return node ? node->GetComponent<platform::Button>() : nullptr;
}

void SetTerm(const Handle<Node>& page, const char* path, std::string term) {
  Node* node = page ? page->Find(path) : nullptr;
  if (auto* text = node ? node->GetComponent<platform::Text>() : nullptr)
    text->SetTerm(std::move(term));
}

}  // namespace

void RandomEvents::OnCreate() {
  Singleton<RandomEvents>::OnCreate();
  // A second instance stops here, with no types, listener or report of its own; OnDestroy makes
  // the same test before it removes the report.
  if (Instance() != this) return;
  // The cast from index to type relies on the enumerators counting up from 0 without gaps.
  for (std::size_t i = 0; i < platform::EnumCount<RandomEventType>(); ++i)
    eventTypes.push_back(static_cast<RandomEventType>(i));
  if (platform::Button* close = ButtonAt(eventDetail, "Content/CloseBtn"))
    close->onClick.AddListener([self = Handle<RandomEvents>(this)] {
      if (self) self->CloseEventDetail();
    });
  report_ = GetWorld().GetReport().Add("RandomEvents", [this](platform::ReportWriter& w) {
    w.Number("spawned", tally.spawned);
    w.Number("touched", tally.touched);
    w.Number("ignored", tally.ignored);
    w.Number("declined", tally.declined);
    w.Number("taken", tally.taken);
    // Adds the running effect to the finished ones: 80 s ended plus 30 s into the next reports
    // 110.
    w.Number("doubleTimeSeconds", tally.doubleTimeSeconds + DoubleTimeSoFar());
    w.Flag("doubleTime", doubleTime_.IsActive());
    w.Number("spots", static_cast<double>(createEventPoints.size()));
  });
}

void RandomEvents::OnDestroy() {
  // The report callback holds a plain pointer to this object, so it must be gone before the object
  // is.
  if (Instance() == this) GetWorld().GetReport().Remove(report_);
  Singleton<RandomEvents>::OnDestroy();
}

void RandomEvents::OnUpdate() {
  const float realTime = GetWorld().GetTime().unscaledDeltaTime;
  // The clock stands still, without resetting, while nothing may spawn.
  if (!LocalData::gameInit || eventTypes.empty()) return;
  tempTime += realTime;
  if (tempTime < CreateEventTimed) return;
  // Reset before the attempt, so a try that spawns nothing also waits the full interval again.
  tempTime = 0.0f;
  CreateEvent();
}

void RandomEvents::AddEventPoint(Node* target) {
  if (!target) return;
  const Handle<Node> point(target);
  if (std::find(createEventPoints.begin(), createEventPoints.end(), point) ==
      createEventPoints.end())
    createEventPoints.push_back(point);
}

void RandomEvents::AddEventType(RandomEventType type) {
  if (std::find(eventTypes.begin(), eventTypes.end(), type) == eventTypes.end())
    eventTypes.push_back(type);
}

void RandomEvents::CreateEvent() {
  // With no spot registered there is nowhere to put an object: the next try is a minute away.
  if (createEventPoints.empty()) return;
  platform::Random& random = GetWorld().GetRandom();
  // The result is used directly as an index, so it relies on Range leaving out its upper bound.
  // The list can't be empty here, because OnUpdate returns early when it is.
  const auto typeIndex =
      static_cast<std::size_t>(random.Range(0, static_cast<int>(eventTypes.size())));
  const RandomEventType type = eventTypes[typeIndex];
  // The handle gives null once its spot no longer exists; the check below then skips this spawn.
  const Node* point =
      createEventPoints[random.Range(0, static_cast<int>(createEventPoints.size()))].Get();
  ResourceManager* resources = ResourceManager::GetInstance();
  const platform::Template* model = resources ? resources->GetRandomEventModel(type) : nullptr;
  if (!model || !point) return;  // the type stays spawnable

  PlayAudio(AudioType::RandomEvent);
  // Taken out only after the model and the spot are known to exist; removed earlier, a failed try
  // would lose the type with no object or effect left to bring it back.
  eventTypes.erase(eventTypes.begin() + static_cast<std::ptrdiff_t>(typeIndex));
  Node* bonus = ObjectPool::Instance().Spawn(ObjectPool::NameOf(*model), *model, &GetNode());
  bonus->SetPosition(point->Position());
  // A pooled object may still carry the rotation and scale of its last use. Scale 0 is also where
  // the pop to 1 starts.
  bonus->SetLocalEulerAngles(glm::vec3(0.0f));
  bonus->SetLocalScale(glm::vec3(0.0f));
  Tween::Scale(*bonus, 1.0f, PopSeconds)
      .SetEase(platform::Ease::OutBack)
      .SetUpdate(platform::UpdateKind::RealTime);
  if (auto* controller = bonus->GetComponent<EventController>()) controller->Init(type);
  if (auto* hub = GameManager::Instance())
    hub->CreateSmokeEffect(point->Position() + glm::vec3(0.0f, SmokeRise, 0.0f));
  ++tally.spawned;
}

void RandomEvents::OpenEventDetail(RandomEventType type) {
  curOpenEvent = type;
  ++tally.touched;
  // The sequence survives closing, so later offers normally reuse it and just play it forward
  // again.
  if (eventDetail && !eventDetailAnim.IsActive())
    eventDetailAnim = BuildEventDetailAnim(*eventDetail);
  eventDetailAnim.PlayForward();
  // The enumerator's name completes the term keys: DoubleTime gives "event/title/DoubleTime" and
  // "event/describe/DoubleTime".
  const std::string name(platform::EnumName(type));
  SetTerm(eventDetail, "Content/Title", "event/title/" + name);
  SetTerm(eventDetail, "Content/Describe", "event/describe/" + name);
  Node* icon = eventDetail ? eventDetail->Find("Content/Icon") : nullptr;
  if (auto* image = icon ? icon->GetComponent<platform::Image>() : nullptr)
    if (ResourceManager* resources = ResourceManager::GetInstance())
      image->sprite = resources->GetRandomEventSprite(type);
  if (platform::Button* ad = ButtonAt(eventDetail, "Content/AdBtn")) {
    // The listener is added at every opening; without clearing, the second offer would request two
    // ads on one press.
    ad->onClick.RemoveAllListeners();
    ad->onClick.AddListener([self = Handle<RandomEvents>(this)] {
      // Tested at the press: once the reward is taken, the button stays dead while the page is
      // still closing.
      if (!self || self->isReceiveReward) return;
      if (auto* ads = AdsManager::Instance())
        ads->ShowRewardedAd([self] {
          if (self) self->ReceiveReward();
        });
    });
  }
}

platform::SequenceHandle RandomEvents::BuildEventDetailAnim(Node& page) {
  platform::SequenceHandle sequence = Tween::NewSequence(GetWorld());
  // Both tweens are inserted at 0, so the dimming and the content's pop run side by side.
  if (auto* picture = page.GetComponent<platform::Image>())
    sequence.Insert(0.0f, platform::UiTween::Fade(*picture, PageDimAlpha, PageSeconds));
  if (Node* content = page.Find("Content"))
    sequence.Insert(0.0f,
                    Tween::Scale(*content, 1.0f, PageSeconds).SetEase(platform::Ease::OutBack));
  // With auto-kill off the finished sequence stays usable: played backwards it closes the page,
  // played forwards it opens it for the next offer. It is built paused, and OpenEventDetail starts
  // it.
  sequence.SetDelay(PageDelay)
      .SetAutoKill(false)
      .SetUpdate(platform::UpdateKind::RealTime)
      .OnPlay([page = Handle<Node>(&page)] {
        PlayAudio(AudioType::Check);
        if (page) page->SetActive(true);
      })
      .OnRewind([self = Handle<RandomEvents>(this), page = Handle<Node>(&page)] {
        // Runs when backward play reaches the start, so the page stays visible while it shrinks,
        // and the reward flag is cleared only once the page is hidden.
        if (page) page->SetActive(false);
        if (self) self->isReceiveReward = false;
      })
      .Pause();
  return sequence;
}

void RandomEvents::CloseEventDetail() {
  ++tally.declined;
  // No effect will run for a declined offer, so its type goes back at once.
  AddEventType(curOpenEvent);
  eventDetailAnim.PlayBackwards();
}

void RandomEvents::ReceiveReward() {
  // The type isn't returned to eventTypes here: for double time that waits for EndDoubleTime,
  // which keeps a second object from appearing while the effect runs.
  isReceiveReward = true;
  ++tally.taken;
  if (curOpenEvent == RandomEventType::DoubleTime) {
    LocalData::SetGameTimeScale(DoubleTimeScale);
    doubleTimeSince_ = GetWorld().GetTime().unscaledTime;
    // Counted in real time; on the scaled clock, a speed of 2 would use up the duration in half
    // the time.
    doubleTime_ = Tween::Timer(GetNode(), Config::RandomEventDoubleTimeTimed)
                      .SetUpdate(platform::UpdateKind::RealTime)
                      .OnComplete([self = Handle<RandomEvents>(this)] {
                        if (self) self->EndDoubleTime();
                      });
    ResourceManager* resources = ResourceManager::GetInstance();
    const platform::Template* badge = resources ? resources->EventState() : nullptr;
    // The badge is optional: without its template or the HUD node, the effect still runs and ends
    // by its own timer.
    if (badge && eventStates) {
      Node* item = platform::MakeCopy(*badge, eventStates.Get());
      item->SetLocalScale(glm::vec3(1.0f));
      if (auto* state = item->GetComponent<EventState>()) state->Init(curOpenEvent);
    }
  }
  eventDetailAnim.PlayBackwards();
  if (auto* missions = MissionManager::Instance())
    missions->HandleMissionData(MissionType::RandomEvent, 1);
}

double RandomEvents::DoubleTimeSoFar() const {
  // Gives 0 when no effect is running, since doubleTimeSince_ then still holds the start of an
  // earlier one.
  return doubleTime_.IsActive() ? GetWorld().GetTime().unscaledTime - doubleTimeSince_ : 0.0;
}

void RandomEvents::EndDoubleTime() {
  // Uses the measured time rather than the configured length, so the tally includes any overshoot
  // of the last frame.
  tally.doubleTimeSeconds += GetWorld().GetTime().unscaledTime - doubleTimeSince_;
  // An ad that is on the screen keeps the game paused; it restores the normal speed as it closes.
  if (GetWorld().GetTime().timeScale == 0.0f)
    LocalData::curGameTimeScale = 1.0f;
  else
    LocalData::SetGameTimeScale(1.0f);
  AddEventType(RandomEventType::DoubleTime);
}

}  // namespace game
