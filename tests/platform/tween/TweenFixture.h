#pragma once

#include <gtest/gtest.h>

#include "platform/tween/Tween.h"
#include "support/TestWorld.h"

namespace test {

/// A headless world with the tween system in place.
class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() : tweens(*t.world.AddSystem<platform::TweenSystem>()) {}

  TestWorld t;
  platform::TweenSystem& tweens;
};

}  // namespace test
