#include "autoplay/Autopilot.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "actors/PlayerManager.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "presentation/MenuManager.h"
#include "progression/SignInManager.h"

namespace autoplay {
namespace {

// The dimmed page on the screen, if any.
const platform::Node* OpenPage() {
  const game::MenuManager* menu = game::MenuManager::Instance();
  if (!menu) return nullptr;
  for (const auto& page :
       {menu->signInPage, menu->missionPage, menu->settingPage, menu->magnetDetail})
    if (page && page->ActiveInHierarchy()) return page.Get();
  return nullptr;
}

std::optional<glm::vec2> CentreOf(const platform::Node* node) {
  const auto* rect = node ? node->GetComponent<platform::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  return rect->ScreenRect().Center();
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

std::optional<glm::vec2> Autopilot::PageButton(const platform::Node& page) {
  const platform::Node* content = page.Find("Content");
  if (!content || std::abs(content->LocalScale().x - 1.0f) > 1e-3f) return std::nullopt;
  const game::SignInManager* signIn = game::SignInManager::Instance();
  const bool signInPage = &page == game::MenuManager::Instance()->signInPage.Get();
  if (signInPage && !signedIn_ && signIn && signIn->list) {
    signedIn_ = true;
    const auto today = static_cast<std::size_t>(signIn->Today());
    if (signIn->Today() >= 0 && today < signIn->list->ChildCount())
      return CentreOf(signIn->list->Child(today)->Find("SignIn"));
  }
  return CentreOf(content->Find("CloseBtn"));
}

void Autopilot::Feed(platform::World& world) {
  using Kind = platform::InputEvent::Kind;
  const game::PlayerManager* player = game::PlayerManager::Instance();
  if (!player) return;  // still loading
  if (tapping_) {
    world.Input().Push({Kind::PointerUp, 0, tapping_->x, tapping_->y});
    tapping_.reset();
    return;
  }
  if (const platform::Node* page = OpenPage()) {
    if (pressed_) world.Input().Push({Kind::PointerUp, 0, press_.x, press_.y});
    pressed_ = false;
    tapping_ = PageButton(*page);
    if (tapping_) world.Input().Push({Kind::PointerDown, 0, tapping_->x, tapping_->y});
    return;
  }
  const glm::vec3 p = player->GetNode().Position();
  const glm::vec2 offset = target_ - glm::vec2(p.x, p.z);
  const float distance = glm::length(offset);
  const double now = world.GetTime().time;
  if (distance < bestDistance_ - 0.05f) {
    bestDistance_ = distance;
    lastProgress_ = now;
  }
  const bool arrived = distance < settings_.arriveDistance;
  const bool stuck = now - lastProgress_ > settings_.stuckSeconds;
  if (arrived || stuck) {
    if (pressed_) world.Input().Push({Kind::PointerUp, 0, press_.x, press_.y});
    pressed_ = false;
    PickTarget();
    lastProgress_ = now;
    return;
  }
  const platform::Screen& screen = world.GetScreen();
  if (!pressed_) {
    // Somewhere in the middle of the lower third, where the joystick's area is.
    press_ = {screen.width * 0.5f, screen.height * 0.2f};
    world.Input().Push({Kind::PointerDown, 0, press_.x, press_.y});
    pressed_ = true;
  }
  // The knob's x is the world's x and its y the world's z: drag the way the spot lies.
  const glm::vec2 drag = press_ + offset / distance * (settings_.dragPixels * screen.width);
  world.Input().Push({Kind::PointerMove, 0, drag.x, drag.y});
}

}  // namespace autoplay
