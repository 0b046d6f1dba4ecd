#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/storage/SaveStores.h"
#include "shop/CoffeeController.h"
#include "shop/CommodityCounter.h"
#include "shop/ShopScene.h"

namespace test {

/// A save in memory with `coin` in the wallet and these buildings bought: "C2" in shop 1,
/// "Shop2/C6" in shop 2 (which shows once shop 1's "A4" is bought).
platform::SaveStores SaveWith(int coin, std::initializer_list<const char*> bought);

/// The counter at a scene path ("Level/Shop1/Commoditys/C1").
game::CommodityCounter& CounterAt(const ShopScene& shop, const char* path);

/// The item in each slot of the counter's table, in slot order (nullptr: empty).
std::vector<platform::Node*> SlotItems(const game::CommodityCounter& counter);
/// Items a taker could take now: those in slots tagged "Coffee".
int Available(const game::CommodityCounter& counter);

/// Takes `item` off its slot as a taker does (claimed, moved away) and gives it back to the pool
/// as the customer who drinks it does.
void TakeAway(platform::Node& item);

}  // namespace test
