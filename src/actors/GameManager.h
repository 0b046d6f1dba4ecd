#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/CommodityType.h"
#include "core/Singleton.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/nav/NavGrid.h"
#include "platform/scene/FieldType.h"
#include "platform/scene/Object.h"

namespace game {

/// The hub of shared templates, prices, effects and cameras; its node also carries the
/// managers created on demand. It holds the money and goods templates, the node money lies
/// under, each commodity's icon and price, and makes the pooled smoke and absorb effects.
/// Three virtual cameras of one priority frame the shop: the player camera, the staff camera
/// and the close-up camera at a counter, which rises as the stacks on the tray grow. Main
/// thread, per frame.
class GameManager : public Singleton<GameManager> {
 public:
  platform::TemplateRef moneyPrefab;              ///< a note of money lying on the floor
  platform::Handle<platform::Node> moneyContent;  ///< parent of money on the floor (the origin)
  platform::TemplateRef coffeePrefab;             ///< goods of each kind
  platform::TemplateRef frappuccinoPrefab;
  platform::TemplateRef lattePrefab;
  platform::TemplateRef milkTeaPrefab;
  platform::TemplateRef cakePrefab;
  /// Sprite paths of the commodity icons: coffee, frappuccino, latte, milk tea, cake.
  std::vector<std::string> commodityIcons;
  platform::Handle<platform::Node>
      waiterCamera;  ///< shown while a new waiter is revealed; inactive
  platform::Handle<platform::VirtualCamera> playerCamera;  ///< follows the player
  platform::Handle<platform::VirtualCamera> staffCamera;   ///< while the staff panel is open
  platform::Handle<platform::VirtualCamera> coffeeCamera;  ///< the close-up at a counter
  /// The close-up camera's follow offset lives on it; found at creation.
  platform::Handle<platform::VirtualCamera> coffeeCameraOffset;
  platform::Handle<platform::NavGrid> navGrid;  ///< the walkable floor of both shops and the street
  float cameraSwitchPlayerTime = 0.0f;  ///< seconds since a switch to the player camera was asked
  float cameraSwitchNearTime = 0.0f;    ///< seconds since a switch to the staff camera was asked
  bool isSwitchPlayer = false;          ///< a switch to the player camera is pending
  bool isSwitchNear = false;            ///< a switch to the staff camera is pending
  /// The player camera's offset and the close-up camera's highest, units.
  glm::vec3 maxCameraHeight{0.0f, 17.0f, -17.0f};
  /// The close-up camera's base offset, units.
  glm::vec3 defaultCameraHeight{0.0f, 8.0f, -8.0f};
  glm::vec3 addCameraHeight{0.0f};  ///< the close-up camera's rise over its base, units

  /// Seconds a requested switch waits, so that leaving one volume and entering the next makes
  /// one cut.
  static constexpr float CameraSwitchDelay = 0.2f;
  /// Units the close-up camera rises per frame while below its aim.
  static constexpr float CameraGlideStep = 0.035f;

  /// Smoke puffs are this much larger than their template.
  static constexpr float SmokeScale = 1.5f;

  // Templates are null when the level lacks them.
  [[nodiscard]] const platform::Template* MoneyPrefab() const { return moneyPrefab.Get(); }
  [[nodiscard]] platform::Node* MoneyContent() const { return moneyContent.Get(); }
  [[nodiscard]] const platform::Template* CoffeePrefab() const { return coffeePrefab.Get(); }
  [[nodiscard]] const platform::Template* FrappuccinoPrefab() const {
    return frappuccinoPrefab.Get();
  }
  [[nodiscard]] const platform::Template* LattePrefab() const { return lattePrefab.Get(); }
  [[nodiscard]] const platform::Template* MilkTeaPrefab() const { return milkTeaPrefab.Get(); }
  [[nodiscard]] const platform::Template* CakePrefab() const { return cakePrefab.Get(); }
  [[nodiscard]] platform::Node* WaiterCamera() const { return waiterCamera.Get(); }

  /// The icon a customer's order shows: frappuccino, latte, milk tea and cake their own, any
  /// other kind the coffee icon. Empty when the level has too few icons.
  [[nodiscard]] const std::string& GetCommodityIconForCommodityType(CommodityType type) const;
  /// Coins a customer pays: frappuccino 15, latte 50, milk tea 30, cake 40, any other kind 10.
  [[nodiscard]] static int GetCommodityPriceForCommodityType(CommodityType type);
  /// A pooled smoke puff at a world point.
  void CreateSmokeEffect(const glm::vec3& point);
  /// The pooled pull effect, on `node` at its origin.
  void CreateAbsorbEffect(platform::Node& node);

  /// Rescans the navigation grid after buildings appeared or vanished.
  void ScanPath();
  /// Asks for the player camera in 0.2 s; cancels a pending staff switch.
  void SwitchPlayerCamera();
  /// Asks for the staff camera in 0.2 s; cancels a pending player switch.
  void SwitchStaffCamera();
  /// The player camera at (0, 17, -17) from the player, live now.
  void SetPlayerCamera();
  /// The close-up camera live now at `floor` extra levels over its base; a pending switch to
  /// the player camera is cancelled.
  void SetCoffeeCamera(float floor);
  /// Sets the close-up camera's rise (clamped to the player camera's height); it glides there.
  void SetCoffeeCameraOffset(float target);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;
};

}  // namespace game
