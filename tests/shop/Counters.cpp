/*
 * Builds in-memory saves for a test shop, and reads or empties a counter's table through its slot
 * nodes. A slot's first child counts as its item, so occupancy comes from the scene tree and not
 * from the counter's own totals.
 */
#include "shop/Counters.h"

#include <cassert>
#include <cstring>
#include <memory>

#include "actors/GameManager.h"
#include "core/ObjectPool.h"
#include "platform/storage/MemoryStore.h"

namespace test {

platform::SaveStores SaveWith(int coin, std::initializer_list<const char*> bought) {
  auto store = std::make_shared<platform::MemoryStore>();
  store->SetInt("Coin", coin);
  std::string shops[2];
  for (const char* path : bought) {
    const bool second = std::strncmp(path, "Shop2/", 6) == 0;
    // "Shop2/C6" becomes id C6 in the second shop's records; a path without that prefix goes whole
    // to the first.
    const std::string id = second ? path + 6 : path;
    std::string& records = shops[second ? 1 : 0];
    records += std::string(records.empty() ? "" : ",") + "\"" + id + "\":{\"id\":\"" + id +
               "\",\"status\":2,\"cost\":0}";
  }
  // With nothing bought, a shop's text is still the valid empty object {}.
  store->SaveText("Shop1", "{" + shops[0] + "}");
  store->SaveText("Shop2", "{" + shops[1] + "}");
  return {store, store, nullptr};
}

game::CommodityCounter& CounterAt(const ShopScene& shop, const char* path) {
  auto* counter = shop.scene.Node(path).GetComponent<game::CommodityCounter>();
  assert(counter && "a counter of the level");
  return *counter;
}

std::vector<platform::Node*> SlotItems(const game::CommodityCounter& counter) {
  std::vector<platform::Node*> items;
  for (std::size_t i = 0; i < counter.table->ChildCount(); ++i) {
    const platform::Node* slot = counter.table->Child(i);
    // Empty slots stay in the list as nullptr, so an index keeps naming the same slot.
    items.push_back(slot->ChildCount() > 0 ? slot->Child(0) : nullptr);
  }
  return items;
}

int Available(const game::CommodityCounter& counter) {
  int count = 0;
  for (const platform::Node* item : SlotItems(counter))
    if (item && item->HasTag("Coffee")) ++count;
  return count;
}

void TakeAway(platform::Node& item) {
  // Untagging stops Available counting the item, and the new parent frees the slot, before the
  // pool gets it back.
  item.SetTag("Untagged");
  item.SetParent(game::GameManager::Instance()->MoneyContent());
  game::ObjectPool::Instance().UnSpawn(item);
}

}  // namespace test
