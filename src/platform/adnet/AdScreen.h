#pragma once

#include <string>

#include "platform/adnet/AdNetwork.h"

namespace platform {

/// A full-screen ad on the screen, as the network plays it.
struct ShownAd {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  float length = 0.0f;   ///< real seconds it plays before it may be closed
  float elapsed = 0.0f;  ///< real seconds it has played

  [[nodiscard]] float Remaining() const { return elapsed < length ? length - elapsed : 0.0f; }
};

/// What a network that draws its own ads puts on the screen, for the UI that draws it
/// (AdOverlay), and the player's way out. Main thread.
class AdScreen {
 public:
  virtual ~AdScreen() = default;

  /// The full-screen ad playing now, or nullptr.
  [[nodiscard]] virtual const ShownAd* Shown() const = 0;
  /// True while a loaded banner is shown.
  [[nodiscard]] virtual bool BannerShown() const = 0;
  /// The player closes the full-screen ad. Closing a rewarded ad before its end earns nothing.
  virtual void CloseShown() = 0;
};

}  // namespace platform
