// The device buzzes when a purchase is done, unless the player switched vibration off.

#include <gtest/gtest.h>

#include <memory>

#include "core/Data.h"
#include "platform/device/Device.h"
#include "platform/storage/MemoryStore.h"
#include "presentation/SettingsManager.h"
#include "shop/ShopScene.h"

namespace test {
namespace {

TEST(VibrationTest, BuyingABuildingBuzzesOnlyWithVibrationOn) {
  const struct {
    const char* settings;  // stored before the start; nothing: the defaults
    // The number of buzzes expected for one purchase. With nothing stored it is 1, so vibration is
    // on by default.
    int buzzes;
  } cases[] = {{nullptr, 1},
               {R"({"music":true,"sound":false,"vibration":true})", 1},
               {R"({"music":true,"sound":true,"vibration":false})", 0}};
  for (const auto& c : cases) {
    const char* what = c.settings ? c.settings : "nothing stored";
    platform::FixedDevice device;  // outlives the level
    // One store serves as the first two stores of the save, so the coins and settings written here
    // are what the level reads at its start.
    auto store = std::make_shared<platform::MemoryStore>();
    store->SetInt(game::Data::coin, 1000);
    if (c.settings) store->SetString(game::Data::Settings, c.settings);
    ShopScene shop({store, store, nullptr});
    ASSERT_TRUE(shop.scene.errors.empty()) << shop.scene.Errors();
    shop.scene.t.world.Provide<platform::Device>(device);

    game::BuildingController& pad = shop.Pad("Level/Shop1/Areas/A1");
    ASSERT_TRUE(shop.WalkOnto(pad)) << what;
    EXPECT_EQ(device.vibrations, 0) << what << ": paying is not a purchase yet";
    ASSERT_TRUE(
        shop.scene.t.StepUntil([&] { return pad.States() == game::BuildingStates::Show; }, 6.0))
        << what;
    // The extra second after the pad shows leaves room for the buzz to arrive, and for a surplus
    // one to be counted as well.
    shop.scene.t.Step(1.0);
    EXPECT_EQ(device.vibrations, c.buzzes) << what;
  }
}

}  // namespace
}  // namespace test
