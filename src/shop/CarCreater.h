#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldType.h"

namespace game {

/// Traffic on a road node: every 3 to 15 s a car of a random look drives from the node along
/// its local x, 300 units in 40 s, and goes back to the pool at the end. Each look's pool is
/// filled at the start with as many cars as the road can carry at once, so that no car is made
/// during play. Decoration only: the cars touch nothing. Game time; main thread.
class CarCreater final : public platform::Component {
 public:
  std::vector<platform::TemplateRef> carPrefabs;  ///< the car looks (level data)
  float countTime = 0.0f;                         ///< seconds from the last car to the next
  float timer = 0.0f;                             ///< seconds since the last car

  /// Sends one car of a random look, pooled under its template's name.
  void CreateCar();
  /// Cars sent since the level began.
  [[nodiscard]] int CarsSent() const { return carsSent_; }

  static constexpr float MinCountTime = 3.0f;  ///< seconds
  static constexpr float MaxCountTime = 15.0f;
  static constexpr float DriveDistance = 300.0f;  ///< along the road node's x, units
  static constexpr float DriveSeconds = 40.0f;
  /// The most cars on the road at once: one leaves every 3 s at most, each drives 40 s.
  static constexpr int MostOnRoad = static_cast<int>(DriveSeconds / MinCountTime) + 1;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void DrawCountTime();

  int carsSent_ = 0;
};

}  // namespace game
