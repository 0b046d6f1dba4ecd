/*
 * Switches the HUD between spending magnets and getting more, according to the count in LocalData.
 * OnCreate finds the buttons, wires the clicks and calls Init, which has to run again after each
 * change of the count, as UseMagnet and GetMagnet do. The ad path runs from ReceiveMagnetAd to
 * GetMagnet, with isReceive blocking further requests after a grant until the page's callback
 * clears it.
 */
#include "progression/Magnet.h"

#include <functional>
#include <string>

#include "actors/PlayerManager.h"
#include "ads/AdsManager.h"
#include "core/LocalData.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "presentation/AudioManager.h"
#include "presentation/MenuManager.h"

namespace game {
namespace {

using platform::Handle;

void PlayAudio(AudioType type) {
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(type);
}

// Drops the action when the node or its Button is missing, so an incomplete scene just lacks that
// click.
void OnClick(const Handle<platform::Node>& node, std::function<void()> action) {
  if (auto* button = node ? node->GetComponent<platform::Button>() : nullptr)
    button->onClick.AddListener(std::move(action));
}

}  // namespace

void Magnet::OnCreate() {
  platform::Node& node = GetNode();
  useBtn_ = node.Find("UseBtn");
  getBtn_ = node.Find("GetBtn");
  if (platform::Node* text = node.Find("UseBtn/Text"))
    magnetCountText = text->GetComponent<platform::Text>();
  const Handle<Magnet> self(this);
  OnClick(useBtn_, [self] {
    if (self) self->UseMagnet();
  });
  OnClick(getBtn_, [self] {
    if (auto* menu = MenuManager::Instance())
      menu->OpenMagnetDetail([self] {
        if (self) self->isReceive = false;
      });
  });
  if (adBtn)
    adBtn->onClick.AddListener([self] {
      if (self) self->ReceiveMagnetAd();
    });
  Init();
  report_ = GetWorld().GetReport().Add("Magnet", [this](platform::ReportWriter& w) {
    w.Number("count", LocalData::magnetCount);
    w.Number("used", tally.used);
    w.Number("granted", tally.granted);
  });
}

void Magnet::OnDestroy() { GetWorld().GetReport().Remove(report_); }

void Magnet::Init() {
  if (magnetCountText) magnetCountText->text = std::to_string(LocalData::magnetCount);
  // The two conditions are opposites, so one button shows at a time: spending the last magnet
  // takes the count from 1 to 0 and swaps them.
  if (useBtn_) useBtn_->SetActive(LocalData::magnetCount > 0);
  if (getBtn_) getBtn_->SetActive(LocalData::magnetCount <= 0);
}

void Magnet::UseMagnet() {
  PlayAudio(AudioType::Check);
  LocalData::SetMagnetCount(-1);
  ++tally.used;
  Init();
  if (auto* player = PlayerManager::Instance()) player->AutomaticallyPickUpMoney();
}

void Magnet::ReceiveMagnetAd() {
  if (isReceive) return;
  if (auto* ads = AdsManager::Instance())
    ads->ShowRewardedAd([self = Handle<Magnet>(this)] {
      if (self) self->GetMagnet();
    });
}

void Magnet::GetMagnet() {
  PlayAudio(AudioType::GetReward);
  if (auto* menu = MenuManager::Instance()) menu->CloseDetailAnim(menu->magnetDetailAnim);
  // From here the ad button does nothing until the callback given to OpenMagnetDetail resets the
  // flag.
  isReceive = true;
  LocalData::SetMagnetCount(GrantCount);
  tally.granted += GrantCount;
  Init();
}

}  // namespace game
