/*
 * Drives the wallet text, the panels and the money icons of the HUD. A panel's sequence is built
 * at its first opening, kept paused with auto-kill off, then played forwards to open and backwards
 * to close; its callbacks switch the node on and off. The wallet amount lives in LocalData and the
 * text is only a copy of it, refreshed by SetMoneyText, so code here that credits coins must also
 * see that the text follows. The single flying icon credits on landing, while the burst credits at
 * once and lets the text follow.
 */
#include "presentation/MenuManager.h"

#include <string>

#include "actors/GameManager.h"
#include "actors/PlayerManager.h"
#include "core/LocalData.h"
#include "core/ObjectPool.h"
#include "core/Utils.h"
#include "platform/input/Keyboard.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTween.h"
#include "presentation/AudioManager.h"

namespace game {
namespace {

using platform::Handle;
using platform::Node;
using platform::SequenceHandle;
using platform::Tween;

void PlayAudio(AudioType type) {
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(type);
}

void SetActive(const Handle<Node>& node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

void MenuManager::OnCreate() {
  Singleton<MenuManager>::OnCreate();
  // An instance that did not become the singleton stops here, so it adds no second "Menu" section.
  if (Instance() != this) return;
  SetMoneyText();
  report_ = GetWorld().GetReport().Add("Menu", [this](platform::ReportWriter& w) {
    w.Text("wallet", moneyText ? moneyText->text : "");
    std::vector<std::string> open;
    for (const auto& page : {signInPage, missionPage, settingPage, staffDetail, magnetDetail})
      if (page && page->ActiveSelf()) open.push_back(page->Name());
    w.Texts("openPanels", open);
  });
}

void MenuManager::OnDestroy() {
  // The report callback captures `this`, so it must be removed before the object goes.
  GetWorld().GetReport().Remove(report_);
  Singleton<MenuManager>::OnDestroy();
}

void MenuManager::OnUpdate() {
  const platform::Keyboard keys(GetWorld().Input());
  if (keys.Pressed(platform::Key::F1))
    for (const auto& node : hideList) SetActive(node, false);
  if (keys.Pressed(platform::Key::F2))
    for (const auto& node : hideList) SetActive(node, true);
  if (keys.Pressed(platform::Key::F3)) AddMoney();
}

void MenuManager::SetMoneyText() {
  if (moneyText) moneyText->text = "$" + Utils::CoinUnit(std::to_string(LocalData::coin));
}

void MenuManager::AddMoney() {
  LocalData::HandleCoin(DeveloperMoney);
  SetMoneyText();
}

void MenuManager::StopTouch() {
  if (touch) touch->Stop();
  SetActive(drag, false);
}

void MenuManager::OpenTouch() { SetActive(drag, true); }

void MenuManager::OpenSignInPage() { OpenDetailAnim(signInPage.Get(), signInAnim); }
void MenuManager::CloseSignInPage() { CloseDetailAnim(signInAnim); }
void MenuManager::OpenMissionDetail() { OpenDetailAnim(missionPage.Get(), missionAnim); }
void MenuManager::CloseMissionDetail() { CloseDetailAnim(missionAnim); }
void MenuManager::OpenSettingDetail() { OpenDetailAnim(settingPage.Get(), settingAnim); }
void MenuManager::CloseSettingDetail() { CloseDetailAnim(settingAnim); }

void MenuManager::OpenMagnetDetail(std::function<void()> callback) {
  OpenDetailAnim(magnetDetail.Get(), magnetDetailAnim, std::move(callback));
}

void MenuManager::CloseMagnetDetail() { CloseDetailAnim(magnetDetailAnim); }

void MenuManager::CloseDetailAnim(SequenceHandle sequence) {
  PlayCheckSound();
  sequence.PlayBackwards();  // a panel never opened has no sequence: nothing moves
}

void MenuManager::OpenDetailAnim(Node* page, SequenceHandle& anim, std::function<void()> onClosed) {
  // `anim` refers to the panel's own member, so the sequence built here is found again next time.
  // While it is active, `onClosed` is ignored: the callback given at the first opening stays in
  // force.
  if (page && !anim.IsActive()) anim = BuildDetailAnim(*page, std::move(onClosed));
  PlayCheckSound();
  anim.PlayForward();
}

SequenceHandle MenuManager::BuildDetailAnim(Node& page, std::function<void()> onClosed) {
  // Both tweens are inserted at 0, so the dimming and the pop run together. A page without an
  // Image or a "Content" child just lacks that part.
  SequenceHandle sequence = Tween::NewSequence(GetWorld());
  if (auto* dim = page.GetComponent<platform::Image>())
    sequence.Insert(0.0f, platform::UiTween::Fade(*dim, DimAlpha, DetailSeconds));
  if (Node* content = page.Find("Content"))
    sequence.Insert(0.0f,
                    Tween::Scale(*content, 1.0f, DetailSeconds).SetEase(platform::Ease::OutBack));
  // Auto-kill is off because closing plays this same sequence backwards after it has finished. It
  // starts paused; OpenDetailAnim sets it going.
  sequence.SetAutoKill(false)
      .SetUpdate(platform::UpdateKind::RealTime)
      .OnPlay([page = Handle<Node>(&page)] { SetActive(page, true); })
      .OnRewind([page = Handle<Node>(&page), onClosed = std::move(onClosed)] {
        // The page is hidden first, so the callback already finds the panel closed. Calling an
        // empty std::function would throw, hence the test.
        SetActive(page, false);
        if (onClosed) onClosed();
      })
      .Pause();
  return sequence;
}

void MenuManager::OpenStaffDetailAnim() {
  if (staffDetail && !staffDetailAnim.IsActive()) staffDetailAnim = BuildStaffAnim(*staffDetail);
  staffDetailAnim.PlayForward();
  // The camera switch is asked for as the animation starts, not when it ends, and also when there
  // is no staff panel.
  if (auto* hub = GameManager::Instance()) hub->SwitchStaffCamera();
}

void MenuManager::CloseStaffDetailAnim() {
  PlayCheckSound();
  staffDetailAnim.PlayBackwards();
  if (auto* hub = GameManager::Instance()) hub->SwitchPlayerCamera();
}

SequenceHandle MenuManager::BuildStaffAnim(Node& panel) {
  SequenceHandle sequence = Tween::NewSequence(GetWorld());
  if (Node* content = panel.Find("Content"))
    sequence.Insert(0.0f,
                    Tween::Scale(*content, 1.0f, StaffSeconds).SetEase(platform::Ease::OutBack));
  // The 0.1 s wait and the 0.3 s pop add up to 0.4 s, the time a dimmed panel takes to open.
  sequence.SetDelay(StaffDelay)
      .SetAutoKill(false)
      .SetUpdate(platform::UpdateKind::RealTime)
      .OnPlay([panel = Handle<Node>(&panel)] { SetActive(panel, true); })
      .OnRewind([panel = Handle<Node>(&panel)] { SetActive(panel, false); })
      .Pause();
  return sequence;
}

void MenuManager::CreateFlyMoneyAnim(int price) {
  const platform::Template* model = moneyPrefab.Get();
  if (!model || !moneyAnimContent || !assetMoneyIcon || !canvas) {
    // Nothing to fly: the money must still reach the wallet.
    LocalData::HandleCoin(price);
    SetMoneyText();
    return;
  }
  Node* icon =
      ObjectPool::Instance().Spawn(ObjectPool::NameOf(*model), *model, moneyAnimContent.Get());
  icon->SetLocalScale(glm::vec3(1.0f));
  const PlayerManager* player = PlayerManager::Instance();
  // Without a player the icon starts at the layer's origin, the canvas centre.
  const glm::vec2 start =
      player ? Utils::WoldToUiPos(*canvas, player->GetNode().Position()) : glm::vec2(0.0f);
  icon->SetLocalPosition({start, 0.0f});
  // The target is read once, here, so the flight does not follow the wallet icon if that moves
  // meanwhile.
  Tween::Move(*icon, assetMoneyIcon->Position(), FlyMoneySeconds)
      .SetEase(platform::Ease::OutQuad)
      .OnComplete([icon = Handle<Node>(icon), price] {
        // Until this runs the price is not in the wallet. The credit depends on neither the menu
        // nor the icon still being there; only the text and the return to the pool do.
        LocalData::HandleCoin(price);
        if (auto* menu = Instance()) menu->SetMoneyText();
        if (icon) ObjectPool::Instance().UnSpawn(*icon);
      });
}

void MenuManager::CoinMoveAnim(glm::vec2 showPos, int addNum, Node* parent) {
  // Credited before anything flies, so a burst that is cut short loses no coins.
  LocalData::HandleCoin(addNum);
  PlayAudio(AudioType::LotReward);
  const platform::Template* model = moneyPrefab.Get();
  if (!parent) parent = moneyAnimContent.Get();
  if (!model || !parent || !assetMoneyIcon) {
    SetMoneyText();  // no coins to fly: the text follows at once
    return;
  }
  platform::Random& random = GetWorld().GetRandom();
  for (int index = 0; index < RewardCoins; ++index) {
    Node* icon = ObjectPool::Instance().Spawn("CoinIcon", *model, {showPos, 0.0f}, parent);
    icon->SetLocalScale(glm::vec3(1.0f));
    // Size and sign are drawn separately for each axis, so no coin stays near the starting point:
    // 45 with -1 and 60 with 1 give the offset (-45, 60).
    const int a = random.Range(30, 80);
    const int sx = random.Range(0, 2) == 0 ? 1 : -1;
    const int b = random.Range(30, 80);
    const int sy = random.Range(0, 2) == 0 ? 1 : -1;
    const glm::vec3 spread(static_cast<float>(a * sx), static_cast<float>(b * sy), 0.0f);
    // SetRelative makes `spread` an offset from `showPos`; without it the coins would head for
    // points around the parent's origin.
    Tween::Move(*icon, spread, BurstSeconds, platform::TweenSpace::Local)
        .SetRelative()
        .OnComplete([menu = Handle<MenuManager>(this), icon = Handle<Node>(icon), index] {
          if (menu && icon) menu->LandBurstCoin(*icon, index);
        });
  }
}

void MenuManager::LandBurstCoin(Node& icon, int index) {
  if (!assetMoneyIcon) {  // the wallet went away meanwhile
    ObjectPool::Instance().UnSpawn(icon);
    return;
  }
  Tween::Move(icon, assetMoneyIcon->Position(), BurstFlySeconds)
      .SetDelay(BurstSeconds + BurstStagger * static_cast<float>(index))
      .OnComplete([menu = Handle<MenuManager>(this), icon = Handle<Node>(&icon), index] {
        // One refresh is enough, because the whole sum was credited before the burst.
        if (index == 0 && menu) menu->SetMoneyText();
        if (icon) ObjectPool::Instance().UnSpawn(*icon);
        // Coins 0, 2, 4 and 6 sound on landing, which spaces the four sounds 0.1 s apart.
        if (index % 2 == 0) PlayAudio(AudioType::Money);
      });
}

void MenuManager::PlayCheckSound() { PlayAudio(AudioType::Check); }

}  // namespace game
