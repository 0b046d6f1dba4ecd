#pragma once

#include <vector>

#include "platform/physics/Shape.h"
#include "shop/ShopScene.h"
#include "shop/TransportCar.h"

namespace test {

/// The delivery car of a shop ("Shop1", "Shop2").
game::TransportCar& DeliveryOf(const ShopScene& shop, const char* name = "Shop1");

/// The slots of the bean areas a car fills, area by area in child order.
std::vector<platform::Node*> BeanSlots(const game::TransportCar& car);

/// Seconds from the car's start until it opens its doors at the storehouse: the 10 s wait, the
/// drive to its stop at its speed, 1.5 s pulling in and 2 s to the kerb.
double ArrivalSeconds(const game::TransportCar& car);

/// The world box of every mesh under `root`, as drawn.
platform::Bounds DrawnBox(const platform::Node& root);

}  // namespace test
