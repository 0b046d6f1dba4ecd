/*
 * Finds templates and pictures by path and keeps the results. Fixed templates go through Cached
 * into a slot each, those chosen by event type through LookedUpOnce into a map, and failures in
 * either loader end in ReportMissing. An empty slot is tried again at the next call, while a map
 * entry keeps its miss. The pointers and references handed out rest on these slots and maps, so
 * callers must not count on them once this component is gone.
 */
#include "presentation/ResourceManager.h"

#include <cstdio>

#include "platform/resources/Resources.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/World.h"

namespace game {
namespace {

// The entry of `type`, made by `load` from the type's name the first time, found or not.
template <class Value, class Load>
const Value& LookedUpOnce(std::map<RandomEventType, Value>& map, RandomEventType type, Load load) {
  // Adding to a std::map leaves references to its other entries valid, so the result may be
  // returned by reference. The enumerator's name becomes part of the path, so renaming one means
  // renaming its resources.
  auto it = map.find(type);
  if (it == map.end()) it = map.emplace(type, load(std::string(platform::EnumName(type)))).first;
  return it->second;
}

}  // namespace

void ResourceManager::OnCreate() {
  report_ = GetWorld().GetReport().Add(
      "Resources", [this](platform::ReportWriter& w) { w.Texts("missing", missing_); });
}

// The report callback reads `missing_` through `this`, so it must not outlive the object.
void ResourceManager::OnDestroy() { GetWorld().GetReport().Remove(report_); }

const platform::Template* ResourceManager::EventState() {
  return Cached(eventStateItem_, "Ui/EventStateItem");
}
const platform::Template* ResourceManager::CoffeeBeanPrefab() {
  return Cached(coffeeBeanPrefab_, "Prefab/CoffeeBean");
}
const platform::Template* ResourceManager::CreateStaffEffect() {
  return Cached(createStaffEffect_, "Effect/CreateStaffEffect");
}
const platform::Template* ResourceManager::SmokeEffect() {
  return Cached(smokeEffect_, "Effect/Smoke");
}
const platform::Template* ResourceManager::AbsorbEffect() {
  return Cached(absorbEffect_, "Effect/Absorb");
}

const platform::Template* ResourceManager::GetRandomEventModel(RandomEventType type) {
  return LookedUpOnce(randomEventModels_, type,
                      [this](const std::string& name) { return LoadTemplate("Prefab/" + name); })
      .get();
}

const std::string& ResourceManager::GetEventStateSprite(RandomEventType type) {
  return LookedUpOnce(eventStateSprites_, type, [this](const std::string& name) {
    return LoadSprite("Icon/RandomEvent/state_" + name);
  });
}

const std::string& ResourceManager::GetRandomEventSprite(RandomEventType type) {
  return LookedUpOnce(randomEventSprites_, type, [this](const std::string& name) {
    return LoadSprite("Icon/RandomEvent/bg_" + name);
  });
}

const platform::Template* ResourceManager::Cached(Slot& slot, std::string_view path) {
  if (!slot) slot = LoadTemplate(path);
  return slot.get();
}

ResourceManager::Slot ResourceManager::LoadTemplate(std::string_view path) {
  const auto* resources = GetWorld().Service<platform::Resources>();
  if (!resources) {
    ReportMissing(path, "the game has no resource folder");
    return nullptr;
  }
  platform::ContentError error;
  // Loading has two stages: the resource path is turned into an asset path, then the world's scene
  // files load that. Each stage has its own errors, and of the second's list only the first is
  // reported.
  const auto asset = resources->TemplateAssetPath(path, &error);
  if (!asset) {
    ReportMissing(path, error.ToString());
    return nullptr;
  }
  std::vector<platform::ContentError> problems;
  Slot loaded = GetWorld().Files().LoadTemplate(*asset, &problems);
  if (!loaded)
    ReportMissing(path, problems.empty() ? "no such template" : problems.front().ToString());
  return loaded;
}

std::string ResourceManager::LoadSprite(std::string_view path) {
  const auto* resources = GetWorld().Service<platform::Resources>();
  if (!resources) {
    ReportMissing(path, "the game has no resource folder");
    return {};
  }
  platform::ContentError error;
  // The loaded picture itself is not kept: the call proves that it can be loaded, and the caller
  // gets the path back.
  if (!resources->LoadPicture(path, &error)) {
    ReportMissing(path, error.ToString());
    return {};
  }
  return std::string(path);
}

void ResourceManager::ReportMissing(std::string_view path, const std::string& reason) {
  // The insertion fails for a path already reported, so a slot that is retried on each call does
  // not repeat its message.
  if (!reported_.emplace(path).second) return;
  missing_.emplace_back(path);
  // A string_view need not end in a null character, so the length is passed along with the
  // pointer.
  std::fprintf(stderr, "resource '%.*s': %s\n", static_cast<int>(path.size()), path.data(),
               reason.c_str());
}

}  // namespace game
