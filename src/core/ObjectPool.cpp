/*
 * Reuses nodes by name instead of making a copy for each request. Both public Spawn calls go to
 * the private one, which drops dead handles, looks for a hidden node and copies the template only
 * when there is none. Nodes stay listed in their pool while in use; their active flag alone tells
 * whether they are free.
 */
#include "core/ObjectPool.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/scene/Template.h"

namespace game {

ObjectPool& ObjectPool::Instance() {
  static ObjectPool instance;
  return instance;
}

std::string ObjectPool::NameOf(const platform::Template& model) {
  const std::string& path = model.Path();
  // With no slash, npos + 1 wraps to 0 and the whole path is the name.
  return path.substr(path.find_last_of('/') + 1);
}

void ObjectPool::CreatePools(const std::string& name) { poolsDict.try_emplace(name); }

platform::Node* ObjectPool::Spawn(const std::string& name, const platform::Template& model,
                                  platform::Node* parent) {
  return Spawn(name, model, nullptr, parent);
}

platform::Node* ObjectPool::Spawn(const std::string& name, const platform::Template& model,
                                  const glm::vec3& position, platform::Node* parent) {
  return Spawn(name, model, &position, parent);
}

platform::Node* ObjectPool::Spawn(const std::string& name, const platform::Template& model,
                                  const glm::vec3* position, platform::Node* parent) {
  CreatePools(name);
  auto& pool = poolsDict[name];
  // Has to come before the scan, which dereferences each handle.
  std::erase_if(pool, [](const auto& h) { return !h; });  // nodes of a world that has ended
  platform::Node* idle = nullptr;
  for (const auto& handle : pool)
    if (!handle->ActiveSelf()) idle = handle.Get();  // the last idle one wins
  if (!idle) {
    platform::Node* made = platform::MakeCopy(model);
    made->SetParent(parent, true);
    if (position) made->SetLocalPosition(*position);
    pool.emplace_back(made);
    return made;
  }
  idle->SetParent(parent, true);
  // Local coordinates depend on the parent, so the parent is set first.
  if (position) idle->SetLocalPosition(*position);
  idle->SetActive(true);
  return idle;
}

void ObjectPool::UnSpawn(platform::Node& go) {
  for (auto& [name, pool] : poolsDict)
    if (go.ActiveSelf() &&
        std::any_of(pool.begin(), pool.end(), [&go](const auto& h) { return h.Get() == &go; }))
      go.SetActive(false);
}

}  // namespace game
