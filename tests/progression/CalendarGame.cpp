/*
 * Runs the level on a save folder with a clock the test controls, and drives it through taps on
 * its nodes. Start drops the former level and any save handle held between runs, then opens the
 * folder again, so that only what was written there carries over. Node lookups and taps need a
 * running level, while the store can be reached at any time.
 */
#include "progression/CalendarGame.h"

#include <cassert>

#include "platform/scene/SceneFiles.h"
#include "platform/storage/JsonRecord.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/MenuManager.h"

namespace test {

CalendarGame::CalendarGame() {
  localization_.LoadFile(platform::FindAssetRoot() + "/localization/terms.csv");
  terms_ = std::make_unique<platform::LocalizedTerms>(localization_);
}

// The level is ended before the clock, terms and folder it uses.
CalendarGame::~CalendarGame() { shop_.reset(); }

bool CalendarGame::Start(platform::UtcDateTime now) {
  Stop();
  idle_ = {};
  clock.Set(now);
  // Problems are collected across restarts; a test that counts those of one start clears the list
  // first.
  platform::SaveStores save = platform::OpenPlatformSave(
      dir_.path, [this](const platform::ContentError& e) { problems.push_back(e.ToString()); });
  shop_.emplace(std::move(save), terms_.get(), &clock);
  // As the game provides them: a pick of the player's switches the labels' language.
  T().world.Provide<platform::Localization>(localization_);
  return shop_->scene.errors.empty();
}

void CalendarGame::Stop() { shop_.reset(); }

void CalendarGame::CloseSignInPage() {
  if (!Shown(At("Canvas/SignInPage"))) return;
  // Steps once for the page to finish opening and, after the tap, once more for it to finish
  // closing.
  T().Step(game::MenuManager::DetailSeconds);
  Tap(At("Canvas/SignInPage/Content/CloseBtn"));
  T().Step(game::MenuManager::DetailSeconds);
}

platform::PreferenceStore& CalendarGame::Store() {
  if (shop_) return *shop_->scene.save.preferences;
  // Opened on first use between runs and kept until the next Start. Without a handler, reads
  // through this handle add nothing to `problems`.
  if (!idle_.preferences) idle_ = platform::OpenPlatformSave(dir_.path);
  return *idle_.preferences;
}

platform::Node& CalendarGame::At(const std::string& path) const {
  return shop_->scene.Node(path.c_str());
}

namespace {

platform::Node& Below(platform::Node& node, const std::string& part) {
  if (part.empty()) return node;
  platform::Node* found = node.Find(part);
  assert(found && "a part of the row");
  return *found;
}

}  // namespace

platform::Node& CalendarGame::Row(int index, const std::string& part) const {
  platform::Node& list = At("Canvas/MissionPage/Content/List");
  assert(static_cast<std::size_t>(index) < list.ChildCount() && "a row of the page");
  return Below(*list.Child(static_cast<std::size_t>(index)), part);
}

platform::Node& CalendarGame::Card(int day, const std::string& part) const {
  return Below(At("Canvas/SignInPage/Content/Days/Day" + std::to_string(day)), part);
}

std::string CalendarGame::TextOf(const platform::Node& node) {
  const auto* label = node.GetComponent<platform::Text>();
  assert(label && "a label");
  return label->text;
}

// Press and release each get their own frame, so the level sees the pointer down before it goes
// up.
void CalendarGame::Tap(const platform::Node& node) {
  const glm::vec2 at = node.GetComponent<platform::RectTransform>()->ScreenRect().Center();
  T().PointerDown(at.x, at.y);
  T().Step();
  T().PointerUp(at.x, at.y);
  T().Step();
}

game::MissionContent CalendarGame::StoredMissions() {
  return platform::FromJson<game::MissionContent>(Store().GetString("MissionData"));
}

game::SignInContent CalendarGame::StoredSignIn() {
  return platform::FromJson<game::SignInContent>(Store().GetString("SignInTime"));
}

}  // namespace test
