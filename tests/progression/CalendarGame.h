#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/UtcClock.h"
#include "platform/storage/SaveDirectory.h"
#include "platform/text/Localization.h"
#include "platform/ui/LocalizedTerms.h"
#include "progression/MissionInfo.h"
#include "progression/SignInContent.h"
#include "shop/ShopScene.h"

namespace test {

/// The real level in English on a save in a folder (the SQLite store of a player's game), on a
/// day the test sets. Start() again is a restart: the running game ends, the save is opened
/// afresh and the game starts on it at the new time.
class CalendarGame {
 public:
  CalendarGame();
  ~CalendarGame();

  /// Starts (or restarts) the game at `now`; false when the level did not load.
  bool Start(platform::UtcDateTime now);
  /// Closes the sign-in page if the start opened it, as a player does who wants to get on.
  void CloseSignInPage();
  /// Ends the game, so that a test can change the save between runs.
  void Stop();

  [[nodiscard]] ShopScene& Shop() { return *shop_; }
  [[nodiscard]] TestWorld& T() { return shop_->scene.t; }
  /// A node of the level by path, or a part below it.
  [[nodiscard]] platform::Node& At(const std::string& path) const;
  /// The mission page's row `index` (rows are copies of one template), or its part `part`.
  [[nodiscard]] platform::Node& Row(int index, const std::string& part = {}) const;
  /// The sign-in page's card of `day` (from 1), or its part `part`.
  [[nodiscard]] platform::Node& Card(int day, const std::string& part = {}) const;
  /// Shown on the screen (active with all its parents).
  [[nodiscard]] static bool Shown(const platform::Node& node) { return node.ActiveInHierarchy(); }
  /// Set to show when its page is open (a part of a closed page).
  [[nodiscard]] static bool Marked(const platform::Node& node) { return node.ActiveSelf(); }
  [[nodiscard]] static std::string TextOf(const platform::Node& node);
  /// A tap in the middle of the node's rect, and a frame after it.
  void Tap(const platform::Node& node);

  /// The save, open while the game runs and between runs.
  [[nodiscard]] platform::PreferenceStore& Store();
  [[nodiscard]] game::MissionContent StoredMissions();
  [[nodiscard]] game::SignInContent StoredSignIn();
  [[nodiscard]] int StoredCoins() { return Store().GetInt("Coin"); }

  platform::FixedUtcClock clock;
  std::vector<std::string> problems;  ///< every unreadable save reported, "key: message"

 private:
  SaveDirectory dir_;
  platform::Localization localization_;
  std::unique_ptr<platform::LocalizedTerms> terms_;
  platform::SaveStores idle_;  // the save between runs
  std::optional<ShopScene> shop_;
};

}  // namespace test
