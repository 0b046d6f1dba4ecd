#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Object.h"

namespace platform {
class Node;
class Template;
}  // namespace platform

namespace game {

/// Named pools of nodes made from templates. Hiding a node returns it to its pool; the next
/// Spawn of that name reuses the idle node created last before making a new one. Pooled nodes
/// are never destroyed by the pool. One process-wide instance; main thread only.
class ObjectPool {
 public:
  static ObjectPool& Instance();
  /// The pool name of a template used under its own name: its file name ("Prefab/Money" ->
  /// "Money").
  static std::string NameOf(const platform::Template& model);

  /// A visible node of pool `name` under `parent` (world position kept).
  platform::Node* Spawn(const std::string& name, const platform::Template& model,
                        platform::Node* parent);
  /// The same, with the node's local position under `parent` set before it is shown.
  platform::Node* Spawn(const std::string& name, const platform::Template& model,
                        const glm::vec3& position, platform::Node* parent);
  /// Hides `go` if it belongs to a pool and is visible; anything else is left alone.
  void UnSpawn(platform::Node& go);
  void CreatePools(const std::string& name);

  /// Every node made for each name, in creation order. Nodes of worlds that ended drop out.
  std::map<std::string, std::vector<platform::Handle<platform::Node>>> poolsDict;

 private:
  platform::Node* Spawn(const std::string& name, const platform::Template& model,
                        const glm::vec3* position, platform::Node* parent);
};

}  // namespace game
