#pragma once
// Private to the scene-file reader and writer (the only files that see the JSON library).

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/ContentError.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/Template.h"

namespace platform {

using Json = nlohmann::ordered_json;

struct Template::Data {
  Json root;  ///< the root node object
};

struct SceneFiles::Impl {
  struct Cached {
    std::shared_ptr<const Template> loaded;  ///< null when the file has problems
    std::vector<ContentError> errors;
    bool loading = false;  ///< being validated: instances of it inside itself are a cycle
  };

  std::string assetRoot;
  bool rootKnown = false;
  bool layersLoaded = false;
  std::vector<std::pair<std::string, int>> layers;
  std::vector<ContentError> layerErrors;
  std::map<std::string, Cached, std::less<>> templates;
  std::multimap<std::string, SceneRequirement, std::less<>> requirements;  // by scene asset path
  int buildDepth = 0;  ///< nodes being built inside each other, across the templates they use
};

namespace scenejson {

/// Builds one node tree (a template file's root, or a copy) as a staged root and resolves its
/// references relative to that root. `reported` collects the templates whose problems were
/// already listed in this build.
Node* BuildTree(SceneFiles& files, const Json& root, const std::string& file,
                std::vector<ContentError>& errors, std::set<std::string>& reported);

/// Builds a scene file's roots as staged roots and resolves references between them; returns
/// the roots.
std::vector<Node*> BuildScene(SceneFiles& files, const Json& scene, const std::string& file,
                              std::vector<ContentError>& errors);

/// The node at a scene path ("Shop/Model/Table": the first step names a root), or nullptr.
Node* FindInScene(const std::vector<Node*>& roots, std::string_view path);

/// A node tree as JSON; references are written relative to `scope` (nullptr: the scene's roots).
Json WriteNode(SceneFiles& files, const Node& node, const Node* scope);

}  // namespace scenejson
}  // namespace platform
