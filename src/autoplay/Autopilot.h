#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "autoplay/BeanErrand.h"
#include "autoplay/ChildComponents.h"
#include "autoplay/ServeErrand.h"
#include "platform/random/Random.h"
#include "platform/scene/Object.h"

namespace platform {
class World;
}

namespace game {
class BuildingController;
class EventController;
class Magnet;
class StaffManager;
}  // namespace game

namespace platform {
class Node;
}

namespace autoplay {

/// A bot that plays as a finger would: it presses on the joystick's touch area and drags
/// towards a spot (to another shop along a path round the walls from the navigation grid, out
/// through the doors and in again; to a pad always so, round the fences of locked areas), picks
/// a new spot on open floor when it gets there or gets stuck, and lifts its finger now and
/// then. When the wallet covers something new, it buys the cheapest of what every open shop
/// offers: a visible build pad (it stands on it until it is bought; a
/// bean area only once a manual counter stands to feed) or a member of staff or an upgrade
/// (it walks onto the desk's mat and taps that row of the panel). A page over the shop takes
/// every touch, so it first deals with the page: it signs in on today's card once, claims every
/// finished mission, takes a reward page's offer with its ad button, and closes any other page
/// with its close button. A red dot on the missions' entry opens that page. A bonus object
/// draws it in; with coins lying about it taps the magnet (or, with none left, gets more
/// through the magnet page). Otherwise, while a manual coffee counter is open and beans wait on
/// a bean area, it runs a BeanErrand: it stands in the area to take the beans and by the
/// counter's intake to pour them in; and else the shop's loop (a ServeErrand): goods from the
/// counters to the waiting customers, and their money off the floor. Its input goes into the
/// world's queue before each frame, so recording and replaying work as for a person. It has
/// its own generator: the game's draws are untouched.
class Autopilot {
 public:
  struct Settings {
    glm::vec2 areaMin{-10.0f, -7.0f};  ///< world x, z of the spots it walks to, units
    glm::vec2 areaMax{10.0f, 7.0f};
    glm::vec2 shopHalfSize{12.0f, 10.0f};  ///< a shop's floor round its middle, x and z, units
    float arriveDistance = 1.0f;           ///< units
    float padDistance = 0.6f;              ///< how far into a pad it walks, from its middle, units
    float stuckSeconds = 2.0f;             ///< without getting closer, it picks another spot
    float padWaitSeconds = 10.0f;  ///< standing on a pad this long without buying it, it leaves
    float dragPixels = 0.08f;      ///< drag length as a share of the screen width
    int magnetCoins = 8;           ///< coins on the floor that make a magnet worth it
    float tapSeconds = 1.0f;       ///< real seconds between two taps on the HUD
    /// Off: it only walks onto pads it can pay for and stands still between them (no serving,
    /// beans, magnets, bonuses, staff or wandering), so the wallet moves by pad payments alone.
    bool runsTheShop = true;
  };

  explicit Autopilot(std::uint64_t seed) : Autopilot(seed, Settings{}) {}
  Autopilot(std::uint64_t seed, Settings settings);

  /// Queues this frame's input; call before each frame.
  void Feed(platform::World& world);
  /// Game seconds it had nothing to do: no pad it could pay, no bonus, no page, so it wandered.
  [[nodiscard]] double IdleSeconds() const { return idleSeconds_; }

 private:
  void PickTarget();
  /// The way to `target_` round the walls, from the navigation grid: sets `steer_` to the next
  /// corner and returns the length still to walk. Planned again when the target moves or the
  /// plan gets old (doors, new buildings).
  float Route(glm::vec3 from, double now);
  /// The shop whose floor holds a point, by its place in `shopCentres_` (its size: none).
  [[nodiscard]] std::size_t ShopAt(glm::vec2 p) const;
  void Lift(platform::World& world);
  /// The cheapest visible pad whose remaining cost the wallet covers (the nearest `from` of
  /// equal prices), or none.
  game::BuildingController* AffordablePad(platform::World& world, glm::vec2 from);
  /// Beans feed only a manual counter: a bean area is worth buying once one stands in its shop
  /// (while it runs the shop; buying pads alone it takes them as they come).
  [[nodiscard]] bool ManualCounterOpen(const game::BuildingController& pad) const;
  /// Taps what a player would tap now: a reward page's ad button, the magnet. True when it did.
  bool TapHud(platform::World& world);
  /// What to press on an open page once it has popped in, or nothing while it pops.
  const platform::Node* PagePress(const platform::Node& page);
  /// Finger down on a HUD node, lifted at the next frame.
  void Tap(platform::World& world, const platform::Node& node);
  /// Where a bonus object waits for the player, if one does.
  [[nodiscard]] const platform::Node* Bonus();
  /// The desk with the cheapest row the wallet covers (chosen in `hireRow_`, its price in
  /// `hireCost_`), or none.
  game::StaffManager* AffordableStaff(platform::World& world);
  /// On the desk's mat: taps the chosen row once the panel is open; true when done there.
  /// `paid` says whether the row could be bought: the panel greys out what the wallet did not
  /// cover when it opened, until the player steps off the mat and on again.
  bool TapRow(platform::World& world, bool& paid);

  Settings settings_;
  platform::Random random_;
  glm::vec2 target_{0.0f};
  bool pressed_ = false;
  glm::vec2 press_{0.0f};  // where the finger went down, window pixels
  float bestDistance_ = 1e9f;
  double lastProgress_ = 0.0;  // game clock when it last got closer
  glm::vec2 anchor_{0.0f};     // where it was when it last moved away from the spot, or stood
  double anchorAt_ = 0.0;
  std::vector<platform::Handle<game::BuildingController>> pads_;  // of every shop, found once
  platform::Handle<game::BuildingController> buying_;  // the pad it walks to or stands on
  double standingSince_ = -1.0;  // game clock when it stopped on `buying_`; < 0: not yet
  double padsAfter_ = 0.0;       // after giving up on a pad it wanders until then
  bool tapping_ = false;         // a finger is down on a HUD button: lift it next frame
  glm::vec2 tapAt_{0.0f};
  double tapAfter_ = 0.0;    // real clock of the next tap
  double bonusAfter_ = 0.0;  // after getting stuck on the way to a bonus it wanders until then
  bool chasing_ = false;     // walking to a bonus object
  platform::Handle<game::Magnet> magnet_;  // the HUD's magnets, found once
  bool signedIn_ = false;                  // today's card was tapped once
  BeanErrand beans_;
  ChildComponents<game::EventController> bonuses_;  // the bonus objects' controllers
  ServeErrand serve_;
  std::vector<platform::Handle<game::StaffManager>> desks_;  // of every shop, found once
  platform::Handle<game::StaffManager> hiring_;              // the desk whose mat it walks to
  std::size_t hireRow_ = 0;                                  // the row it means to buy there
  bool hireUpgrade_ = false;  // in the upgrade list, else the staff list
  std::int32_t hireCost_ = 0;
  double idleSeconds_ = 0.0;
  double handsOffUntil_ = 0.0;          // game clock the close-up of a new member of staff ends
  std::vector<glm::vec2> shopCentres_;  // world x, z of every shop, found with the pads
  std::vector<glm::vec2> path_;         // corners to `target_`, the first one where it started
  glm::vec2 pathGoal_{1e9f};            // the target `path_` was planned to
  double pathAt_ = -1e9;                // game clock of the plan
  glm::vec2 steer_{0.0f};               // the corner it walks to now
};

}  // namespace autoplay
