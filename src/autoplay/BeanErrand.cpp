/*
 * Moves beans from a bean area to a manual counter's intake as a small state machine: idle, fetch,
 * pour in. Each call to Target counts the beans on the tray, advances the state from that count
 * and from what is left in the area, and returns the centre of the volume to stand in. Nothing
 * here picks up or pours; a change in the tray count is the sign of progress, and a stand without
 * one ends the step. Places are kept as handles and searched for again once the first area's
 * handle is empty.
 */
#include "autoplay/BeanErrand.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "actors/PlayerManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "shop/CoffeeBean.h"
#include "shop/CommodityCounter.h"
#include "shop/PutInCoffeeBean.h"
#include "shop/ShopController.h"

namespace autoplay {
namespace {

using game::BuildingStates;

constexpr int PickedTogether = 2;  // the player picks up beans in pairs

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

glm::vec2 Centre(const platform::Bounds& b) { return Flat((b.min + b.max) * 0.5f); }

// How far `p` lies outside the volume's footprint (0 inside it).
float Gap(const platform::Bounds& b, glm::vec2 p) {
  // The point's y holds world z, hence the z bounds. Clamping gives the nearest point of the box:
  // with x and z both from 0 to 2, p (5, 6) gives (2, 2), a gap of 5.
  const glm::vec2 nearest(std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.z, b.max.z));
  return glm::length(p - nearest);
}

}  // namespace

int BeanErrand::Area::Beans(bool takeable) const {
  const game::CoffeeBean* bean = area.Get();
  if (!bean || bean->States() != BuildingStates::Show || !bean->GetNode().ActiveInHierarchy())
    return 0;
  const platform::Node* points = slots.Get();
  int beans = 0;
  for (std::size_t i = 0; points && i < points->ChildCount(); ++i) {
    const platform::Node& slot = *points->Child(i);
    // Any child fills a slot; to count as takeable, the first child must carry the tag too.
    if (slot.ChildCount() > 0 && (!takeable || slot.Child(0)->HasTag("CoffeeBean"))) ++beans;
  }
  return beans;
}

const platform::BoxCollider* BeanErrand::Intake::Volume() const {
  const game::PutInCoffeeBean* put = intake.Get();
  const game::CommodityCounter* counter = put ? put->parentScript.Get() : nullptr;
  if (!counter || counter->States() != BuildingStates::Show) return nullptr;
  const platform::BoxCollider* box = volume.Get();
  return box && box->IsLive() ? box : nullptr;
}

void BeanErrand::FindPlaces(platform::World& world) {
  areas_.clear();
  intakes_.clear();
  std::vector<game::ShopController*> shops;
  for (std::size_t i = 0; i < world.RootCount(); ++i) world.Root(i)->CollectInSubtree(shops, true);
  for (const game::ShopController* shop : shops) {
    for (const auto& building : shop->Buildings())
      if (auto* area = dynamic_cast<game::CoffeeBean*>(building.Get()))
        areas_.push_back({area, area->GetNode().Find("Points")});
    std::vector<game::PutInCoffeeBean*> intakes;
    shop->GetNode().CollectInSubtree(intakes, true);
    for (game::PutInCoffeeBean* intake : intakes)
      intakes_.push_back({intake, intake->GetNode().GetComponent<platform::BoxCollider>()});
  }
}

BeanErrand::Area BeanErrand::AreaWithBeans(glm::vec2 from) const {
  // With no intake open, fetched beans would have nowhere to go, so an empty Area tells Target not
  // to start.
  if (!NearestIntake(from).intake) return {};
  Area nearest;
  float best = 1e9f;
  for (const Area& place : areas_) {
    const game::CoffeeBean* area = place.area.Get();
    // The player takes beans in pairs: a lone bean is no errand.
    if (!area || !area->collectCollider || place.Beans(true) < PickedTogether) continue;
    const float d = glm::length(Centre(area->collectCollider->GetWorldBounds()) - from);
    if (d < best) {
      best = d;
      nearest = place;
    }
  }
  return nearest;
}

