/*
 * Restores a shop from its saved records and fills it with its first customers. OnCreate loads the
 * records and hands them to the pads group by group; OnStart waits for a moment, rescans the
 * navigation grid and seats customers on free chairs. After that the shop serves its buildings:
 * they add goods to the menu through AddCommodity and store their progress through SaveData.
 */
#include "shop/ShopController.h"

#include <algorithm>

#include "actors/CustomerController.h"
#include "actors/GameManager.h"
#include "core/LocalData.h"
#include "core/ObjectPool.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/JsonRecord.h"
#include "platform/tween/Tween.h"
#include "shop/BuildingController.h"
#include "shop/LocationData.h"

namespace game {
namespace {

// The groups of pads, in the order their records are applied; only the last may be missing.
constexpr const char* Groups[] = {"Areas", "DiningTable", "Commoditys", "CoffeeBeans"};
// Just long enough to put the seating after the pads' first frame.
constexpr float SeatDelaySeconds = 0.01f;

}  // namespace

void ShopController::OnCreate() {
  // Coffee is on the menu from the start, before any counter has added its goods.
  AddCommodity(CommodityType::Coffee);
  if (auto* store = GetWorld().Service<platform::RecordStore>())
    buildData = platform::LoadRecord(*store, id, std::map<std::string, BuildData>{});
  for (const char* group : Groups) ApplyRecords(group);
  AddReport();
}

void ShopController::ApplyRecords(const char* group) {
  platform::Node* pads = GetNode().Find(group);
  if (!pads) return;
  for (std::size_t i = 0; i < pads->ChildCount(); ++i) {
    auto* pad = pads->Child(i)->GetComponent<BuildingController>();
    if (!pad) continue;
    pad->SetParentShopScript(this);
    // A pad without a record keeps the state and cost it already has, but it still learns its shop
    // and joins buildings_.
    if (auto saved = buildData.find(pad->BuildId()); saved != buildData.end()) {
      pad->SetStates(saved->second.status);
      pad->SetRequireCost(saved->second.cost);
    }
    buildings_.emplace_back(pad);
  }
}

void ShopController::OnStart() {
  // The scale tween serves as a delay; its completion callback does the work.
  platform::Tween::Scale(GetNode(), 1.0f, SeatDelaySeconds)
      .OnComplete([self = platform::Handle<ShopController>(this)] {
        if (!self) return;
        // The grid was scanned before the pads switched their colliders to their saved
        // states at their first frame.
        if (auto* hub = GameManager::Instance()) hub->ScanPath();
        self->CreateNormalCustomer();
      });
}

void ShopController::OnDestroy() { GetWorld().GetReport().Remove(report_); }

void ShopController::AddCommodity(CommodityType type) {
  if (std::find(unlockCommoditys.begin(), unlockCommoditys.end(), type) == unlockCommoditys.end())
    unlockCommoditys.push_back(type);
}

void ShopController::SaveData(const std::string& buildId, const BuildData& data) {
  // The map in memory is updated even when there is no record store to write to.
  buildData.insert_or_assign(buildId, data);
  if (auto* store = GetWorld().Service<platform::RecordStore>())
    platform::SaveRecord(*store, id, buildData);
}

void ShopController::CreateNormalCustomer() {
  platform::Node* spawner = GetNode().Find("AiCreateLeft");
  customerCreateManager = spawner ? spawner->GetComponent<CustomerCreateManager>() : nullptr;
  if (!customerCreateManager) return;
  std::vector<LocationData> free;
  if (platform::Node* tables = GetNode().Find("DiningTable")) {
    for (std::size_t i = 0; i < tables->ChildCount(); ++i) {
      auto* table = tables->Child(i)->GetComponent<DiningTableController>();
      if (!table) continue;
      for (const auto& [chair, occupant] : table->Location())
        if (!occupant) free.push_back({table, chair});
    }
  }
  // Multiplying first keeps the rounding to one step: 6 free chairs give 18 / 4 = 4 customers,
  // where 3 * (6 / 4) would give 3. One free chair gives 0.
  const std::size_t count = 3 * free.size() / 4;
  const auto& looks = customerCreateManager->customerTemplates;
  platform::Random& random = GetWorld().GetRandom();
  const platform::Node* entrance = GetNode().Find("Entrance");
  const glm::vec3 entrancePos = entrance ? entrance->Position() : GetNode().Position();
  for (std::size_t n = 0; n < count && !looks.empty(); ++n) {
    const platform::TemplateRef& look = looks[random.Range(0, static_cast<int>(looks.size()))];
    // An unset template uses up its turn, so fewer than `count` customers may be seated.
    if (!look) continue;
    platform::Node* customer =
        ObjectPool::Instance().Spawn(ObjectPool::NameOf(*look.Get()), *look.Get(), spawner);
    const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(free.size())));
    // Copied before the erase, which takes the chair out of the draw so that nobody else gets it.
    // As `count` is at most three quarters of the list, there is always a chair left to pick.
    const LocationData seat = free[pick];
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
    if (!seat.controller || !seat.chair) continue;
    if (const platform::Node* point = seat.chair->Find("Point"))
      customer->SetPosition(point->Position());
    // Marks the chair as taken in the table's own list, which is what Location() shows to others;
    // `free` is only a local copy.
    seat.controller->SetOccupant(*seat.chair, customer);
    if (auto* controller = customer->GetComponent<CustomerController>()) {
      controller->InitShop(seat.chair.Get(), &GetNode(), entrancePos);
      controller->ArrivalAtDiningTable();
    }
  }
}

void ShopController::UnlockLevel() {
  if (unlockLevelShowModels.empty()) return;
  for (const auto& node : unlockLevelShowModels)
    if (node) node->SetActive(true);
  // Has to come after the nodes are activated, so that the grid is scanned with them in place.
  if (auto* hub = GameManager::Instance()) hub->ScanPath();
}

void ShopController::AddReport() {
  report_ = GetWorld().GetReport().Add(
      "Shop", [self = platform::Handle<ShopController>(this)](platform::ReportWriter& out) {
        if (!self) return;
        std::vector<std::string> pads;
        for (const auto& pad : self->Buildings()) {
          if (!pad) continue;
          // One text per pad, holding id, state and cost, such as "Table1 Show 0".
          pads.push_back(pad->BuildId() + " " + std::string(platform::EnumName(pad->States())) +
                         " " + std::to_string(pad->RequireCost()));
        }
        out.Texts(self->id, pads);
        out.Number("wallet", LocalData::coin);
      });
}

}  // namespace game
