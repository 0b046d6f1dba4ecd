/*
 * Runs a desk where the player hires staff and buys upgrades. The stored lists are loaded on
 * creation and put into effect on start, on the staff nodes, the player and the coffee counters.
 * When the player walks in, the shared panel opens and its rows are filled; a row's button leads
 * to HireWaiter or UpgradeAttribute, which charge, save, refill the rows and close the panel
 * before a chain of timers shows the result. One index ties a record to its panel row and, for
 * staff, to its node, so the orders must match.
 */
#include "actors/StaffManager.h"

#include <string>

#include "actors/CustomerController.h"
#include "actors/GameManager.h"
#include "actors/PlayerManager.h"
#include "actors/WaiterController.h"
#include "core/ColorW.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/LocalData.h"
#include "core/Progress.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/SaveTransaction.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/AudioManager.h"
#include "presentation/MenuManager.h"
#include "presentation/ResourceManager.h"
#include "shop/CommodityCounter.h"
#include "shop/DiningTableController.h"

namespace game {
namespace {

bool IsPlayer(const platform::Collider& other) { return other.GetNode().HasTag("Player"); }

// Null for an unset parent or an index past its children, so a list may be longer than the nodes
// laid out for it.
platform::Node* Child(const platform::Handle<platform::Node>& parent, std::size_t i) {
  return parent && i < parent->ChildCount() ? parent->Child(i) : nullptr;
}

template <class C>
C* Find(platform::Node& node, const char* path) {
  platform::Node* found = node.Find(path);
  return found ? found->GetComponent<C>() : nullptr;
}

}  // namespace

void StaffManager::OnCreate() {
  // The members are the working copies; a stored list replaces the level's entirely.
  auto* store = GetWorld().Service<platform::PreferenceStore>();
  if (store) platform::LoadPreference(*store, Data::WaiterData + id, waiterData);
  // Decided from the level's own list, before loading: a desk that sells no upgrades there ignores
  // stored ones.
  isUpgrade = !upgradeData.data.empty();
  if (isUpgrade && store) platform::LoadPreference(*store, Data::UpgradeData + id, upgradeData);
  report_ = GetWorld().GetReport().Add("Staff", [this](platform::ReportWriter& out) {
    std::vector<std::string> hired;
    for (const WaiterDetails& record : waiterData.data)
      if (record.unlock) hired.push_back(record.name);
    out.Texts(id + "/hired", hired);
    std::vector<std::string> bought;
    for (const UpgradeDetails& record : upgradeData.data)
      if (record.unlock) bought.push_back(record.name);
    if (isUpgrade) out.Texts(id + "/upgrades", bought);
    for (std::size_t i = 0; waiters && i < waiters->ChildCount(); ++i) {
      platform::Node* node = waiters->Child(i);
      const auto* waiter = node->GetComponent<WaiterController>();
      if (!waiter || !node->ActiveInHierarchy()) continue;
      const std::string key = id + "/" + node->Name();
      out.Text(key + "/state", platform::EnumName(waiter->waiterStates));
      out.Number(key + "/served", waiter->Served());
      out.Number(key + "/queued", static_cast<double>(waiter->Customers().size()));
    }
  });
}

// The report's callback holds a bare pointer to this desk, so it must not outlive it.
void StaffManager::OnDestroy() { GetWorld().GetReport().Remove(report_); }

void StaffManager::OnStart() {
  InitWaiter();
  if (!isUpgrade) return;
  // The records hold what was bought, not its effect on the player or the counters, so each start
  // applies the effects again, using the stored level.
  for (const UpgradeDetails& record : upgradeData.data)
    if (record.unlock) ApplyUpgrade(record);
}

void StaffManager::InitWaiter() {
  // Sets both ways: a member not yet hired is hidden even if the scene has it active.
  for (std::size_t i = 0; i < waiterData.data.size(); ++i)
    if (platform::Node* member = Child(waiters, i)) member->SetActive(waiterData.data[i].unlock);
}

void StaffManager::ApplyUpgrade(const UpgradeDetails& data) {
  auto* player = PlayerManager::Instance();
  switch (data.upgradeType) {
    case UpgradeType::Car:
      if (player) player->UnlockBalanceCar();
      break;
    case UpgradeType::Tray:
      if (player) player->InitTrayData(data);
      break;
    case UpgradeType::MaxCoffee:
      // The counters set their pace as they start, which may come after this desk.
      StartRoutine(BoostWhenStarted());
      break;
  }
}

platform::Routine StaffManager::BoostWhenStarted() {
  // A frame's wait lets the counters set their own makeTime first; set earlier, the boost could be
  // overwritten.
  co_await platform::NextFrame{};
  BoostCoffee();
}

void StaffManager::BoostCoffee() {
  platform::Node* shop = waiters ? waiters->Parent() : nullptr;
  platform::Node* counters = shop ? shop->Find("Commoditys") : nullptr;
  for (std::size_t i = 0; counters && i < counters->ChildCount(); ++i) {
    auto* counter = counters->Child(i)->GetComponent<CommodityCounter>();
    // Manual counters and other goods keep their pace. The boost assigns a fixed time instead of
    // scaling the old one, so running it twice changes nothing more.
    if (counter && counter->GetCommodityType() == CommodityType::Coffee && !counter->isManual)
      counter->makeTime = BoostedCoffeeTime;
  }
}

void StaffManager::SaveWaiterData() {
  if (auto* store = GetWorld().Service<platform::PreferenceStore>())
    platform::SavePreference(*store, Data::WaiterData + id, waiterData);
}

void StaffManager::SaveUpgradeData() {
  if (auto* store = GetWorld().Service<platform::PreferenceStore>())
    platform::SavePreference(*store, Data::UpgradeData + id, upgradeData);
}

void StaffManager::OnTriggerEnter(platform::Collider& other) {
  if (IsPlayer(other)) OpenStaffManagerDetail();
}

void StaffManager::OnTriggerLeave(platform::Collider& other) {
  if (!IsPlayer(other)) return;
  if (auto* menu = MenuManager::Instance()) menu->CloseStaffDetailAnim();
}

void StaffManager::OpenStaffManagerDetail() {
  if (auto* menu = MenuManager::Instance()) menu->OpenStaffDetailAnim();
  // Refilled at each opening, because prices are coloured and buttons enabled by the coins held at
  // that moment.
  InitWaiterDialogData();
  InitUpgradeDialogData();
  if (!staffDetail) return;
  // The panel is shared by the desks: the tabs and lists answer to the one opened last.
  auto* staffTab = Find<platform::Toggle>(*staffDetail, "Content/Tabs/Waiter");
  auto* upgradeTab = Find<platform::Toggle>(*staffDetail, "Content/Tabs/Upgrade");
  const platform::Handle<StaffManager> self(this);
  if (staffTab) {
    staffTab->onValueChanged.RemoveAllListeners();
    // The new value is ignored: a change of this toggle in either direction selects the staff tab,
    // and ShowTab then sets both toggles to match.
    staffTab->onValueChanged.AddListener([self](bool) {
      if (self) self->ShowTab(true);
    });
  }
  if (upgradeTab) {
    upgradeTab->onValueChanged.RemoveAllListeners();
    upgradeTab->onValueChanged.AddListener([self](bool) {
      if (self) self->ShowTab(false);
    });
    upgradeTab->GetNode().SetActive(isUpgrade);
  }
  ShowTab(true);
}

void StaffManager::ShowTab(bool staff) {
  if (!staffDetail) return;
  // Set without notifying, since the listeners call ShowTab themselves: switching this toggle off
  // for the upgrade tab would otherwise run ShowTab(true) and turn the choice back.
  if (auto* tab = Find<platform::Toggle>(*staffDetail, "Content/Tabs/Waiter"))
    tab->SetIsOnWithoutNotify(staff);
  if (auto* tab = Find<platform::Toggle>(*staffDetail, "Content/Tabs/Upgrade"))
    tab->SetIsOnWithoutNotify(!staff);
  // Every desk's lists hang side by side; only this desk's list of the chosen tab shows.
  for (const auto& list : {waiterListContent, upgradeListContent}) {
    platform::Node* holder = list ? list->Parent() : nullptr;
    for (std::size_t i = 0; holder && i < holder->ChildCount(); ++i)
      holder->Child(i)->SetActive(false);
  }
  if (platform::Node* shown = (staff ? waiterListContent : upgradeListContent).Get())
    shown->SetActive(staff || isUpgrade);
}

void StaffManager::FillRow(platform::Node& row, const std::string& icon, bool done, int cost,
                           std::function<void()> buy) {
  if (auto* image = Find<platform::Image>(row, "IconBg/Icon")) image->sprite = icon;
  if (platform::Node* mark = row.Find("Done")) mark->SetActive(done);
  platform::Node* button = row.Find("Btn");
  if (!button) return;
  button->SetActive(!done);
  // A row just bought leaves here, before the listeners are cleared, so the refill made from
  // within its own button press does not remove the listener that is running.
  if (done) return;
  // Exactly enough is enough: 50 coins buy a row that costs 50.
  const bool affordable = LocalData::coin >= cost;
  if (auto* text = Find<platform::Text>(row, "Btn/Text")) {
    text->text = "$" + std::to_string(cost);
    text->color = affordable ? ColorW::White : ColorW::Red;
  }
  if (auto* press = button->GetComponent<platform::Button>()) {
    // The price is enforced here alone; HireWaiter and UpgradeAttribute charge without looking at
    // the balance. Rows must therefore be refilled after coins are spent.
    press->SetInteractable(affordable);
    // The button outlives each filling of its row. Without this, a row filled three times would
    // buy three times on one press.
    press->onClick.RemoveAllListeners();
    press->onClick.AddListener(std::move(buy));
  }
}

void StaffManager::InitWaiterDialogData() {
  const std::string icon = icons.empty() ? std::string() : icons.front();
  const platform::Handle<StaffManager> self(this);
  for (std::size_t i = 0; i < waiterData.data.size(); ++i) {
    platform::Node* row = Child(waiterListContent, i);
    if (!row) continue;
    const WaiterDetails& record = waiterData.data[i];
    // Keeps the index, not a reference to the record, and checks it again at the press, when the
    // desk may be gone or the list shorter.
    FillRow(*row, icon, record.unlock, record.recruitmentCost, [self, i] {
      if (self && i < self->waiterData.data.size())
        self->HireWaiter(self->waiterData.data[i], static_cast<int>(i));
    });
  }
}

void StaffManager::InitUpgradeDialogData() {
  if (!isUpgrade) return;
  const platform::Handle<StaffManager> self(this);
  for (std::size_t i = 0; i < upgradeData.data.size(); ++i) {
    platform::Node* row = Child(upgradeListContent, i);
    if (!row) continue;
    const UpgradeDetails& record = upgradeData.data[i];
    const std::string icon = i < upgradeIcons.size() ? upgradeIcons[i] : std::string();
    FillRow(*row, icon, record.unlock, record.upgradeCost, [self, i] {
      if (self && i < self->upgradeData.data.size())
        self->UpgradeAttribute(self->upgradeData.data[i]);
    });
  }
}

// `data` is an element of waiterData, so setting its unlock flag is what SaveWaiterData then
// writes. `position` picks the staff node to reveal.
void StaffManager::HireWaiter(WaiterDetails& data, int position) {
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::Upgrade);
  {
    // The wallet and the hire are saved together: a game killed here keeps the coins or the
    // waiter, never neither.
    platform::SaveTransaction together(GetWorld().Service<platform::SaveTransactions>());
    LocalData::HandleCoin(-data.recruitmentCost);
    data.unlock = true;
    SaveWaiterData();
  }
  Progress::Hired(id, data.name);
  auto* menu = MenuManager::Instance();
  if (menu) menu->SetMoneyText();
  // Comes after the charge, so the other rows are priced against the coins left.
  InitWaiterDialogData();
  if (menu) menu->CloseStaffDetailAnim();
  if (platform::Node* member = Child(waiters, static_cast<std::size_t>(position)))
    ShowWaiter(*member);
}

