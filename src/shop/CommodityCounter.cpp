/*
 * Runs a counter's production from timer to table. OnStart looks up the nodes, OnUpdate gathers
 * game time, and once makeTime is reached CreateCommodity picks a slot and hands it to MakeDrink
 * or MakeCake, whose tweens carry the item on. Whether a slot is taken is read from the scene
 * tree, by its having a child, so no separate list has to be kept in step. On a manual counter
 * AddMakeCount raises makeCount, a completed badge fill lowers it, and production pauses while it
 * is below one.
 */
#include "shop/CommodityCounter.h"

#include <string>

#include "actors/GameManager.h"
#include "actors/StaffController.h"
#include "core/Config.h"
#include "core/ObjectPool.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTween.h"
#include "shop/CoffeeController.h"
#include "shop/ShopController.h"

namespace game {
namespace {

using platform::Tween;

constexpr float ItemScale = 1.5f;  // goods on a counter, over their template's size
constexpr float FillSeconds = 2.0f;
// Every counter's fill carries this same id, so StartFill stops its own through the handle in
// fill_ and not by id.
constexpr const char* FillId = "MakeCoffeeAnim";

// The cake maker's walk: to "MakePoint", making, back to "DefaultPoint"; seconds.
constexpr float TurnSeconds = 0.35f;
constexpr float WalkSeconds = 1.0f;
constexpr float CakeReadyAt = 3.15f;
constexpr float WalkBackAt = 3.5f;
constexpr float TimerSeconds = 0.01f;

// Gives null without a GameManager or for a kind that has no case here; SpawnGoods then makes
// nothing.
const platform::Template* GoodsTemplate(CommodityType type) {
  const GameManager* hub = GameManager::Instance();
  if (!hub) return nullptr;
  switch (type) {
    case CommodityType::Coffee:
      return hub->CoffeePrefab();
    case CommodityType::Frappuccino:
      return hub->FrappuccinoPrefab();
    case CommodityType::Latte:
      return hub->LattePrefab();
    case CommodityType::MilkTea:
      return hub->MilkTeaPrefab();
    case CommodityType::Cake:
      return hub->CakePrefab();
    default:
      return nullptr;
  }
}

platform::Node* FirstEmptySlot(const platform::Node& table) {
  for (std::size_t i = 0; i < table.ChildCount(); ++i)
    if (table.Child(i)->ChildCount() == 0) return table.Child(i);
  return nullptr;
}

// A pooled item of `type` under `parent`, local pose reset, in its start pose; none without a
// template or its controller.
CoffeeController* SpawnGoods(CommodityType type, platform::Node& parent) {
  const platform::Template* goods = GoodsTemplate(type);
  if (!goods) return nullptr;
  platform::Node* item = ObjectPool::Instance().Spawn(goods->Path(), *goods, &parent);
  item->SetLocalPosition(glm::vec3(0.0f));
  item->SetLocalScale(glm::vec3(ItemScale));
  // glm takes w first, so this is the identity rotation.
  item->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  auto* controller = item->GetComponent<CoffeeController>();
  if (controller) controller->SetStartPose();
  return controller;
}

}  // namespace

void CommodityCounter::OnCreate() {
  BuildingController::OnCreate();
  report_ = GetWorld().GetReport().Add(
      "Counters", [self = platform::Handle<CommodityCounter>(this)](platform::ReportWriter& out) {
        if (!self) return;
        // A shop "Shop1" and a build id "Milk" give keys such as "Shop1/Milk/state"; without a
        // shop the prefix is left out.
        const std::string key =
            (self->shop ? self->shop->id + "/" : std::string()) + self->BuildId();
        out.Text(key + "/state", platform::EnumName(self->States()));
        out.Number(key + "/inSlots", self->ItemsInSlots());
        out.Number(key + "/made", self->ItemsMade());
        if (self->isManual) out.Number(key + "/makeCount", self->makeCount);
      });
}

void CommodityCounter::OnDestroy() { GetWorld().GetReport().Remove(report_); }

void CommodityCounter::OnStart() {
  BuildingController::OnStart();
  makeTime = commodityType == CommodityType::Cake ? Config::CreateCakeCommodityTime
                                                  : Config::CreateCommodityTime;
  platform::Node& node = GetNode();
  coffeeMachine = node.Find("Model/CoffeeMachine");
  table = node.Find("Model/Table");
  objectPool = node.Find("Model/ObjectPool");
  role = node.Find("Model/Role");
  // A counter whose state is already Show at its start keeps its volume as it is; for the others
  // Show turns it on later.
  if (States() != BuildingStates::Show && collectCollider) collectCollider->SetEnabled(false);
  if (!isManual) return;
  tipCanvas = node.Find("TipCanvas");
  makeProgress = tipCanvas ? tipCanvas->Find("Progress") : nullptr;
  if (makeProgress) {
    if (platform::Node* label = makeProgress->Find("Count/Text"))
      countText = label->GetComponent<platform::Text>();
    if (platform::Node* active = makeProgress->Find("Active"))
      progressActive = active->GetComponent<platform::Image>();
  }
}

void CommodityCounter::ShowStatus() {
  // AddCommodity skips a type that is already on the menu, so it does no harm when both this and
  // Show run.
  if (shop) shop->AddCommodity(commodityType);
}

void CommodityCounter::Show() {
  BuildingController::Show();
  if (shop) shop->AddCommodity(commodityType);
  if (collectCollider) collectCollider->SetEnabled(true);
}

void CommodityCounter::OnUpdate() {
  if (States() != BuildingStates::Show) return;
  tempTime += GetWorld().GetTime().deltaTime;
  // A manual counter with nothing owed lets the time grow, so new beans start at once.
  if (tempTime < makeTime || (isManual && makeCount < 1)) return;
  // Reset before the attempt, whatever comes of it: after a full table the next try is a whole
  // makeTime away. Overshoot is dropped, so 2.03 s against a makeTime of 2 restarts at 0, not at
  // 0.03.
  tempTime = 0.0f;
  CreateCommodity();
}

int CommodityCounter::ItemsInSlots() const {
  int held = 0;
  if (table)
    for (std::size_t i = 0; i < table->ChildCount(); ++i)
      if (table->Child(i)->ChildCount() > 0) ++held;
  return held;
}

void CommodityCounter::CreateCommodity() {
  platform::Node* slot = table ? FirstEmptySlot(*table) : nullptr;
  // A full table returns before StartFill, so a manual counter still owes the item and tries again
  // after the next makeTime.
  if (!slot) return;
  switch (commodityType) {
    case CommodityType::Coffee:
    case CommodityType::Frappuccino:
    case CommodityType::Latte:
    case CommodityType::MilkTea:
      MakeDrink(*slot);
      break;
    case CommodityType::Cake:
      MakeCake(*slot);
      break;
    default:
      break;
  }
  if (isManual) StartFill();
}

void CommodityCounter::MakeDrink(platform::Node& slot) {
  if (!coffeeMachine || !objectPool) return;
  const platform::Node* create = coffeeMachine->Find("CreatePos");
  const platform::Node* handOver = coffeeMachine->Find("HandlePos");
  // The machine's points are checked before spawning, so no item is taken from the pool when one
  // is missing.
  if (!create || !handOver) return;
  CoffeeController* drink = SpawnGoods(commodityType, *objectPool);
  if (!drink) return;
  ++itemsMade_;
  // Has to follow SpawnGoods, which zeroes the local position.
  drink->GetNode().SetPosition(create->Position());
  const glm::vec3 endPoint = handOver->Position();
  switch (commodityType) {
    case CommodityType::Coffee:
      drink->CreateCoffeeAnim(endPoint, slot);
      break;
    case CommodityType::Frappuccino:
      drink->CreateFrappuccinoAnim(endPoint, slot);
      break;
    case CommodityType::Latte:
      drink->CreateLatteAnim(endPoint, slot);
      break;
    // Only milk tea gets here: CreateCommodity calls this method for the four drinks alone.
    default:
      drink->CreateMilkTeaAnim(endPoint, slot);
      break;
  }
}

void CommodityCounter::MakeCake(platform::Node& slot) {
  const platform::Node* makePoint = GetNode().Find("MakePoint");
  const platform::Node* defaultPoint = GetNode().Find("DefaultPoint");
  if (!role || !makePoint || !defaultPoint) return;
  platform::Node& maker = *role;
  const platform::Handle<StaffController> staff = maker.GetComponent<StaffController>();
  // Builds a completion callback that switches the maker's animation. It holds a handle, tested
  // when the tween ends, because the maker may be gone by then.
  const auto pose = [staff](RoleAnimStatus status) {
    return [staff, status] {
      if (staff) staff->SwitchAnim(status);
    };
  };
  // The sequence plays on for 4.5 s after this method returns, so its callbacks keep handles to
  // the counter and the slot and test them before use.
  const platform::Handle<CommodityCounter> self(this);
  const platform::Handle<platform::Node> to(&slot);
  Tween::NewSequence(GetWorld())
      .Insert(0.0f, Tween::LookAt(maker, makePoint->Position(), TurnSeconds)
                        .OnComplete(pose(RoleAnimStatus::NormalRun)))
      .Insert(TurnSeconds, Tween::Move(maker, makePoint->Position(), WalkSeconds)
                               .OnComplete(pose(RoleAnimStatus::MakingCoffee)))
      .Insert(CakeReadyAt, Tween::Scale(maker, 1.0f, TimerSeconds).OnComplete([self, staff] {
        // Runs at about 3.16 s: the scale tween before it serves as a 0.01 s clock. The cake is
        // spawned under "FoodPoint" so that it travels with the maker, and it is counted only if
        // it was really spawned.
        if (staff) staff->SwitchAnim(RoleAnimStatus::NormalIdle);
        if (!self || !self->role) return;
        if (platform::Node* hands = self->role->Find("FoodPoint"))
          if (SpawnGoods(CommodityType::Cake, *hands)) ++self->itemsMade_;
      }))
      .Insert(CakeReadyAt, Tween::LookAt(maker, defaultPoint->Position(), TurnSeconds)
                               .OnComplete(pose(RoleAnimStatus::ServeRun)))
      .Insert(WalkBackAt, Tween::Move(maker, defaultPoint->Position(), WalkSeconds)
                              .OnComplete(pose(RoleAnimStatus::NormalIdle)))
      .OnComplete([self, to] {
        if (!self || !self->role || !to) return;
        const platform::Node* hands = self->role->Find("FoodPoint");
        // The cake is found again as the first child of the hands; if none was spawned, the walk
        // ends without a hand-over.
        if (!hands || hands->ChildCount() == 0) return;
        if (auto* cake = hands->Child(0)->GetComponent<CoffeeController>())
          cake->CreateCakeAnim(*to);
      });
}

void CommodityCounter::AddMakeCount(int target) {
  makeCount += target;
  ShowCount();
  // The badge is hidden again by StartFill's callback. Two beans show 2, and two completed fills
  // take it to 1 and then to 0, where it disappears.
  if (makeProgress && !makeProgress->ActiveSelf()) makeProgress->SetActive(true);
}

void CommodityCounter::ShowCount() {
  if (countText) countText->text = std::to_string(makeCount);
}

// Only this counter's own fill is cut short: another manual counter's is not this one's to
// stop, or two of them running side by side would keep cutting each other's fills and never
// pay their counts down.
void CommodityCounter::StartFill() {
  fill_.Kill();
  const platform::Handle<CommodityCounter> self(this);
  const auto done = [self] {
    if (!self) return;
    if (self->progressActive) self->progressActive->SetFillAmount(0.0f);
    // The count is paid here, when the fill completes, and not when the item is started.
    --self->makeCount;
    self->ShowCount();
    if (self->makeCount <= 0 && self->makeProgress) self->makeProgress->SetActive(false);
  };
  if (progressActive) {
    progressActive->SetFillAmount(0.0f);
    fill_ =
        platform::UiTween::Fill(*progressActive, 1.0f, FillSeconds).SetId(FillId).OnComplete(done);
  } else {  // a badge without its fill still pays the count down
    fill_ = Tween::Timer(GetNode(), FillSeconds).SetId(FillId).OnComplete(done);
  }
}

}  // namespace game
