/*
 * Collects purchases, hires, openings and coin totals in static storage and hands them to the
 * world's report. Attach creates a component that clears the old records and adds the report
 * section; after that the event calls append entries stamped with the world's time. Before a world
 * is attached, or once it has ended, events are dropped.
 */
#include "core/Progress.h"

#include "platform/scene/World.h"

namespace game {
namespace {

// Splits the events into two parallel lists, so entry i under `times` belongs to entry i under
// `names`.
void Write(platform::ReportWriter& out, std::string_view names, std::string_view times,
           const auto& events) {
  std::vector<std::string> name;
  std::vector<double> at;
  for (const auto& e : events) {
    name.push_back(e.name);
    at.push_back(e.at);
  }
  out.Texts(names, name);
  out.Numbers(times, at);
}

}  // namespace

// Lives on a node kept across scene loads, so the binding ends exactly when its world does.
class ProgressBinding final : public platform::Component {
 protected:
  void OnCreate() override {
    Progress::world_ = &GetWorld();
    // The records are static and outlive a world, so without this a new run would report the last
    // one's events too.
    Progress::purchases_.clear();
    Progress::hires_.clear();
    Progress::openings_.clear();
    Progress::earned_ = Progress::spent_ = 0;
    report_ = GetWorld().GetReport().Add("Progress", [](platform::ReportWriter& out) {
      Write(out, "purchases", "purchasedAt", Progress::purchases_);
      Write(out, "hired", "hiredAt", Progress::hires_);
      Write(out, "opened", "openedAt", Progress::openings_);
      out.Number("earned", static_cast<double>(Progress::earned_));
      out.Number("spent", static_cast<double>(Progress::spent_));
    });
  }
  void OnDestroy() override {
    GetWorld().GetReport().Remove(report_);
    if (Progress::world_ == &GetWorld()) Progress::world_ = nullptr;
  }

 private:
  platform::ReportHandle report_;
};

void Progress::Attach(platform::World& world) {
  platform::Node* node = world.CreateNode("Progress");
  world.KeepAcrossLoads(node);
  node->AddComponent<ProgressBinding>();
}

double Progress::Now() { return world_ ? world_->GetTime().time : 0.0; }

void Progress::Purchased(std::string_view shop, std::string_view id) {
  if (!world_) return;
  purchases_.push_back({std::string(shop) + "/" + std::string(id), Now()});
}

void Progress::Hired(std::string_view shop, std::string_view name) {
  if (world_) hires_.push_back({std::string(shop) + "/" + std::string(name), Now()});
}

void Progress::Opened(std::string_view shop) {
  if (world_) openings_.push_back({std::string(shop), Now()});
}

void Progress::CoinsChanged(std::int32_t change) {
  if (!world_) return;
  if (change > 0) earned_ += change;
  // Subtracting a negative change adds it: spending 30 arrives as -30 and raises spent_ by 30.
  if (change < 0) spent_ -= change;
}

}  // namespace game