// Runs `then` only if this desk still exists when the time is up, which is why callbacks passed
// here may capture a bare `this`. Any other object they use may have gone meanwhile and needs a
// handle of its own.
void StaffManager::After(float seconds, std::function<void()> then) {
  platform::Tween::Timer(GetNode(), seconds)
      .OnComplete([self = platform::Handle<StaffManager>(this), then = std::move(then)] {
        if (self) then();
      });
}

void StaffManager::CreateStaffEffect(const glm::vec3& at) {
  auto* resources = ResourceManager::GetInstance();
  const platform::Template* effect = resources ? resources->CreateStaffEffect() : nullptr;
  platform::Node* burst = effect ? platform::MakeCopy(*effect, at, glm::quat(1, 0, 0, 0)) : nullptr;
  if (!burst) return;
  // Not pooled: once played (and hidden by its status) it goes.
  const auto* particles = burst->GetComponent<platform::ParticleEffect>();
  // A copy without a ParticleEffect counts as lasting 0 s and goes after EffectLinger alone.
  After((particles ? particles->duration : 0.0f) + EffectLinger,
        [gone = platform::Handle<platform::Node>(burst)] {
          if (gone) gone->Destroy();
        });
}

// Plays the reveal as nested timers, each started by the one before. After CameraDelay the camera
// turns on and touch stops; one RevealStep later the waiter appears with its effect; after another
// the camera turns off; after a third touch returns. A missing camera or member skips only its own
// part.
void StaffManager::ShowWaiter(platform::Node& waiter) {
  auto* hub = GameManager::Instance();
  platform::Node* camera = hub ? hub->WaiterCamera() : nullptr;
  if (camera) camera->SetPosition(waiter.Position() + Config::WaiterCameraOffset);
  const platform::Handle<platform::Node> member(&waiter);
  const platform::Handle<platform::Node> view(camera);
  After(CameraDelay, [this, member, view] {
    if (view) view->SetActive(true);
    if (auto* menu = MenuManager::Instance()) menu->StopTouch();
    After(RevealStep, [this, member, view] {
      if (member) {
        CreateStaffEffect(member->Position());
        // Activated before AssignCustomers, whose search for customers already queued passes over
        // inactive waiters and would miss this one's own list.
        member->SetActive(true);
        AssignCustomers(*member);
      }
      After(RevealStep, [this, view] {
        if (view) view->SetActive(false);
        After(RevealStep, [] {
          if (auto* menu = MenuManager::Instance()) menu->OpenTouch();
        });
      });
    });
  });
}

