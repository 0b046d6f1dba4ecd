#include "autoplay/Autopilot.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "actors/GameManager.h"
#include "actors/PlayerManager.h"
#include "actors/StaffManager.h"
#include "core/LocalData.h"
#include "platform/nav/NavGrid.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "presentation/MenuManager.h"
#include "progression/EventController.h"
#include "progression/Magnet.h"
#include "progression/MissionManager.h"
#include "progression/RandomEvents.h"
#include "progression/SignInManager.h"
#include "shop/AreaController.h"
#include "shop/BuildingController.h"
#include "shop/CoffeeBean.h"
#include "shop/CommodityCounter.h"
#include "shop/ShopController.h"

namespace autoplay {
namespace {

constexpr double WanderAfterGivingUp = 4.0;  // seconds
constexpr float ErrandMoved = 0.5f;          // units: a new errand target, not the same one
constexpr double ReplanSeconds = 1.0;
constexpr float CornerReached = 0.35f;     // units: close enough to a corner to head for the next
constexpr float SnappedTooFar = 1.5f;      // units between a path's end and its target
constexpr float FreeStepSkipped = 1.2f;    // units
constexpr double StaffShownSeconds = 3.6;  // a hire's close-up, the joystick blocked
constexpr int SpotTries = 8;               // random spots tried for one on open floor

glm::vec2 PadCentre(const game::BuildingController& pad) {
  const platform::Bounds b = pad.trigger->GetWorldBounds();
  return {(b.min.x + b.max.x) * 0.5f, (b.min.z + b.max.z) * 0.5f};
}

bool Purchasable(const game::BuildingController& pad) {
  return pad.States() == game::BuildingStates::NeedGold && pad.trigger && pad.canvas &&
         pad.canvas->ActiveInHierarchy();
}

// Inside the desk's trigger, where the panel opens.
bool OnMat(const game::StaffManager& desk, const glm::vec3& at) {
  const auto* trigger = desk.GetNode().GetComponent<platform::BoxCollider>();
  if (!trigger) return false;
  const platform::Bounds b = trigger->GetWorldBounds();
  return at.x > b.min.x && at.x < b.max.x && at.z > b.min.z && at.z < b.max.z;
}

bool Shown(const platform::Node* node) { return node && node->ActiveInHierarchy(); }

// The dimmed page on the screen, if any: it takes every touch until it is closed.
const platform::Node* OpenPage() {
  const game::MenuManager* menu = game::MenuManager::Instance();
  const game::RandomEvents* events = game::RandomEvents::Instance();
  for (const platform::Node* page :
       {menu ? menu->signInPage.Get() : nullptr, menu ? menu->missionPage.Get() : nullptr,
        menu ? menu->settingPage.Get() : nullptr, menu ? menu->magnetDetail.Get() : nullptr,
        events ? events->eventDetail.Get() : nullptr})
    if (Shown(page)) return page;
  return nullptr;
}

// A reward page's ad button, or its close button while no ad can be had.
const platform::Node* AdOrClose(const platform::Node& content) {
  const platform::Node* ad = content.Find("AdBtn");
  const auto* button = Shown(ad) ? ad->GetComponent<platform::Button>() : nullptr;
  return button && button->Interactable() ? ad : content.Find("CloseBtn");
}

int CoinsOnTheFloor() {
  const game::GameManager* hub = game::GameManager::Instance();
  const platform::Node* floor = hub ? hub->MoneyContent() : nullptr;
  int coins = 0;
  for (std::size_t i = 0; floor && i < floor->ChildCount(); ++i)
    if (floor->Child(i)->ActiveSelf() && floor->Child(i)->HasTag("GroundMoney")) ++coins;
  return coins;
}

}  // namespace

Autopilot::Autopilot(std::uint64_t seed, Settings settings) : settings_(settings), random_(seed) {
  PickTarget();
}

void Autopilot::PickTarget() {
  // A spot on open floor: one inside a locked area would have it push against the area's
  // fence, and stand on the pad in front of it, which takes the wallet.
  const game::GameManager* hub = game::GameManager::Instance();
  const platform::NavGrid* grid = hub ? hub->navGrid.Get() : nullptr;
  for (int tries = 0; tries < SpotTries; ++tries) {
    target_ = {random_.Range(settings_.areaMin.x, settings_.areaMax.x),
               random_.Range(settings_.areaMin.y, settings_.areaMax.y)};
    if (!grid || !grid->Cells().BlockedAt(target_)) break;
  }
  bestDistance_ = 1e9f;
}

std::size_t Autopilot::ShopAt(glm::vec2 p) const {
  for (std::size_t i = 0; i < shopCentres_.size(); ++i) {
    const glm::vec2 off = glm::abs(p - shopCentres_[i]);
    if (off.x < settings_.shopHalfSize.x && off.y < settings_.shopHalfSize.y) return i;
  }
  return shopCentres_.size();
}

float Autopilot::Route(glm::vec3 from, double now) {
  const glm::vec2 at(from.x, from.z);
  game::GameManager* hub = game::GameManager::Instance();
  platform::NavGrid* grid = hub ? hub->navGrid.Get() : nullptr;
  // Within a shop it walks straight at things, as a player does; out of it or into another it
  // needs the way through the doors, and to a pad the way round the fences of locked areas
  // (straight on it would push against one for good). Only pads: straight on always, as a way
  // past the counters would put goods on the tray and coins in the wallet.
  const std::size_t shop = ShopAt(at);
  if (!grid || !settings_.runsTheShop ||
      (!buying_ && shop < shopCentres_.size() && shop == ShopAt(target_))) {
    path_.clear();
    pathGoal_ = glm::vec2(1e9f);
    steer_ = target_;
    return glm::length(target_ - at);
  }
  if (glm::length(target_ - pathGoal_) > 0.1f || now - pathAt_ > ReplanSeconds) {
    if (!grid->FindPath(from, {target_.x, from.y, target_.y}, path_)) path_.clear();
    pathGoal_ = target_;
    pathAt_ = now;
  }
  // The grid snaps an unreachable goal to the nearest free point; the last stretch still aims
  // at the target itself (a pad or a customer's spot may lie inside a blocked cell). A path
  // that ends far from the target (the grid not yet told of a building) is no use: straight on.
  // Close by tables the body stands where the grid (for thinner walkers) has no room; the path
  // then starts with a step to the nearest free point, often across the furniture: skip it.
  std::size_t next = path_.size() > 2 && glm::length(path_[1] - at) < FreeStepSkipped ? 2 : 1;
  while (next + 1 < path_.size() && glm::length(path_[next] - at) < CornerReached) ++next;
  if (next + 1 >= path_.size() || glm::length(path_.back() - target_) > SnappedTooFar) {
    steer_ = target_;
    return glm::length(target_ - at);
  }
  steer_ = path_[next];
  float left = glm::length(path_[next] - at);
  for (std::size_t i = next + 1; i < path_.size(); ++i)
    left += glm::length(path_[i] - path_[i - 1]);
  return left + glm::length(target_ - path_.back());
}

void Autopilot::Lift(platform::World& world) {
  if (pressed_) world.Input().Push({platform::InputEvent::Kind::PointerUp, 0, press_.x, press_.y});
  pressed_ = false;
}

bool Autopilot::ManualCounterOpen(const game::BuildingController& pad) const {
  for (const auto& handle : pads_) {
    const auto* counter = dynamic_cast<const game::CommodityCounter*>(handle.Get());
    if (counter && counter->isManual && counter->States() == game::BuildingStates::Show &&
        counter->ParentShopScript() == pad.ParentShopScript())
      return true;
  }
  return false;
}

game::BuildingController* Autopilot::AffordablePad(platform::World& world, glm::vec2 from) {
  if (pads_.empty() || !pads_.front()) {
    pads_.clear();
    std::vector<game::ShopController*> shops;
    for (std::size_t i = 0; i < world.RootCount(); ++i)
      world.Root(i)->CollectInSubtree(shops, true);
    shopCentres_.clear();
    for (const game::ShopController* shop : shops) {
      pads_.insert(pads_.end(), shop->Buildings().begin(), shop->Buildings().end());
      const glm::vec3 centre = shop->GetNode().Position();
      shopCentres_.emplace_back(centre.x, centre.z);
    }
  }
  game::BuildingController* cheapest = nullptr;
  float best = 1e9f;
  for (const auto& handle : pads_) {
    game::BuildingController* pad = handle.Get();
    if (!pad || !Purchasable(*pad) || pad->RequireCost() > game::LocalData::coin) continue;
    if (settings_.runsTheShop && dynamic_cast<const game::CoffeeBean*>(pad) &&
        !ManualCounterOpen(*pad))
      continue;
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

const platform::Node* Autopilot::Bonus() {
  const game::RandomEvents* events = game::RandomEvents::Instance();
  if (!events) return nullptr;
  const platform::Node* armed = nullptr;
  bonuses_.ForEach(events->GetNode(), [&armed](const game::EventController& bonus) {
    if (!armed && bonus.IsLive() && bonus.Armed()) armed = &bonus.GetNode();
  });
  return armed;
}

void Autopilot::Tap(platform::World& world, const platform::Node& node) {
  const auto* rect = node.GetComponent<platform::RectTransform>();
  if (!rect) return;
  Lift(world);
  tapAt_ = rect->ScreenRect().Center();
  world.Input().Push({platform::InputEvent::Kind::PointerDown, 0, tapAt_.x, tapAt_.y});
  tapping_ = true;
  tapAfter_ = world.GetTime().unscaledTime + settings_.tapSeconds;
}

const platform::Node* Autopilot::PagePress(const platform::Node& page) {
  const platform::Node* content = page.Find("Content");
  if (!content || std::abs(content->LocalScale().x - 1.0f) > 1e-3f) return nullptr;  // popping
  const game::MenuManager* menu = game::MenuManager::Instance();
  const game::SignInManager* signIn = game::SignInManager::Instance();
  if (menu && &page == menu->signInPage.Get() && !signedIn_ && signIn && signIn->list) {
    signedIn_ = true;
    const int today = signIn->Today();
    if (today >= 0 && static_cast<std::size_t>(today) < signIn->list->ChildCount())
      return signIn->list->Child(static_cast<std::size_t>(today))->Find("SignIn");
  }
  const game::MissionManager* missions = game::MissionManager::Instance();
  if (menu && &page == menu->missionPage.Get() && missions && missions->content) {
    const platform::Node& rows = *missions->content;
    for (std::size_t i = 0; i < rows.ChildCount(); ++i)
      if (const platform::Node* claim = rows.Child(i)->Find("Receive"); Shown(claim)) return claim;
    return content->Find("CloseBtn");
  }
  return AdOrClose(*content);
}

bool Autopilot::TapHud(platform::World& world) {
  const platform::Node* page = OpenPage();
  if (page) Lift(world);
  // Not while an ad has paused the game: its card covers the screen.
  if (world.GetTime().unscaledTime < tapAfter_ || world.GetTime().timeScale == 0.0f)
    return page != nullptr;
  if (page) {
    if (const platform::Node* press = PagePress(*page)) Tap(world, *press);
    return true;
  }
  if (!settings_.runsTheShop) return false;
  // A red dot on the missions' entry: a reward waits there.
  if (const game::MissionManager* missions = game::MissionManager::Instance()) {
    const platform::Node& entry = missions->GetNode();
    const platform::Node* button = entry.Find("Btn");
    if (Shown(button) && Shown(entry.Find("Tip"))) {
      Tap(world, *button);
      return true;
    }
  }
  if (!magnet_) {
    std::vector<game::Magnet*> found;
    for (std::size_t i = 0; i < world.RootCount(); ++i) world.Root(i)->CollectInSubtree(found);
    if (found.empty()) return false;
    magnet_ = found.front();
  }
  if (CoinsOnTheFloor() < settings_.magnetCoins) return false;
  const platform::Node& entry = magnet_->GetNode();
  for (const char* path : {"UseBtn", "GetBtn"}) {
    const platform::Node* button = entry.Find(path);
    if (Shown(button)) {
      Tap(world, *button);
      return true;
    }
  }
  return false;
}

game::StaffManager* Autopilot::AffordableStaff(platform::World& world) {
  if (desks_.empty() || !desks_.front()) {
    desks_.clear();
    std::vector<game::StaffManager*> found;
    for (std::size_t i = 0; i < world.RootCount(); ++i)
      world.Root(i)->CollectInSubtree(found, true);
    desks_.assign(found.begin(), found.end());
  }
  game::StaffManager* cheapest = nullptr;
  hireCost_ = game::LocalData::coin + 1;
  auto consider = [&](game::StaffManager* desk, std::size_t row, bool upgrade, bool bought,
                      std::int32_t cost) {
    if (bought || cost >= hireCost_) return;
    cheapest = desk;
    hireRow_ = row;
    hireUpgrade_ = upgrade;
    hireCost_ = cost;
  };
  for (const auto& handle : desks_) {
    game::StaffManager* desk = handle.Get();
    if (!desk || !desk->GetNode().ActiveInHierarchy()) continue;  // a shop not open yet
    for (std::size_t i = 0; i < desk->waiterData.data.size(); ++i) {
      const game::WaiterDetails& record = desk->waiterData.data[i];
      consider(desk, i, false, record.unlock, record.recruitmentCost);
    }
    for (std::size_t i = 0; desk->isUpgrade && i < desk->upgradeData.data.size(); ++i) {
      const game::UpgradeDetails& record = desk->upgradeData.data[i];
      consider(desk, i, true, record.unlock, record.upgradeCost);
    }
  }
  return cheapest;
}

bool Autopilot::TapRow(platform::World& world, bool& paid) {
  game::StaffManager& desk = *hiring_;
  const platform::Node* content = desk.staffDetail ? desk.staffDetail->Find("Content") : nullptr;
  if (!Shown(content) || std::abs(content->LocalScale().x - 1.0f) > 1e-3f) return false;
  const auto& list = hireUpgrade_ ? desk.upgradeListContent : desk.waiterListContent;
  if (!list) return true;
  if (!list->ActiveInHierarchy()) {
    if (const platform::Node* tab = desk.staffDetail->Find("Content/Tabs/Upgrade"))
      Tap(world, *tab);
    return false;
  }
  const platform::Node* row = hireRow_ < list->ChildCount() ? list->Child(hireRow_) : nullptr;
  const platform::Node* button = row ? row->Find("Btn") : nullptr;
  const auto* press = Shown(button) ? button->GetComponent<platform::Button>() : nullptr;
  paid = press && press->Interactable();
  if (paid) Tap(world, *button);
  return true;
}

void Autopilot::Feed(platform::World& world) {
  using Kind = platform::InputEvent::Kind;
  if (tapping_) {
    world.Input().Push({Kind::PointerUp, 0, tapAt_.x, tapAt_.y});
    tapping_ = false;
    return;
  }
  const game::PlayerManager* player = game::PlayerManager::Instance();
  if (!player) return;  // still loading
  if (TapHud(world)) return;
  const glm::vec3 p = player->GetNode().Position();
  const glm::vec2 at(p.x, p.z);
  const double now = world.GetTime().time;
  // A new member of staff is shown with the joystick blocked: hands off until it is back (a
  // finger held down through the block steers no more after it; a new press does).
  const game::MenuManager* menu = game::MenuManager::Instance();
  if (now < handsOffUntil_ || (menu && !Shown(menu->drag.Get()))) {
    Lift(world);
    return;
  }

  if (buying_ && !Purchasable(*buying_)) {  // bought: back to looking round
    buying_ = {};
    standingSince_ = -1.0;
    PickTarget();
    lastProgress_ = now;
  }
  const platform::Node* bonus =
      !buying_ && !hiring_ && now >= bonusAfter_ && settings_.runsTheShop ? Bonus() : nullptr;
  if (bonus) {
    const glm::vec2 spot(bonus->Position().x, bonus->Position().z);
    if (!chasing_ || spot != target_) {
      target_ = spot;
      bestDistance_ = 1e9f;
      lastProgress_ = now;
    }
  } else if (chasing_) {  // taken, or gone
    PickTarget();
    lastProgress_ = now;
  }
  chasing_ = bonus != nullptr;
  if (!buying_ && !hiring_ && !chasing_ && now >= padsAfter_ && game::LocalData::coin > 0) {
    game::BuildingController* pad = AffordablePad(world, at);
    game::StaffManager* desk = settings_.runsTheShop ? AffordableStaff(world) : nullptr;
    // The cheaper of the two first: something new comes soonest that way.
    if (pad && (!desk || pad->RequireCost() <= hireCost_)) {
      buying_ = pad;
      target_ = PadCentre(*pad);
    } else if (desk) {
      hiring_ = desk;
      const glm::vec3 mat = desk->GetNode().Position();
      target_ = {mat.x, mat.z};
    }
    if (buying_ || hiring_) {  // a new aim
      bestDistance_ = 1e9f;
      lastProgress_ = now;
    }
  }

  if (!buying_ && !settings_.runsTheShop) {
    Lift(world);
    return;
  }

  std::optional<glm::vec2> errand;
  // Beans first while some wait for an open intake (they feed a counter), else the shop's loop.
  bool pouring = false;
  if (!buying_ && !hiring_ && !chasing_) {
    errand = beans_.Target(world, *player);
    pouring = errand.has_value();
    if (!pouring) errand = serve_.Target(world, *player);
  }
  if (errand && glm::length(*errand - target_) > ErrandMoved) {
    target_ = *errand;
    bestDistance_ = 1e9f;
    lastProgress_ = now;
  }
  if (!buying_ && !hiring_ && !chasing_ && !errand) idleSeconds_ += world.GetTime().deltaTime;

  const float distance = Route(p, now);
  if (distance < bestDistance_ - 0.05f) {
    bestDistance_ = distance;
    lastProgress_ = now;
  }
  // Walking to and fro in one spot counts too: a target that keeps changing (the nearest of
  // two customers) never lets the distance stall. Only pads: one target at a time.
  if (glm::length(at - anchor_) > settings_.arriveDistance || !pressed_ || !settings_.runsTheShop) {
    anchor_ = at;
    anchorAt_ = now;
  }
  const bool stuck = now - lastProgress_ > settings_.stuckSeconds ||
                     now - anchorAt_ > 2.0 * settings_.stuckSeconds;
  if (hiring_ && (OnMat(*hiring_, p) || stuck)) {
    Lift(world);
    // Done at the desk (or stuck on the way): wander off, which also leaves the mat.
    bool paid = false;
    if (stuck || TapRow(world, paid)) {
      if (paid && !hireUpgrade_) handsOffUntil_ = now + StaffShownSeconds;
      hiring_ = {};
      padsAfter_ = now + WanderAfterGivingUp;
      PickTarget();
      lastProgress_ = now;
    }
    return;
  }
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
  } else if (chasing_ && stuck) {  // out of reach: leave it for a while
    bonusAfter_ = now + WanderAfterGivingUp;
    Lift(world);
    PickTarget();
    lastProgress_ = now;
    return;
  } else if (errand) {
    if (pouring ? beans_.Arrived() : serve_.Arrived()) {  // standing in the volume it aimed at
      Lift(world);
      lastProgress_ = now;
      return;
    }
    if (stuck) {
      if (pouring)
        beans_.GiveUp(now);
      else
        serve_.GiveUp(now);
      Lift(world);
      PickTarget();
      lastProgress_ = now;
      return;
    }
  } else if (!chasing_ && (distance < settings_.arriveDistance || stuck)) {
    Lift(world);
    PickTarget();
    lastProgress_ = now;
    return;
  }
  const glm::vec2 offset = steer_ - at;
  if (glm::length(offset) < 1e-3f) return;  // on the spot of a bonus the player is about to touch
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
  const glm::vec2 drag = press_ + glm::normalize(offset) * (settings_.dragPixels * screen.width);
  world.Input().Push({Kind::PointerMove, 0, drag.x, drag.y});
}

}  // namespace autoplay
