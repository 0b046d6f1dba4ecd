#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ContentError.h"
#include "platform/scene/Template.h"

namespace platform {

class Node;
class World;

/// Something the game's code expects of a scene: a node at `path` (the first step names a
/// root), with `tag` and a component of registered type `component` when they are not empty.
struct SceneRequirement {
  std::string path;
  std::string tag;
  std::string component;
};

/// Reads and writes the JSON scene and template files of one world (World::Files()).
///
/// Asset paths are relative to the asset root, with '/' and without ".json": the scene
/// "scenes/Main", the template "Prefab/Customer". The asset root is the environment variable
/// CORTADO_ASSETS when set, else the first folder named "assets" next to the executable or
/// above it, else "assets" in the working directory.
///
/// References inside a file are node paths relative to the file's root: in a template "." is
/// its root node and "Model/Table" a node below it; in a scene the first step names one of the
/// scene's roots ("Shop/Model/Table"). An override inside a template instance uses the paths of
/// the file it is written in. A path starting with '/' names a node of the current scene (a
/// copy of a live node uses it for references outside the copied tree). Main thread only.
class SceneFiles {
 public:
  explicit SceneFiles(World& world);
  ~SceneFiles();
  SceneFiles(const SceneFiles&) = delete;
  SceneFiles& operator=(const SceneFiles&) = delete;

  /// Changes the asset root; forgets cached templates and reloads the layer names.
  void SetAssetRoot(std::string folder);
  [[nodiscard]] const std::string& AssetRoot();
  /// The layer number of a name in the level's "layers.json" ({"Obstacle": 9, ...}), or -1.
  /// This world's table: the one way to layer numbers by name (see also LayerMask::OfNames).
  [[nodiscard]] int LayerNumber(std::string_view name);
  /// The name of a layer number, or "" when the table has none.
  [[nodiscard]] std::string LayerName(int layer);

  /// The template at `path`, loaded and validated on first use; nullptr (and its problems
  /// appended to `errors`) when it cannot be used.
  std::shared_ptr<const Template> LoadTemplate(const std::string& path,
                                               std::vector<ContentError>* errors = nullptr);
  /// A template from text, cached under `path` (tests and tools).
  std::shared_ptr<const Template> LoadTemplateText(std::string_view text, const std::string& path,
                                                   std::vector<ContentError>* errors = nullptr);

  /// Builds the scene file at `path` as staged roots of the world (see World::CreateStagedNode);
  /// returns every problem found. World::LoadScene discards the roots when there are any.
  std::vector<ContentError> BuildScene(const std::string& path);
  std::vector<ContentError> BuildSceneText(std::string_view text, const std::string& path);
  /// Adds a requirement of the scene at asset path `scene` ("scenes/Main"): a scene file that
  /// lacks it is reported like any other problem.
  void Require(const std::string& scene, SceneRequirement requirement);
  /// Registers every "scenes/*.json" with the world under its file name ("Main"); returns how many.
  int RegisterScenes();

  /// The world's scene roots as a scene file (nodes kept across loads included).
  [[nodiscard]] std::string SaveScene();
  /// One tree as a template file.
  [[nodiscard]] std::string SaveTree(const Node& root);

  [[nodiscard]] World& GetWorld() const { return *world_; }

  struct Impl;
  /// The cache and tables, for the scene-file reader and writer only.
  [[nodiscard]] Impl& Internal() const { return *impl_; }

 private:
  World* world_;
  std::unique_ptr<Impl> impl_;
};

/// The asset root as documented on SceneFiles.
std::string FindAssetRoot();

}  // namespace platform
