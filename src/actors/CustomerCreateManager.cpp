/*
 * Adds up frame time and, at each interval, takes one customer from the pool, places it at the
 * content node and sends it to the shop's "Entrance". Every spawner keeps its own tally, which its
 * customers raise as they go. The callback registered in OnCreate sums the tallies of all spawners
 * in the world, and OnDestroy takes it out of the report again.
 */
#include "actors/CustomerCreateManager.h"

#include "actors/CustomerController.h"
#include "actors/ShopPlaces.h"
#include "core/ObjectPool.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace game {
namespace {

// Every spawner of the world adds itself up with the others, so the section reads the same
// whichever of them writes it last.
void WriteCustomers(platform::World& world, platform::ReportWriter& out) {
  std::vector<CustomerCreateManager*> spawners;
  for (std::size_t i = 0; i < world.RootCount(); ++i)
    world.Root(i)->CollectInSubtree(spawners, true);
  CustomerCreateManager::Tally sum;
  int freeSeats = 0;
  for (const CustomerCreateManager* spawner : spawners) {
    const CustomerCreateManager::Tally& t = spawner->tally;
    sum.spawned += t.spawned;
    sum.seated += t.seated;
    sum.queued += t.queued;
    sum.turnedBack += t.turnedBack;
    sum.served += t.served;
    sum.coinsDropped += t.coinsDropped;
    sum.moneyDropped += t.moneyDropped;
    // A shop that is switched off adds no free seats. The visitor ignores the seats it is shown;
    // only the returned count is used.
    if (spawner->shopContent && spawner->shopContent->ActiveInHierarchy())
      freeSeats += VisitFreeSeats(*spawner->shopContent, [](auto&, auto&) { return false; });
  }
  out.Number("spawned", sum.spawned);
  out.Number("seated", sum.seated);
  out.Number("queued", sum.queued);
  out.Number("turnedBack", sum.turnedBack);
  out.Number("served", sum.served);
  out.Number("coinsDropped", sum.coinsDropped);
  out.Number("moneyDropped", sum.moneyDropped);
  out.Number("freeSeats", freeSeats);
}

}  // namespace

void CustomerCreateManager::OnCreate() {
  // The callback holds a handle and checks it when called, so it writes nothing once this spawner
  // is gone.
  report_ = GetWorld().GetReport().Add(
      "Customers", [self = platform::Handle<CustomerCreateManager>(this)](auto& out) {
        if (self) WriteCustomers(self->GetWorld(), out);
      });
}

void CustomerCreateManager::OnStart() { customerContent = &GetNode(); }

void CustomerCreateManager::OnDestroy() { GetWorld().GetReport().Remove(report_); }

void CustomerCreateManager::OnUpdate() {
  timer += GetWorld().GetTime().deltaTime;
  if (timer < Config::CreateCustomerTime) return;
  // Reset to zero rather than reduced by the interval, so the overshoot is dropped and one long
  // frame spawns a single customer. A failed attempt below also waits a full interval before the
  // next.
  timer = 0.0f;
  CreateCustomer();
}

void CustomerCreateManager::CreateCustomer() {
  if (customerTemplates.empty()) return;
  const auto look = static_cast<std::size_t>(
      GetWorld().GetRandom().Range(0, static_cast<int>(customerTemplates.size())));
  const platform::Template* model = customerTemplates[look].Get();
  platform::Node* content = customerContent ? customerContent.Get() : &GetNode();
  if (!model || !shopContent) return;
  // Names match templates by index, so an empty reference still gets an entry to keep the later
  // ones aligned.
  if (poolNames_.size() != customerTemplates.size()) {  // made once, or after the looks changed
    poolNames_.clear();
    for (const platform::TemplateRef& each : customerTemplates)
      poolNames_.push_back(each ? ObjectPool::NameOf(*each.Get()) : std::string());
  }
  platform::Node* node = ObjectPool::Instance().Spawn(poolNames_[look], *model, content);
  node->SetLocalPosition(glm::vec3(0.0f));
  node->SetLayer(CustomerController::ServableLayer);
  const platform::Node* entrance = shopContent->Find("Entrance");
  auto* customer = node->GetComponent<CustomerController>();
  if (!customer || !entrance) return;
  // Counted only when both the controller and the entrance were found, so the tally holds
  // customers really sent off.
  ++tally.spawned;
  customer->StartGoEntrance(*shopContent, entrance->Position());
}

}  // namespace game
