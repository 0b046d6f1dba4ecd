#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "actors/DragController.h"
#include "actors/GameManager.h"
#include "actors/PlayerManager.h"
#include "platform/scene/ContentError.h"
#include "platform/storage/SaveStores.h"
#include "support/TestWorld.h"

namespace glm {
// Readable vectors in test messages.
inline void PrintTo(const vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace platform {
class Resources;
class TermSource;
class UtcClock;
}  // namespace platform

namespace test {

/// A new empty save in memory.
platform::SaveStores FreshSave();

/// A save (in memory) in which these buildings of shop 1 ("A1", "T2", ...) are bought, for tests
/// that walk where a fresh game is still locked.
platform::SaveStores SaveWithBought(std::initializer_list<const char*> shop1);

/// Registers the components and adds the systems of a headless game, as the composition root
/// does (silent, without drawing and without the stores, which a test provides itself). Labels
/// read their terms from `terms` when given.
void WireGame(platform::World& world, const platform::TermSource* terms = nullptr);

/// A finger pressing and releasing the middle of a UI node, as a player taps it (two frames).
void Tap(TestWorld& t, const platform::Node& node);

/// The live nodes the object pool made for `name`, in the order it made them.
std::vector<platform::Node*> PooledNodes(const std::string& name);

/// The real level "Main" in a headless 1080 x 1920 world, one frame in (the joystick has taken
/// its rest position), with the player state read from `save` as a start of the game does (no
/// save: nothing is stored, the wallet starts empty) and the shipped resources. Labels read
/// their terms from `terms` when given. The date comes from `clock` when given (without one the
/// missions and the sign-in decide no day). Only one may exist at a time: its managers are
/// single instances.
class MainScene {
 public:
  explicit MainScene(platform::SaveStores save = {}, const platform::TermSource* terms = nullptr,
                     platform::UtcClock* clock = nullptr);
  ~MainScene();
  MainScene(const MainScene&) = delete;
  MainScene& operator=(const MainScene&) = delete;

  platform::SaveStores save;                       ///< kept while the scene uses it
  std::unique_ptr<platform::Resources> resources;  ///< assets/Resources
  TestWorld t;
  std::vector<platform::ContentError> errors;  ///< what loading the scene reported

  [[nodiscard]] game::PlayerManager& Player() const;
  [[nodiscard]] game::DragController& Knob() const;
  [[nodiscard]] game::GameManager& Manager() const;
  [[nodiscard]] platform::Node& Node(const char* path) const;
  /// The joystick base's rest position, window pixels.
  [[nodiscard]] glm::vec2 Rest() const { return Knob().moveBackPos; }
  /// Every loading problem, one a line.
  [[nodiscard]] std::string Errors() const;
};

}  // namespace test
