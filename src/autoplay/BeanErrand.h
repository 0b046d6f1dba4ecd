#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "autoplay/TrayGoods.h"
#include "platform/physics/Shape.h"
#include "platform/scene/Object.h"

namespace platform {
class BoxCollider;
class Collider;
class Node;
class World;
}  // namespace platform

namespace game {
class CoffeeBean;
class PlayerManager;
class PutInCoffeeBean;
}  // namespace game

namespace autoplay {

/// The bot's errand for the manual coffee counters. When a bought bean area has beans to take
/// (two at least: the player picks them up in pairs) and a bought counter's intake is open, the
/// bot goes to stand in the area's volume until fewer than two are left there, then by the
/// intake until its tray holds no beans: standing in those volumes, the player picks the beans
/// up and pours them in by itself. A visit during which the tray does not change for a while,
/// or a way the bot cannot walk, is given up, and beans are left alone for a while after.
class BeanErrand {
 public:
  static constexpr double StandSeconds = 5.0;  ///< standing with no change on the tray
  static constexpr double RestSeconds = 30.0;  ///< after giving up

  /// Where the bot should stand now (world x, z), or nothing: no errand now. Call once a frame.
  std::optional<glm::vec2> Target(platform::World& world, const game::PlayerManager& player);
  /// The player stands in the volume the errand sends it to: the bot keeps its hands off.
  [[nodiscard]] bool Arrived() const { return arrived_; }
  /// Drops the errand (the bot cannot get there) and leaves beans alone for a while.
  void GiveUp(double now);

 private:
  enum class Step { Idle, Fetch, PourIn };
  struct Area {
    platform::Handle<game::CoffeeBean> area;
    platform::Handle<platform::Node> slots;  // its "Points"
    /// Beans on the slots: takeable ones (`takeable`), or any, landing and claimed ones too.
    [[nodiscard]] int Beans(bool takeable) const;
  };
  struct Intake {
    platform::Handle<game::PutInCoffeeBean> intake;
    platform::Handle<platform::BoxCollider> volume;  // where the player pours in
    /// The volume while its counter stands, else none.
    [[nodiscard]] const platform::BoxCollider* Volume() const;
  };

  void FindPlaces(platform::World& world);
  /// The bought area nearest `from` with a bean to take, when some intake is open.
  [[nodiscard]] Area AreaWithBeans(glm::vec2 from) const;
  [[nodiscard]] Intake NearestIntake(glm::vec2 from) const;
  /// The volume the current step stands in; none when its place is gone.
  [[nodiscard]] std::optional<platform::Bounds> Volume() const;

  std::vector<Area> areas_;      // of every shop, found once
  std::vector<Intake> intakes_;  // of every manual counter
  Step step_ = Step::Idle;
  Area area_;
  Intake intake_;
  platform::Handle<platform::Collider> body_;  // the player's, whose width the volumes allow for
  bool arrived_ = false;
  TrayGoods onTray_;
  int tray_ = 0;               // beans on the tray when last looked
  double unchangedSince_ = 0;  // game clock since the tray, the step or the arrival changed
  double restUntil_ = 0;
};

}  // namespace autoplay
