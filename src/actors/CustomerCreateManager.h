#pragma once

#include <string>
#include <vector>

#include "core/Config.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldType.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"

namespace game {

/// The spawner of a shop's customers, on its "AiCreateLeft" outside the shop: every
/// Config::CreateCustomerTime of game time (from the first frame on) it sends a pooled
/// customer of a random look to the shop's entrance, room or not; the customer decides there.
/// Customers live under this node and leave by walking back to it. It also counts what its
/// customers do, for the exit report. Main thread.
class CustomerCreateManager final : public platform::Component {
 public:
  /// What this shop's customers did since the level started.
  struct Tally {
    int spawned = 0;     ///< sent towards the entrance
    int seated = 0;      ///< sat down, the ones seated at the start included
    int queued = 0;      ///< joined a takeaway queue
    int turnedBack = 0;  ///< found neither a seat nor a queue
    int served = 0;      ///< received their order
    int coinsDropped = 0;
    int moneyDropped = 0;  ///< coins' total value
  };

  std::vector<platform::TemplateRef> customerTemplates;  ///< the looks to choose from
  platform::Handle<platform::Node> customerContent;      ///< parent of the customers: this node
  platform::Handle<platform::Node> shopContent;          ///< the shop root; has "Entrance"
  float timer = Config::CreateCustomerTime;              ///< s since the last customer
  Tally tally;

  [[nodiscard]] const std::vector<platform::TemplateRef>& CustomerTemplates() const {
    return customerTemplates;
  }
  /// Spawns one customer of a random look at this node and starts it towards the entrance.
  void CreateCustomer();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  std::vector<std::string> poolNames_;  // of the templates, made once
  platform::ReportHandle report_;
};

}  // namespace game
