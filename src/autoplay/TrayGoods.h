#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "autoplay/ChildComponents.h"
#include "core/CommodityType.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/Object.h"

namespace game {
class CoffeeController;
}

namespace autoplay {

/// The goods on the player's tray by kind, counted once a frame for every question the bot
/// asks of it; the items of each column are looked up only when they change.
class TrayGoods {
 public:
  /// Counts the items in these columns (the ones in use).
  void Count(const std::vector<platform::Handle<platform::Node>>& columns);
  /// Counts the items in every column under the tray.
  void Count(const platform::Node& tray);
  [[nodiscard]] int Of(game::CommodityType type) const {
    const auto i = static_cast<std::size_t>(type);
    return i < counts_.size() ? counts_[i] : 0;
  }

 private:
  void Add(std::size_t index, const platform::Node& column);

  std::vector<ChildComponents<game::CoffeeController>> columns_;  // by column index
  std::array<int, platform::EnumCount<game::CommodityType>()> counts_{};
};

}  // namespace autoplay
