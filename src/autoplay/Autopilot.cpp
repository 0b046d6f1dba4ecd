#include "autoplay/Autopilot.h"

#include <glm/geometric.hpp>
#include <optional>

#include "actors/PlayerManager.h"
#include "core/LocalData.h"
#include "platform/scene/World.h"
#include "shop/BuildingController.h"
#include "shop/ShopController.h"

namespace autoplay {
namespace {

constexpr double WanderAfterGivingUp = 4.0;  // seconds
constexpr float ErrandMoved = 0.5f;          // units: a new errand target, not the same one

glm::vec2 PadCentre(const game::BuildingController& pad) {
  const platform::Bounds b = pad.trigger->GetWorldBounds();
  return {(b.min.x + b.max.x) * 0.5f, (b.min.z + b.max.z) * 0.5f};
}

bool Purchasable(const game::BuildingController& pad) {
  return pad.States() == game::BuildingStates::NeedGold && pad.trigger && pad.canvas &&
         pad.canvas->ActiveInHierarchy();
}

}  // namespace

Autopilot::Autopilot(std::uint64_t seed, Settings settings) : settings_(settings), random_(seed) {
  PickTarget();
}

void Autopilot::PickTarget() {
  target_ = {random_.Range(settings_.areaMin.x, settings_.areaMax.x),
             random_.Range(settings_.areaMin.y, settings_.areaMax.y)};
  bestDistance_ = 1e9f;
}

void Autopilot::Lift(platform::World& world) {
  if (pressed_) world.Input().Push({platform::InputEvent::Kind::PointerUp, 0, press_.x, press_.y});
  pressed_ = false;
}

game::BuildingController* Autopilot::AffordablePad(platform::World& world, glm::vec2 from) {
  if (pads_.empty() || !pads_.front()) {
    pads_.clear();
    std::vector<game::ShopController*> shops;
    for (std::size_t i = 0; i < world.RootCount(); ++i)
      world.Root(i)->CollectInSubtree(shops, true);
    for (const game::ShopController* shop : shops)
      pads_.insert(pads_.end(), shop->Buildings().begin(), shop->Buildings().end());
  }
  game::BuildingController* cheapest = nullptr;
  float best = 1e9f;
  for (const auto& handle : pads_) {
    game::BuildingController* pad = handle.Get();
    if (!pad || !Purchasable(*pad) || pad->RequireCost() > game::LocalData::coin) continue;
    // Cheapest first, the nearer of equal prices.
    const float d =
        static_cast<float>(pad->RequireCost()) * 1000.0f + glm::length(PadCentre(*pad) - from);
    if (d < best) {
      best = d;
      cheapest = pad;
    }
  }
  return cheapest;
}

void Autopilot::Feed(platform::World& world) {
  using Kind = platform::InputEvent::Kind;
  const game::PlayerManager* player = game::PlayerManager::Instance();
  if (!player) return;  // still loading
  const glm::vec3 p = player->GetNode().Position();
  const glm::vec2 at(p.x, p.z);
  const double now = world.GetTime().time;

  if (buying_ && !Purchasable(*buying_)) {  // bought: back to looking round
    buying_ = {};
    standingSince_ = -1.0;
    PickTarget();
    lastProgress_ = now;
  }
  if (!buying_ && now >= padsAfter_ && game::LocalData::coin > 0) {
    if (game::BuildingController* pad = AffordablePad(world, at)) {
      buying_ = pad;
      target_ = PadCentre(*pad);
      bestDistance_ = 1e9f;
      lastProgress_ = now;
    }
  }

  std::optional<glm::vec2> errand;
  if (!buying_) errand = serve_.Target(world, *player);
  if (errand && glm::length(*errand - target_) > ErrandMoved) {
    target_ = *errand;
    bestDistance_ = 1e9f;
    lastProgress_ = now;
  }

  const glm::vec2 offset = target_ - at;
  const float distance = glm::length(offset);
  if (distance < bestDistance_ - 0.05f) {
    bestDistance_ = distance;
    lastProgress_ = now;
  }
  const bool stuck = now - lastProgress_ > settings_.stuckSeconds;
  if (buying_) {
    if (standingSince_ < 0.0 && distance < settings_.padDistance) standingSince_ = now;
    const bool standing = standingSince_ >= 0.0;
    if ((standing && now - standingSince_ > settings_.padWaitSeconds) || (!standing && stuck)) {
      // Give up on it for a while, or it would walk into the same wall again.
      buying_ = {};
      standingSince_ = -1.0;
      padsAfter_ = now + WanderAfterGivingUp;
      Lift(world);
      PickTarget();
      lastProgress_ = now;
      return;
    }
    if (standing) {  // on the pad: hands off while it is paid
      Lift(world);
      return;
    }
  } else if (errand) {
    if (serve_.Arrived()) {  // at a counter while the goods come onto the tray
      Lift(world);
      lastProgress_ = now;
      return;
    }
    if (stuck) {
      serve_.GiveUp(now);
      Lift(world);
      PickTarget();
      lastProgress_ = now;
      return;
    }
  } else if (distance < settings_.arriveDistance || stuck) {
    Lift(world);
    PickTarget();
    lastProgress_ = now;
    return;
  }
  const platform::Screen& screen = world.GetScreen();
  if (!pressed_) {
    // In the joystick's area, above its resting base: a touch there brings the base under the
    // finger, so the drag is measured from the press (a touch on the resting knob would be
    // measured from the base's rest instead).
    press_ = {screen.width * 0.5f, screen.height * 0.4f};
    world.Input().Push({Kind::PointerDown, 0, press_.x, press_.y});
    pressed_ = true;
  }
  // The knob's x is the world's x and its y the world's z: drag the way the spot lies.
  const glm::vec2 drag = press_ + offset / distance * (settings_.dragPixels * screen.width);
  world.Input().Push({Kind::PointerMove, 0, drag.x, drag.y});
}

}  // namespace autoplay
