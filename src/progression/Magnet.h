#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

/// The HUD's magnets: "UseBtn" (with the stored count in its "Text") pulls every coin on the
/// floor to the player and spends one; with none left "GetBtn" shows instead and opens the
/// magnet page, whose rewarded ad grants three more. Main thread.
class Magnet final : public platform::Component {
 public:
  platform::Handle<platform::Text> magnetCountText;  ///< "UseBtn/Text", found at creation
  bool isReceive = false;  ///< a grant was made and the page has not finished closing since
  platform::Handle<platform::Button> adBtn;  ///< the magnet page's ad button (scene data)

  static constexpr int GrantCount = 3;  ///< magnets a watched ad gives

  /// What happened this run, for the exit report.
  struct Tally {
    std::int32_t used = 0;     ///< magnets spent
    std::int32_t granted = 0;  ///< magnets given by ads
  } tally;

  /// Spends one magnet and pulls the floor's coins in (the "UseBtn" click).
  void UseMagnet();
  /// Asks for the rewarded ad that grants magnets (the page's ad button).
  void ReceiveMagnetAd();
  /// Grants three magnets and closes the page (the ad's reward).
  void GetMagnet();
  /// Shows the count, and "UseBtn" with magnets left or "GetBtn" without.
  void Init();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  platform::Handle<platform::Node> useBtn_;
  platform::Handle<platform::Node> getBtn_;
  platform::ReportHandle report_;
};

}  // namespace game
