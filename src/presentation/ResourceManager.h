#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/scene/Report.h"
#include "platform/scene/Template.h"
#include "progression/RandomEventType.h"

namespace game {

/// Templates and pictures shipped under assets/Resources, by path, loaded on first use and
/// cached for the level. Pictures are handed out as the sprite paths images draw them by; a
/// missing one is the empty path. A resource that cannot be found is reported once (the exit
/// report's "Resources" section and one line on stderr) and returned as none. Reached through
/// GetInstance(), which creates it on the hub's node. Main thread only.
class ResourceManager : public SingletonNoCreate<ResourceManager> {
 public:
  /// The random-event badge ("Ui/EventStateItem").
  const platform::Template* EventState();
  /// A coffee bean ("Prefab/CoffeeBean"; pooled as "CoffeeBean").
  const platform::Template* CoffeeBeanPrefab();
  /// The burst shown when staff is hired or upgraded ("Effect/CreateStaffEffect").
  const platform::Template* CreateStaffEffect();
  /// The smoke puff ("Effect/Smoke"; pooled as "SmokeEffect").
  const platform::Template* SmokeEffect();
  /// The magnet's pull at the player ("Effect/Absorb"; pooled as "AbsorbEffect").
  const platform::Template* AbsorbEffect();
  /// The bonus object of a type ("Prefab/" + the type's name).
  const platform::Template* GetRandomEventModel(RandomEventType type);
  /// The badge picture of a type ("Icon/RandomEvent/state_" + its name).
  const std::string& GetEventStateSprite(RandomEventType type);
  /// The offer page picture of a type ("Icon/RandomEvent/bg_" + its name).
  const std::string& GetRandomEventSprite(RandomEventType type);

  /// Every path looked for and not found so far, in the order they were missed.
  [[nodiscard]] const std::vector<std::string>& Missing() const { return missing_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  using Slot = std::shared_ptr<const platform::Template>;
  // The slot's template, loading `path` when the slot is empty (a miss is looked for again).
  const platform::Template* Cached(Slot& slot, std::string_view path);
  Slot LoadTemplate(std::string_view path);
  std::string LoadSprite(std::string_view path);
  void ReportMissing(std::string_view path, const std::string& reason);

  Slot eventStateItem_, coffeeBeanPrefab_, createStaffEffect_, smokeEffect_, absorbEffect_;
  // Looked for once per type, found or not.
  std::map<RandomEventType, Slot> randomEventModels_;
  std::map<RandomEventType, std::string> eventStateSprites_;
  std::map<RandomEventType, std::string> randomEventSprites_;
  std::vector<std::string> missing_;
  std::set<std::string, std::less<>> reported_;
  platform::ReportHandle report_;
};

}  // namespace game
