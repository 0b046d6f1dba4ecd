#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "actors/DragController.h"
#include "core/Singleton.h"
#include "platform/scene/FieldType.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Text.h"

namespace game {

/// The HUD: the wallet text, the detail panels (sign-in, missions, settings, magnet, staff)
/// with their dim-and-pop animations in real time, the money icon that flies from the player to
/// the wallet and credits it on arrival, the eight-coin reward burst, blocking the joystick,
/// the click sound and the developer keys F1 (hide the HUD), F2 (show it) and F3 (+1000).
/// Money animations run in game time. Main thread, per frame.
class MenuManager : public Singleton<MenuManager> {
 public:
  platform::Handle<platform::Node> signInPage;    ///< the daily sign-in panel
  platform::Handle<platform::Node> missionPage;   ///< the missions panel
  platform::Handle<platform::Node> settingPage;   ///< the settings panel
  platform::Handle<platform::Node> staffDetail;   ///< the staff panel (no dimming)
  platform::Handle<platform::Node> magnetDetail;  ///< the magnet panel
  // Each panel's open sequence, built at its first opening and kept for the level.
  platform::SequenceHandle signInAnim;
  platform::SequenceHandle missionAnim;
  platform::SequenceHandle settingAnim;
  platform::SequenceHandle staffDetailAnim;
  platform::SequenceHandle magnetDetailAnim;
  platform::Handle<platform::Node> drag;    ///< the joystick's touch area; hidden while blocked
  platform::Handle<DragController> touch;   ///< the joystick's knob
  platform::TemplateRef moneyPrefab;        ///< the HUD money icon of both money animations
  platform::Handle<platform::Node> canvas;  ///< the HUD canvas: player position to HUD units
  platform::Handle<platform::Node> assetMoneyIcon;  ///< the wallet's icon: where icons land
  /// Where flying icons are placed; its origin is the canvas centre.
  platform::Handle<platform::Node> moneyAnimContent;
  platform::Handle<platform::Text> moneyText;              ///< the wallet text
  std::vector<platform::Handle<platform::Node>> hideList;  ///< what F1 hides and F2 shows

  static constexpr float DetailSeconds = 0.4f;     ///< a dim-and-pop panel opens in this
  static constexpr float DimAlpha = 0.3f;          ///< the dimming image's alpha when open
  static constexpr float StaffSeconds = 0.3f;      ///< the staff panel pops in this
  static constexpr float StaffDelay = 0.1f;        ///< after this wait
  static constexpr float FlyMoneySeconds = 0.65f;  ///< player to wallet
  static constexpr int RewardCoins = 8;            ///< icons of a reward burst
  static constexpr float BurstSeconds = 0.25f;     ///< the burst's spread
  static constexpr float BurstFlySeconds = 0.4f;   ///< a burst icon's flight to the wallet
  static constexpr float BurstStagger = 0.05f;     ///< between burst icons leaving, seconds
  static constexpr int DeveloperMoney = 1000;      ///< what F3 adds

  /// "$" and the wallet as money text ("$1.5K").
  void SetMoneyText();
  /// +1000 coins (developer key F3).
  void AddMoney();
  /// Releases the joystick and hides its touch area, until OpenTouch().
  void StopTouch();
  void OpenTouch();

  void OpenSignInPage();
  void CloseSignInPage();
  void OpenMissionDetail();
  void CloseMissionDetail();
  void OpenSettingDetail();
  void CloseSettingDetail();
  /// `callback` runs each time the panel has finished closing; only the first opening's counts.
  void OpenMagnetDetail(std::function<void()> callback = {});
  void CloseMagnetDetail();
  /// The click sound, then `sequence` backwards: the closing step of the dimmed panels.
  void CloseDetailAnim(platform::SequenceHandle sequence);
  /// Shows the staff panel and asks for the staff camera / hides it and asks for the player's.
  void OpenStaffDetailAnim();
  void CloseStaffDetailAnim();

  /// Flies one money icon from the player to the wallet; `price` is credited when it lands.
  void CreateFlyMoneyAnim(int price);
  /// Credits `addNum` now and bursts eight coins from `showPos` (local to `parent`, or to
  /// the fly-money layer when absent) to the wallet; the text follows when the first lands.
  void CoinMoveAnim(glm::vec2 showPos, int addNum, platform::Node* parent = nullptr);
  void PlayCheckSound();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OpenDetailAnim(platform::Node* page, platform::SequenceHandle& anim,
                      std::function<void()> onClosed = {});
  platform::SequenceHandle BuildDetailAnim(platform::Node& page, std::function<void()> onClosed);
  platform::SequenceHandle BuildStaffAnim(platform::Node& panel);
  void LandBurstCoin(platform::Node& icon, int index);

  platform::ReportHandle report_;
};

}  // namespace game