BeanErrand::Intake BeanErrand::NearestIntake(glm::vec2 from) const {
  Intake nearest;
  float best = 1e9f;
  for (const Intake& intake : intakes_) {
    const platform::BoxCollider* volume = intake.Volume();
    if (!volume) continue;
    const float d = glm::length(Centre(volume->GetWorldBounds()) - from);
    if (d < best) {
      best = d;
      nearest = intake;
    }
  }
  return nearest;
}

std::optional<platform::Bounds> BeanErrand::Volume() const {
  const game::CoffeeBean* area = area_.area.Get();
  if (step_ == Step::Fetch && area && area->collectCollider)
    return area->collectCollider->GetWorldBounds();
  if (step_ == Step::PourIn)
    if (const platform::BoxCollider* volume = intake_.Volume()) return volume->GetWorldBounds();
  return std::nullopt;
}

void BeanErrand::GiveUp(double now) {
  // Idle alone would let the errand restart at once; restUntil_ holds back fetching and also
  // pouring, even with beans on the tray.
  step_ = Step::Idle;
  arrived_ = false;
  restUntil_ = now + RestSeconds;
}

std::optional<glm::vec2> BeanErrand::Target(platform::World& world,
                                            const game::PlayerManager& player) {
  const double now = world.GetTime().time;
  if (areas_.empty() || !areas_.front().area) FindPlaces(world);
  const glm::vec2 at = Flat(player.GetNode().Position());
  int tray = 0;
  if (const platform::Node* model = player.trayModel.Get()) {
    onTray_.Count(*model);
    tray = onTray_.Of(game::CommodityType::CoffeeBean);
  }
  if (tray != tray_) unchangedSince_ = now;
  tray_ = tray;

  const Step was = step_;
  const bool wasArrived = arrived_;
  // Landing and claimed beans count here, so a brief lack of takeable ones does not end the visit.
  // With one bean left, a tray of 2 goes on to pouring and an empty tray drops to idle.
  if (step_ == Step::Fetch && area_.Beans(false) < PickedTogether)
    step_ = tray > 0 ? Step::PourIn : Step::Idle;
  if (step_ == Step::PourIn && tray == 0) step_ = Step::Idle;
  // Checked after the endings above, so a finished errand can lead into the next within the same
  // frame.
  if (step_ == Step::Idle && now >= restUntil_) {
    if (tray > 0)
      step_ = Step::PourIn;
    else if ((area_ = AreaWithBeans(at)).area)
      step_ = Step::Fetch;
  }
  // Chosen once on entering the step and then kept, so the goal does not swing between two intakes
  // as the player moves.
  if (step_ == Step::PourIn && was != Step::PourIn) intake_ = NearestIntake(at);

  const std::optional<platform::Bounds> volume = Volume();
  if (!volume) {
    step_ = Step::Idle;
    arrived_ = false;
    return std::nullopt;
  }
  // In the volume while the body still reaches into it from outside, as its trigger counts.
  if (!body_ || &body_->GetNode() != &player.GetNode())
    body_ = player.GetNode().GetComponent<platform::Collider>();
  const platform::Collider* body = body_.Get();
  // Slightly less than half the body's width: a body 1.0 wide gets 0.4, so it overlaps the volume
  // by about 0.1 before it counts as arrived.
  const float reach =
      body ? (body->GetWorldBounds().max.x - body->GetWorldBounds().min.x) * 0.4f : 0.0f;
  arrived_ = Gap(*volume, at) < reach;
  // Restarting on a new step and on arrival keeps the walk out of the standing time.
  if (step_ != was || (arrived_ && !wasArrived)) unchangedSince_ = now;
  if (arrived_ && now - unchangedSince_ > StandSeconds) {
    if (step_ == Step::Fetch && tray > 0) {  // what could be taken is on the tray
      step_ = Step::PourIn;
      // The next frame already begins in PourIn and would not see the step change, so the intake
      // and the clock are set here.
      intake_ = NearestIntake(at);
      arrived_ = false;
      unchangedSince_ = now;
    } else {
      GiveUp(now);
    }
    return std::nullopt;
  }
  return Centre(*volume);
}

}  // namespace autoplay
