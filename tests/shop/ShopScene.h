#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "actors/MainScene.h"
#include "shop/BuildingController.h"
#include "shop/ShopController.h"

namespace test {

/// Where a walking finger presses the joystick's area, window pixels: away from the resting knob.
inline constexpr glm::vec2 WalkPress{300.0f, 800.0f};

/// A finger on the joystick of the level in `t`, pressed at `press`, dragging towards `towards`
/// (x, z) until `until` holds, then lifting; false when that does not happen in 20 s. `onFrame`
/// runs after every frame.
bool WalkPlayer(TestWorld& t, glm::vec2 towards, const std::function<bool()>& until,
                const std::function<void()>& onFrame = {}, glm::vec2 press = WalkPress);
/// The same, until the player is `within` of (x, z). The player turns as it walks and homes in
/// on a spot in a curve: ask for no less than 0.3.
bool WalkPlayerTo(TestWorld& t, glm::vec2 to, const std::function<void()>& onFrame = {},
                  float within = 0.3f, glm::vec2 press = WalkPress);
/// Where the player stands, (x, z).
glm::vec2 PlayerSpot();

/// The real level with a save, and a finger on the joystick that walks the barista about.
class ShopScene {
 public:
  explicit ShopScene(platform::SaveStores save = {}, const platform::TermSource* terms = nullptr,
                     platform::UtcClock* clock = nullptr)
      : scene(std::move(save), terms, clock) {}

  MainScene scene;
  glm::vec2 press = WalkPress;  ///< where its finger presses, window pixels

  /// The building at a scene path ("Level/Shop1/Areas/A1").
  [[nodiscard]] game::BuildingController& Pad(const char* path) const;
  [[nodiscard]] game::ShopController& Shop(const char* name = "Shop1") const;
  /// Drags the joystick towards `towards` (x, z) until `until` holds, then lifts the finger;
  /// false when that does not happen in 20 s. `onFrame` runs after every frame.
  bool Walk(glm::vec2 towards, const std::function<bool()>& until,
            const std::function<void()>& onFrame = {});
  /// Drags the joystick towards (x, z) until the player is `within` of it, then lifts the
  /// finger; false when it does not get there in 20 s. `onFrame` runs after every frame. The
  /// player turns as it walks and homes in on a spot in a curve: ask for no less than 0.3.
  bool WalkTo(glm::vec2 to, const std::function<void()>& onFrame = {}, float within = 0.3f);
  /// Walks well into the building's pad.
  bool WalkOnto(const game::BuildingController& pad, const std::function<void()>& onFrame = {});
  [[nodiscard]] glm::vec2 PlayerAt() const;
};

/// Every change of the wallet while it watches: how many coins each step took, and the frame.
struct WalletSteps {
  std::vector<int> taken;
  std::vector<std::uint64_t> frames;
  int last = 0;

  void Start();
  /// Call once a frame.
  void Watch(const platform::World& world);
  /// The steps as runs: "10x20 20x10".
  [[nodiscard]] std::string Runs() const;
};

/// What each pad of both shops costs in a fresh game, by "Shop1/A1" (the kill tests tell coins
/// paid into a pad from coins lost with it).
std::map<std::string, int> PadPrices();

/// The records a save holds for a shop, by build id (none saved: empty).
std::map<std::string, game::BuildData> SavedRecords(platform::RecordStore& store, const char* shop);

}  // namespace test
