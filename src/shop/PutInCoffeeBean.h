#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"

namespace game {

class CommodityCounter;

/// The coffee machine's bean intake, on its node tagged "CoffeeBeanMachine" (with the trigger
/// volume the player pours in from): every bean that flies into its "TargetPoint" owes one
/// more coffee to the manual counter it feeds. Main thread.
class PutInCoffeeBean final : public platform::Component {
 public:
  platform::Handle<CommodityCounter> parentScript;  ///< the manual counter it feeds (level data)
  platform::Handle<platform::Node> targetPoint;     ///< "TargetPoint": where beans fly in

  [[nodiscard]] platform::Node* TargetPoint() const { return targetPoint.Get(); }
  /// A bean's flight into the intake has ended: the put-in sound, and one coffee more to make.
  void PutInDone();
  /// Beans put in since the level began.
  [[nodiscard]] int BeansPutIn() const { return beansPutIn_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  int beansPutIn_ = 0;
  platform::ReportHandle report_;
};

}  // namespace game
