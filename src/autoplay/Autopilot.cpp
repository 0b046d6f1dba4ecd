#include "autoplay/Autopilot.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "actors/GameManager.h"
#include "actors/PlayerManager.h"
#include "actors/StaffManager.h"
#include "core/LocalData.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "presentation/MenuManager.h"
#include "progression/EventController.h"
#include "progression/Magnet.h"
#include "progression/RandomEvents.h"
#include "progression/SignInManager.h"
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

const platform::Node* Autopilot::Bonus() {
  const game::RandomEvents* events = game::RandomEvents::Instance();
  if (!events) return nullptr;
  const platform::Node& objects = events->GetNode();
  for (std::size_t i = 0; i < objects.ChildCount(); ++i) {
    const auto* bonus = objects.Child(i)->GetComponent<game::EventController>();
    if (bonus && bonus->IsLive() && bonus->Armed()) return &bonus->GetNode();
  }
  return nullptr;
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
  for (const auto& handle : desks_) {
    game::StaffManager* desk = handle.Get();
    if (!desk || !desk->GetNode().ActiveInHierarchy()) continue;  // a shop not open yet
    for (std::size_t i = 0; i < desk->waiterData.data.size(); ++i) {
      const game::WaiterDetails& record = desk->waiterData.data[i];
      if (!record.unlock && record.recruitmentCost <= game::LocalData::coin) {
        hireRow_ = i;
        hireUpgrade_ = false;
        return desk;
      }
    }
    for (std::size_t i = 0; desk->isUpgrade && i < desk->upgradeData.data.size(); ++i) {
      const game::UpgradeDetails& record = desk->upgradeData.data[i];
      if (!record.unlock && record.upgradeCost <= game::LocalData::coin) {
        hireRow_ = i;
        hireUpgrade_ = true;
        return desk;
      }
    }
  }
  return nullptr;
}

bool Autopilot::TapRow(platform::World& world) {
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
  if (Shown(button)) Tap(world, *button);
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
    if (game::BuildingController* pad = AffordablePad(world, at)) {
      buying_ = pad;
      target_ = PadCentre(*pad);
    } else if (game::StaffManager* desk =
                   settings_.runsTheShop ? AffordableStaff(world) : nullptr) {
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

  const glm::vec2 offset = target_ - at;
  const float distance = glm::length(offset);
  if (distance < bestDistance_ - 0.05f) {
    bestDistance_ = distance;
    lastProgress_ = now;
  }
  const bool stuck = now - lastProgress_ > settings_.stuckSeconds;
  if (hiring_ && (OnMat(*hiring_, p) || stuck)) {
    Lift(world);
    // Done at the desk (or stuck on the way): wander off, which also leaves the mat.
    if (stuck || TapRow(world)) {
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
  if (distance < 1e-3f) return;  // on the spot of a bonus the player is about to touch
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
