/*
 * Steers the player with a simulated finger: To turns the way still to go into a joystick drag
 * before each frame, Until runs the frames, and Release lifts the finger. Carry and At use the
 * PlayerManager instance unchecked, so a level must be loaded first.
 */
#include "actors/PlayerWalk.h"

#include "actors/GameManager.h"
#include "actors/PlayerManager.h"
#include "shop/CoffeeController.h"

namespace test {
namespace {

constexpr glm::vec2 Touch{540.0f, 1000.0f};  // on the touch area, above the joystick's rest
constexpr float DragPixels = 100.0f;

}  // namespace

const platform::Node* FloorMoney() {
  const game::GameManager* hub = game::GameManager::Instance();
  const platform::Node* container = hub ? hub->MoneyContent() : nullptr;
  for (std::size_t i = 0; container && i < container->ChildCount(); ++i)
    if (const platform::Node* n = container->Child(i); n->ActiveSelf() && n->HasTag("GroundMoney"))
      return n;
  return nullptr;
}

glm::vec2 PlayerWalk::At() const {
  const glm::vec3 p = game::PlayerManager::Instance()->GetNode().Position();
  return {p.x, p.z};
}

void PlayerWalk::Step() {
  if (step_)
    step_();
  else
    t_.Step();
}

// Looks before each frame and once more after the last, so 0 seconds still evaluates `done` once
// without stepping.
bool PlayerWalk::Until(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds; t += TestWorld::Frame) {
    if (done()) return true;
    Step();
  }
  return done();
}

void Carry(TestWorld& t, std::initializer_list<game::CommodityType> goods) {
  game::PlayerManager& player = *game::PlayerManager::Instance();
  std::size_t column = 0;
  for (const game::CommodityType type : goods) {
    platform::Node& stack = *player.trayQueue[column++ % player.trayQueue.size()];
    platform::Node* item = t.world.CreateNode("Goods", &stack);
    // The new item is already a child of the stack, hence the minus one: the first lies at height
    // 0, the second at 0.81.
    item->SetLocalPosition({0.0f, 0.81f * static_cast<float>(stack.ChildCount() - 1), 0.0f});
    item->AddComponent<game::CoffeeController>()->type = type;
    ++player.trayCoffeeNum;
  }
  player.trayModel->SetActive(true);
}

bool PlayerWalk::To(glm::vec2 point, float within, double maxSeconds) {
  return Until(
      [&] {
        const glm::vec2 offset = point - At();
        const float distance = glm::length(offset);
        // Returning here also keeps a distance of 0 out of the division below.
        if (distance <= within) return true;
        if (!down_) {
          t_.PointerDown(Touch.x, Touch.y);
          down_ = true;
        }
        // Pointer y grows up the screen, which is +z on the floor.
        const glm::vec2 drag = offset / distance * DragPixels;
        t_.PointerMove(Touch.x + drag.x, Touch.y + drag.y);
        return false;
      },
      maxSeconds);
}

void PlayerWalk::Release() {
  if (!down_) return;
  t_.PointerUp(Touch.x, Touch.y);
  down_ = false;
  Step();
}

}  // namespace test
