#pragma once

#include <cstdint>

namespace platform {
class PreferenceStore;
class World;
}  // namespace platform

namespace game {

/// The player state, process-wide: the wallet, magnets, the first-unlock flag, the game speed
/// and the deliveries since the last interstitial. Every change of a persisted field is stored
/// at once. Main thread only.
class LocalData {
 public:
  static inline std::int32_t coin = 0;
  static inline std::int32_t gameCount = 0;     ///< deliveries since the last interstitial opened
  static inline float curGameTimeScale = 1.0f;  ///< the speed to return to after an ad
  static inline bool gameInit = false;          ///< an area was unlocked once
  static inline std::int32_t magnetCount = 0;

  /// Binds the state to the world's preference store and clock until that world ends, and adds
  /// the state and the run's Progress to its exit report. The composition root calls it before the
  /// first scene loads.
  static void Attach(platform::World& world);

  /// Reads the persisted fields (coin 0, no first unlock and 3 magnets on a fresh install) and
  /// starts the unpersisted ones afresh.
  static void GameInit();
  static void SetGameInit();
  /// Adds `target` (negative to spend) and stores the wallet; callers check affordability.
  static void HandleCoin(std::int32_t target);
  static void SetGameTimeScale(float target);
  /// Adds `target` (negative to use one) and stores the count.
  static void SetMagnetCount(std::int32_t target);

 private:
  friend class LocalDataBinding;
  static inline platform::World* world_ = nullptr;
  static platform::PreferenceStore* Store();
};

}  // namespace game
