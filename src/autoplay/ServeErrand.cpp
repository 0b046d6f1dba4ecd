/*
 * Picks one walking target per frame for the shop's loop, trying a customer to serve, then money
 * on the floor, then a counter to fetch from. Target first rebuilds the list of waiting customers
 * and the tray count, which the serving and fetching choices read. Once a counter is chosen,
 * fetching_ keeps the bot on it and skips the other two choices until the tray is full enough, the
 * wait runs out or the counter closes. The chosen node is remembered in aim_, so that GiveUp can
 * put it on a short list of targets to pass over.
 */
#include "autoplay/ServeErrand.h"

#include <glm/geometric.hpp>

#include "actors/CustomerController.h"
#include "actors/CustomerCreateManager.h"
#include "actors/GameManager.h"
#include "actors/PlayerManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "shop/CommodityCounter.h"
#include "shop/ShopController.h"

namespace autoplay {
namespace {

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

bool Waiting(const game::CustomerController& c) {
  return c.IsLive() && c.GetNode().ActiveInHierarchy() &&
         (c.states == game::CustomerStates::WaitingCoffee ||
          c.states == game::CustomerStates::TakeAway);
}

// A manual counter must have items in its slots, while any other counts as open with empty slots
// too, so the bot may go there and wait.
bool Open(const game::CommodityCounter& counter) {
  return counter.States() == game::BuildingStates::Show && counter.collectCollider &&
         counter.collectCollider->IsLive() && (!counter.isManual || counter.ItemsInSlots() > 0);
}

}  // namespace

void ServeErrand::FindPlaces(platform::World& world) {
  spawners_.clear();
  customers_.clear();
  counters_.clear();
  std::vector<game::CustomerCreateManager*> spawners;
  std::vector<game::ShopController*> shops;
  for (std::size_t i = 0; i < world.RootCount(); ++i) {
    world.Root(i)->CollectInSubtree(spawners, true);
    world.Root(i)->CollectInSubtree(shops, true);
  }
  spawners_.assign(spawners.begin(), spawners.end());
  // One child cache per spawner, matched by index; clearing customers_ above keeps entries of
  // earlier spawners from being reused.
  customers_.resize(spawners_.size());
  for (const game::ShopController* shop : shops)
    for (const auto& pad : shop->Buildings())
      if (auto* counter = dynamic_cast<game::CommodityCounter*>(pad.Get()))
        counters_.emplace_back(counter);
  if (auto* hub = game::GameManager::Instance()) money_ = hub->MoneyContent();
}

bool ServeErrand::Avoided(const platform::Node& node, double now) const {
  // Entries are not removed: they lapse when the clock reaches until, and an empty handle matches
  // no node.
  for (const Avoid& a : avoided_)
    if (now < a.until && a.node.Get() == &node) return true;
  return false;
}

void ServeErrand::GiveUp(double now) {
  // The array is used as a ring, so a ninth entry overwrites the oldest of the eight, even if its
  // time is not up.
  avoided_[nextAvoid_] = {aim_, now + settings_.giveUpSeconds};
  nextAvoid_ = (nextAvoid_ + 1) % avoided_.size();
  aim_ = {};
  fetching_ = {};
  standingSince_ = -1.0;
  arrived_ = false;
}

std::optional<glm::vec2> ServeErrand::Target(platform::World& world,
                                             const game::PlayerManager& player) {
  if (spawners_.empty() || !spawners_.front()) FindPlaces(world);
  const double now = world.GetTime().time;
  const glm::vec2 at = Flat(player.GetNode().Position());
  // These are plain pointers, refilled on every call, so they must not be used beyond the current
  // frame.
  waiting_.clear();
  for (std::size_t s = 0; s < spawners_.size(); ++s) {
    if (!spawners_[s]) continue;
    customers_[s].ForEach(spawners_[s]->GetNode(), [this](game::CustomerController& c) {
      if (Waiting(c)) waiting_.push_back(&c);
    });
  }
  onTray_.Count(player.trayQueue);
  std::optional<glm::vec2> target;
  // Serving and money wait while a counter is being visited; otherwise the first item on the tray
  // would pull the bot away before it had enough.
  if (!fetching_) target = ServeTarget(player, at, now);
  if (!target && !fetching_) target = MoneyTarget(at, now);
  if (!target) target = FetchTarget(player, at, now);
  if (!target) aim_ = {};
  return target;
}

std::optional<glm::vec2> ServeErrand::ServeTarget(const game::PlayerManager& player, glm::vec2 at,
                                                  double now) {
  if (player.TrayCoffeeNum() <= 0) return std::nullopt;
  const game::CustomerController* nearest = nullptr;
  float best = 1e9f;
  for (const game::CustomerController* c : waiting_) {
    // A customer whose goods are not on the tray is passed over even when nearest, so mixed goods
    // go to whoever can be served now.
    if (Avoided(c->GetNode(), now) || onTray_.Of(c->commodityType) == 0) continue;
    const float d = glm::length(Flat(c->GetNode().Position()) - at);
    if (d < best) {
      best = d;
      nearest = c;
    }
  }
  if (!nearest) return std::nullopt;
  aim_ = &nearest->GetNode();
  return Flat(nearest->GetNode().Position());
}

std::optional<glm::vec2> ServeErrand::MoneyTarget(glm::vec2 at, double now) {
  if (!money_) return std::nullopt;
  const platform::Node* nearest = nullptr;
  float best = 1e9f;
  for (std::size_t i = 0; i < money_->ChildCount(); ++i) {
    const platform::Node* coin = money_->Child(i);
    if (!coin->ActiveSelf() || !coin->HasTag("GroundMoney") || Avoided(*coin, now)) continue;
    const float d = glm::length(Flat(coin->Position()) - at);
    if (d < best) {
      best = d;
      nearest = coin;
    }
  }
  if (!nearest) return std::nullopt;
  // The handle takes a non-const node; aim_ is only stored and compared by address here, and the
  // coin is not changed through it.
  aim_ = const_cast<platform::Node*>(nearest);
  return Flat(nearest->Position());
}

std::optional<glm::vec2> ServeErrand::FetchTarget(const game::PlayerManager& player, glm::vec2 at,
                                                  double now) {
  arrived_ = false;
  if (!fetching_) {
    standingSince_ = -1.0;
    // The goods of the customer nearest the player, from the nearest counter that has them.
    float best = 1e9f;
    for (const game::CustomerController* c : waiting_) {
      for (const auto& counter : counters_) {
        if (!counter || !Open(*counter) || counter->commodityType != c->commodityType ||
            Avoided(counter->GetNode(), now))
          continue;
        // Both distances start at the player and their sum decides: a customer at 4 with a counter
        // at 2 (6) beats a customer at 3 with a counter at 6 (9).
        const float d = glm::length(Flat(c->GetNode().Position()) - at) +
                        glm::length(Flat(counter->GetNode().Position()) - at);
        if (d < best) {
          best = d;
          fetching_ = counter;
        }
      }
    }
    if (!fetching_) return std::nullopt;
  }
  const game::CommodityCounter& counter = *fetching_;
  int wanted = 0;
  for (const game::CustomerController* c : waiting_)
    if (c->commodityType == counter.commodityType) ++wanted;
  // Rounded up to an even number, then kept between 2 and trayGoal, which must therefore be at
  // least 2. With a goal of 6, three waiting customers give 4, none give 2 and seven give 6.
  wanted = std::clamp(wanted + wanted % 2, 2, settings_.trayGoal);
  const platform::Bounds box = counter.collectCollider->GetWorldBounds();
  const glm::vec2 middle = (Flat(box.min) + Flat(box.max)) * 0.5f;
  const bool inside = at.x > box.min.x && at.x < box.max.x && at.y > box.min.z && at.y < box.max.z;
  // Set on first entry only; stepping out again does not reset it, so the wait runs on from that
  // moment.
  if (inside && standingSince_ < 0.0) standingSince_ = now;
  const double stood = standingSince_ < 0.0 ? 0.0 : now - standingSince_;
  const bool enough = onTray_.Of(counter.commodityType) >= wanted;
  // With the default 6 seconds, the bot leaves after 6 if it carries anything and after 12 with an
  // empty tray. Clearing fetching_ lets the next call consider customers and money again.
  if (!Open(counter) || enough || (player.TrayCoffeeNum() > 0 && stood > settings_.waitSeconds) ||
      stood > 2.0 * settings_.waitSeconds) {
    fetching_ = {};
    standingSince_ = -1.0;
    return std::nullopt;  // the next frame serves
  }
  aim_ = &fetching_->GetNode();
  // Being inside is not enough: it walks on until less than 0.5 units from the middle, so it does
  // not stop at the very edge.
  arrived_ = inside && glm::length(middle - at) < 0.5f;
  return middle;
}

}  // namespace autoplay
