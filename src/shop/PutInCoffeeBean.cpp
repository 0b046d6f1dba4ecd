/*
 * Turns beans that have landed into work for a counter: PutInDone counts the bean and raises the
 * counter's make count by one, and a report sets beans put in beside items made.
 */
#include "shop/PutInCoffeeBean.h"

#include <string>

#include "platform/scene/World.h"
#include "presentation/AudioManager.h"
#include "shop/CommodityCounter.h"
#include "shop/ShopController.h"

namespace game {

void PutInCoffeeBean::OnCreate() {
  targetPoint = GetNode().Find("TargetPoint");
  report_ = GetWorld().GetReport().Add(
      "Beans", [self = platform::Handle<PutInCoffeeBean>(this)](platform::ReportWriter& out) {
        // An intake without a counter has no key to report under, so it writes nothing.
        if (!self || !self->parentScript) return;
        const CommodityCounter& counter = *self->parentScript;
        const std::string key =
            (counter.shop ? counter.shop->id + "/" : std::string()) + counter.BuildId();
        out.Number(key + "/putIn", self->BeansPutIn());
        out.Number(key + "/made", counter.ItemsMade());
      });
}

void PutInCoffeeBean::OnDestroy() { GetWorld().GetReport().Remove(report_); }

void PutInCoffeeBean::PutInDone() {
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::PutIn);
  ++beansPutIn_;
  if (parentScript) parentScript->AddMakeCount(1);
}

}  // namespace game