// Gives a new waiter the seated customers who ordered before it came. They are gathered in table
// and chair order, those already on an active waiter's list are left out, and the rest join its
// queue in that order.
void StaffManager::AssignCustomers(platform::Node& waiter) {
  auto* hired = waiter.GetComponent<WaiterController>();
  if (!hired) return;
  std::vector<platform::Node*> seated;
  platform::Node* tables = hired->Shop() ? hired->Shop()->Find("DiningTable") : nullptr;
  for (std::size_t t = 0; tables && t < tables->ChildCount(); ++t) {
    const auto* table = tables->Child(t)->GetComponent<DiningTableController>();
    if (!table) continue;
    for (const auto& [chair, occupant] : table->Location()) {
      const auto* customer = occupant ? occupant->GetComponent<CustomerController>() : nullptr;
      // Only those still waiting for their order: one already served is paying or leaving.
      if (customer && customer->GetCommodityType() != CommodityType::Null &&
          customer->GetCustomerStates() == CustomerStates::WaitingCoffee)
        seated.push_back(occupant.Get());
    }
  }
  auto queued = [this](const platform::Node* customer) {
    for (std::size_t i = 0; waiters && i < waiters->ChildCount(); ++i) {
      const platform::Node* node = waiters->Child(i);
      const auto* other = node->GetComponent<WaiterController>();
      if (!other || !node->ActiveInHierarchy()) continue;
      for (const auto& handle : other->Customers())
        if (handle.Get() == customer) return true;
    }
    return false;
  };
  for (platform::Node* customer : seated)
    if (!queued(customer)) hired->customers.emplace_back(customer);
  // The timer belongs to the desk, not the waiter, so the waiter is held by a handle and checked
  // again when the delay ends.
  After(AssignDelay, [serving = platform::Handle<WaiterController>(hired)] {
    if (serving) serving->ServeCustomer();
  });
}

