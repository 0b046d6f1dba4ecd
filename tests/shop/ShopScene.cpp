/*
 * Moves the player by dragging the level's joystick as a finger would, and looks up buildings,
 * shops, prices and saved records for the tests. All walking ends in WalkPlayer: WalkOnto aims
 * WalkTo at the middle of a pad, and WalkTo goes through WalkPlayerTo, which may add a run-up.
 * WalletSteps works apart from that, comparing LocalData::coin with its last value; Start() must
 * come before the first Watch() to set that value.
 */
#include "shop/ShopScene.h"

#include <cassert>

#include "core/LocalData.h"
#include "platform/storage/JsonRecord.h"

namespace test {
namespace {

constexpr float Drag = 100.0f;  // pixels from the press: the knob at its rim
constexpr double WalkSeconds = 20.0;
constexpr float RunUp = 3.0f;  // m

}  // namespace

game::BuildingController& ShopScene::Pad(const char* path) const {
  auto* pad = scene.Node(path).GetComponent<game::BuildingController>();
  assert(pad && "a building of the level");
  return *pad;
}

game::ShopController& ShopScene::Shop(const char* name) const {
  auto* shop =
      scene.Node((std::string("Level/") + name).c_str()).GetComponent<game::ShopController>();
  assert(shop && "a shop of the level");
  return *shop;
}

glm::vec2 PlayerSpot() {
  assert(game::PlayerManager::Instance());
  const glm::vec3 p = game::PlayerManager::Instance()->GetNode().Position();
  return {p.x, p.z};
}

glm::vec2 ShopScene::PlayerAt() const { return PlayerSpot(); }

bool ShopScene::Walk(glm::vec2 towards, const std::function<bool()>& until,
                     const std::function<void()>& onFrame) {
  return WalkPlayer(scene.t, towards, until, onFrame, press);
}

bool WalkPlayer(TestWorld& t, glm::vec2 towards, const std::function<bool()>& until,
                const std::function<void()>& onFrame, glm::vec2 press) {
  t.PointerDown(press.x, press.y);
  // Tested before the first frame too, so a condition that already holds costs just the press and
  // the lift.
  bool done = until();
  for (double s = 0; s < WalkSeconds && !done; s += TestWorld::Frame) {
    // The direction is worked out anew each frame from where the player is now. With the press at
    // (300, 800), a goal due east puts the knob at (400, 800). A zero vector cannot be normalized,
    // so `until` has to hold before the player stands exactly on `towards`.
    const glm::vec2 knob = press + glm::normalize(towards - PlayerSpot()) * Drag;
    t.PointerMove(knob.x, knob.y);
    t.Step();
    if (onFrame) onFrame();
    done = until();
  }
  // One more frame runs with the finger up, so the level has seen the release before the caller
  // goes on. `done` is not tested again after it.
  t.PointerUp(press.x, press.y);
  t.Step();
  if (onFrame) onFrame();
  return done;
}

bool ShopScene::WalkTo(glm::vec2 to, const std::function<void()>& onFrame, float within) {
  return WalkPlayerTo(scene.t, to, onFrame, within, press);
}

bool WalkPlayerTo(TestWorld& t, glm::vec2 to, const std::function<void()>& onFrame, float within,
                  glm::vec2 press) {
  // The player turns as it walks, so it circles a spot close beside it rather than stopping on
  // it: from nearby it first backs off, to come at the spot from a run-up.
  const glm::vec2 away = PlayerSpot() - to;
  // Standing 1 m east of the spot, the player first heads for a point 3 m east of it and turns
  // back within 1 m of that. The result of the run-up is ignored; the walk to the spot decides.
  if (glm::length(away) > within && glm::length(away) < RunUp) {
    const glm::vec2 start = to + glm::normalize(away) * RunUp;
    WalkPlayer(
        t, start, [&] { return glm::length(start - PlayerSpot()) < 1.0f; }, onFrame, press);
  }
  return WalkPlayer(
      t, to, [&] { return glm::length(to - PlayerSpot()) < within; }, onFrame, press);
}

bool ShopScene::WalkOnto(const game::BuildingController& pad,
                         const std::function<void()>& onFrame) {
  const platform::Bounds b = pad.trigger->GetWorldBounds();
  const glm::vec3 centre = (b.min + b.max) * 0.5f;
  return WalkTo({centre.x, centre.z}, onFrame, 0.6f);
}

void WalletSteps::Start() {
  taken.clear();
  frames.clear();
  last = game::LocalData::coin;
}

void WalletSteps::Watch(const platform::World& world) {
  const int now = game::LocalData::coin;
  if (now == last) return;
  // Positive for coins spent, negative for coins gained.
  taken.push_back(last - now);
  frames.push_back(world.GetTime().frameCount);
  last = now;
}

std::string WalletSteps::Runs() const {
  std::string out;
  for (std::size_t i = 0; i < taken.size();) {
    // `j` moves past the run of equal steps starting at `i`, so 10, 10, 20 becomes "10x2 20x1".
    std::size_t j = i;
    while (j < taken.size() && taken[j] == taken[i]) ++j;
    out += (out.empty() ? "" : " ") + std::to_string(taken[i]) + "x" + std::to_string(j - i);
    i = j;
  }
  return out;
}

std::map<std::string, game::BuildData> SavedRecords(platform::RecordStore& store,
                                                    const char* shop) {
  return platform::LoadRecord(store, shop, std::map<std::string, game::BuildData>{});
}

std::map<std::string, int> PadPrices() {
  ShopScene shop;
  std::map<std::string, int> prices;
  for (const char* name : {"Shop1", "Shop2"})
    for (const auto& pad : shop.Shop(name).Buildings())
      prices[std::string(name) + "/" + pad->BuildId()] = pad->RequireCost();
  return prices;
}

}  // namespace test
