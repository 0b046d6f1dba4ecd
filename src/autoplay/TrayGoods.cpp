/*
 * Rebuilds the per-kind totals from zero on each Count, handing every present column to Add under
 * its index, which picks the cached lookup that lists its items.
 */
#include "autoplay/TrayGoods.h"

#include "shop/CoffeeController.h"

namespace autoplay {

void TrayGoods::Count(const std::vector<platform::Handle<platform::Node>>& columns) {
  counts_.fill(0);
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (const platform::Node* column = columns[i].Get()) Add(i, *column);
}

void TrayGoods::Count(const platform::Node& tray) {
  counts_.fill(0);
  for (std::size_t i = 0; i < tray.ChildCount(); ++i) Add(i, *tray.Child(i));
}

void TrayGoods::Add(std::size_t index, const platform::Node& column) {
  if (columns_.size() <= index) columns_.resize(index + 1);
  columns_[index].ForEach(column, [this](const game::CoffeeController& goods) {
    const auto kind = static_cast<std::size_t>(goods.GetCommodityType());
    // The cast turns a negative kind into a huge index, so this one test rejects both ends.
    if (kind < counts_.size()) ++counts_[kind];
  });
}

}  // namespace autoplay