void StaffManager::UpgradeAttribute(UpgradeDetails& data) {
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::Upgrade);
  {
    platform::SaveTransaction together(GetWorld().Service<platform::SaveTransactions>());
    LocalData::HandleCoin(-data.upgradeCost);
    data.unlock = true;
    // Raised before saving and before the effect, so both see the new level. A tray record going
    // from 1 to 2 makes InitTrayData scale by 1.5 and double the columns, and the next start gets
    // the same from the stored level.
    data.curLevel += 1;
    SaveUpgradeData();
  }
  Progress::Hired(id, data.name);
  auto* menu = MenuManager::Instance();
  if (menu) menu->SetMoneyText();
  InitUpgradeDialogData();
  if (menu) menu->CloseStaffDetailAnim();
  ShowUpgradeEffect(data);
}

void StaffManager::ShowUpgradeEffect(UpgradeDetails& data) {
  // A copy, because `data` refers into upgradeData and the callback runs after this call has
  // returned.
  const UpgradeDetails bought = data;
  After(UpgradeEffectDelay, [this, bought] {
    if (auto* player = PlayerManager::Instance()) CreateStaffEffect(player->GetNode().Position());
    // Boosts at once: the frame's wait in ApplyUpgrade is there for counters that have yet to
    // start, as when the desk itself starts.
    if (bought.upgradeType == UpgradeType::MaxCoffee)
      BoostCoffee();
    else
      ApplyUpgrade(bought);
  });
}

}  // namespace game
