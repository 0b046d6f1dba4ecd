#pragma once

#include "core/CommodityType.h"
#include "platform/scene/Report.h"
#include "shop/BuildingController.h"

namespace game {

/// A counter that makes one kind of goods: once bought, its goods go on the shop's menu, its
/// collect volume opens and it makes an item every `makeTime` into the first empty slot of its
/// table ("Model/Table"), while one is empty. A manual counter makes only against its make
/// count (one per bean put in), shown on its badge with the fill of the item in the making. A
/// cake counter's maker walks to "MakePoint", makes the cake and brings it back to
/// "DefaultPoint", where it flies to its slot. Game time; main thread.
class CommodityCounter final : public BuildingController {
 public:
  CommodityType commodityType = CommodityType::Null;  ///< the goods it makes
  /// Where the player takes goods, on this node (tagged "Commodity"); on only while bought.
  platform::Handle<platform::BoxCollider> collectCollider;
  platform::Handle<ShopController> shop;  ///< whose menu gets the goods
  bool isManual = false;                  ///< makes one item per bean put in
  /// "Model/CoffeeMachine", with "CreatePos" (where a drink appears) and "HandlePos" (where it
  /// passes on its way to the table).
  platform::Handle<platform::Node> coffeeMachine;
  platform::Handle<platform::Node> objectPool;  ///< "Model/ObjectPool": drinks being made
  platform::Handle<platform::Node> table;       ///< "Model/Table": one child per slot
  float tempTime = 0.0f;                        ///< seconds since the last attempt
  /// "Model/Role": who works the counter; a cake maker has a StaffController and "FoodPoint".
  platform::Handle<platform::Node> role;
  float makeTime = 0.0f;  ///< seconds between attempts: 5 for cakes, 2 for drinks
  int makeCount = 0;      ///< manual counters: items still owed
  platform::Handle<platform::Node> tipCanvas;        ///< "TipCanvas" (manual counters)
  platform::Handle<platform::Node> makeProgress;     ///< "TipCanvas/Progress": the badge
  platform::Handle<platform::Image> progressActive;  ///< "Active" on the badge: the fill, 0..1
  platform::Handle<platform::Text> countText;        ///< "Count/Text" on the badge

  [[nodiscard]] CommodityType GetCommodityType() const { return commodityType; }
  /// Owes `target` more items (the bean intake calls it with 1 per bean); shows the badge.
  void AddMakeCount(int target);
  /// One attempt: the first empty slot gets an item of the counter's goods; none: nothing.
  void CreateCommodity();
  /// Items started since the level began.
  [[nodiscard]] int ItemsMade() const { return itemsMade_; }
  /// Slots holding an item (arriving, available or claimed).
  [[nodiscard]] int ItemsInSlots() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void ShowStatus() override;
  void Show() override;

 private:
  void MakeDrink(platform::Node& slot);
  void MakeCake(platform::Node& slot);
  /// The manual counter's 2 s fill on the badge; a completed fill pays one unit of the count.
  void StartFill();
  void ShowCount();

  platform::TweenHandle fill_;  // the badge's running fill
  int itemsMade_ = 0;
  platform::ReportHandle report_;
};

}  // namespace game
