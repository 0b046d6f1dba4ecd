#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

namespace platform {

class Node;
class SceneFiles;

/// A template file, parsed and validated once and cached by SceneFiles; copy it as often
/// as needed. Templates live as long as the world that loaded them.
class Template {
 public:
  struct Data;  // the parsed tree; private to the scene-file reader
  Template(SceneFiles& files, std::string path, std::unique_ptr<Data> data);
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  [[nodiscard]] const std::string& Path() const { return path_; }  ///< asset path, no extension
  [[nodiscard]] SceneFiles& Files() const { return *files_; }
  [[nodiscard]] const Data& GetData() const { return *data_; }

 private:
  SceneFiles* files_;
  std::string path_;
  std::unique_ptr<Data> data_;
};

/// A new copy of `t` under `parent` (nullptr: a scene root) with the template's local pose.
/// An active template's components run their creation and enable steps during the call; an
/// inactive one waits until it is first activated.
Node* MakeCopy(const Template& t, Node* parent = nullptr);
/// As above, placed at a world position and rotation.
Node* MakeCopy(const Template& t, const glm::vec3& position, const glm::quat& rotation,
               Node* parent = nullptr);
/// A copy of a live node and its subtree, with the original's local pose under `parent`, made
/// through the registered component fields: components of unregistered types and state kept
/// outside registered fields are not copied. References into the copied tree point at the
/// copy; references outside it keep their target.
Node* MakeCopy(const Node& original, Node* parent = nullptr);

}  // namespace platform
