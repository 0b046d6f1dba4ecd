/*
 * Loads each listed icon through the resource loader and inspects its alpha channel. The asset
 * root comes from the environment, with a relative folder as the fallback. A picture passes when
 * its first pixel is fully transparent, enough of it is drawn and some pixels are partly
 * transparent.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/resources/Resources.h"

namespace {

platform::Resources GameResources() {
  const char* assets = std::getenv("CORTADO_ASSETS");
  return platform::Resources(assets ? assets : "assets");
}

// The pictures the game asks for by path: the HUD, the goods in their menu order, the staff
// desk, the double-time bonus, and the interface pieces.
const char* const IconPaths[] = {
    "Icon/Coin",
    "Icon/Coffee",
    "Icon/Frappuccino",
    "Icon/Latte",
    "Icon/MilkTea",
    "Icon/Cake",
    "Icon/CoffeeBean",
    "Icon/Magnet",
    "Icon/Missions",
    "Icon/SignIn",
    "Icon/Settings",
    "Icon/Close",
    "Icon/Ad",
    "Icon/Waiter",
    "Icon/Tray",
    "Icon/Car",
    "Icon/Boost",
    "Icon/RandomEvent/state_DoubleTime",
    "Icon/RandomEvent/bg_DoubleTime",
    "Icon/Ui/Panel",
    "Icon/Ui/Button",
    "Icon/Ui/ButtonWide",
    "Icon/Ui/JoystickBase",
    "Icon/Ui/JoystickKnob",
    "Icon/Ui/FillBar",
    "Icon/Ui/FillBarBack",
    "Icon/Ui/Ring",
    "Icon/Ui/SignInDay",
    "Icon/Ui/SignInDay7",
};

TEST(IconAssets, EveryIconLoadsWithSmoothTransparentEdges) {
  const auto resources = GameResources();
  for (const char* path : IconPaths) {
    platform::ContentError error;
    const auto picture = resources.LoadPicture(path, &error);
    // A failed load ends the whole test here, so later icons go unchecked; the EXPECT lines below
    // let the loop go on.
    ASSERT_TRUE(picture) << error.ToString();
    EXPECT_GE(picture->width, 32) << path;
    int opaque = 0, partial = 0;
    // Starting at 3 and stepping by 4 visits just the alpha byte of each RGBA pixel.
    for (std::size_t i = 3; i < picture->rgba.size(); i += 4) {
      opaque += picture->rgba[i] == 255;
      partial += picture->rgba[i] > 0 && picture->rgba[i] < 255;
    }
    const int pixels = picture->width * picture->height;
    EXPECT_EQ(picture->rgba[3], 0) << path << ": the corner is see-through";
    // A 32x32 icon has 1024 pixels, so at least 103 must be non-transparent.
    EXPECT_GT(opaque + partial, pixels / 10) << path << ": something is drawn";
    EXPECT_GT(partial, 0) << path << ": edges are anti-aliased";
  }
}

}  // namespace
