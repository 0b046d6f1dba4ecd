/*
 * Finds the asset folder, loads and caches templates and layer names, builds scenes, and writes
 * node trees back to JSON. A template's text is parsed, checked by a trial build that is thrown
 * away, and its JSON kept; each copy is then built anew from that JSON and unstaged into the
 * world. Scene text is not cached: it is parsed and built on each call, then compared with the
 * requirements registered for its path. The cache and tables sit in one Impl, whose asset root and
 * layer table are filled on first use.
 */
#include "platform/scene/SceneFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneJson.h"
#include "platform/scene/World.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Only a failed open returns false. An empty file succeeds with an empty string, which Parse then
// reports as invalid JSON.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// The last argument of Json::parse turns exceptions off, so bad text comes back as a discarded
// value; callers test is_discarded() before using the result.
Json Parse(std::string_view text, const std::string& file, std::vector<ContentError>& errors) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) errors.push_back({file, "", "", "not valid JSON"});
  return j;
}

}  // namespace

std::string FindAssetRoot() {
  if (const char* env = std::getenv("CORTADO_ASSETS"); env && *env) return env;
  std::error_code ec;
  // Where this link cannot be read, ec is set and the result is the relative "assets".
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (fs::is_directory(dir / "assets", ec)) return (dir / "assets").string();
      // The parent of "/" is "/" itself, so without this test the walk would never end. For
      // /opt/game/bin/app it looks in /opt/game/bin, /opt/game, /opt and then /.
      if (dir == dir.parent_path()) break;
    }
  return "assets";
}

namespace {

void LoadLayers(SceneFiles& files, SceneFiles::Impl& impl) {
  // Set before reading, so a missing or broken file is not read again on every lookup.
  impl.layersLoaded = true;
  std::string text;
  if (!ReadFile(files.AssetRoot() + "/layers.json", text)) return;  // numbers only then
  const Json j = Parse(text, "layers.json", impl.layerErrors);
  if (j.is_discarded()) return;
  if (!j.is_object())
    impl.layerErrors.push_back({"layers.json", "", "", "expected {\"Name\": 0..31}"});
  // is_object() is tested in the loop because key() throws on an iterator over any other JSON
  // type.
  for (auto it = j.begin(); j.is_object() && it != j.end(); ++it) {
    // 0 and 31 pass; 32, -1 and 2.0 are reported under their name and left out, while the
    // remaining entries still load.
    if (it->is_number_integer() && it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() < 32)
      impl.layers.emplace_back(it.key(), it->get<int>());
    else
      impl.layerErrors.push_back({"layers.json", "", it.key(), "a layer must be 0..31"});
  }
}

}  // namespace

Template::Template(SceneFiles& files, std::string path, std::unique_ptr<Data> data)
    : files_(&files), path_(std::move(path)), data_(std::move(data)) {}

Template::~Template() = default;

namespace {

// Builds a fresh staged tree from the template's JSON and writes the pose while the root is still
// staged; a null position or rotation keeps the one from the template. Unstage comes last, so the
// tree enters the world complete, with its references resolved.
Node* Place(const Template& t, Node* parent, const glm::vec3* position, const glm::quat* rotation) {
  World& world = t.Files().GetWorld();
  std::vector<ContentError> errors;  // none: the template was validated when it was loaded
  std::set<std::string> reported;
  Node* root = scenejson::BuildTree(t.Files(), t.GetData().root, t.Path(), errors, reported);
  if (position) root->SetLocalPosition(*position);
  if (rotation) root->SetLocalRotation(*rotation);
  world.Unstage(root, parent, position != nullptr);
  return root;
}

}  // namespace

Node* MakeCopy(const Template& t, Node* parent) { return Place(t, parent, nullptr, nullptr); }

Node* MakeCopy(const Template& t, const glm::vec3& position, const glm::quat& rotation,
               Node* parent) {
  return Place(t, parent, &position, &rotation);
}

Node* MakeCopy(const Node& original, Node* parent) {
  World& world = original.GetWorld();
  SceneFiles& files = world.Files();
  // The copy goes through JSON, so it holds what WriteNode writes and nothing else. With the
  // original as scope, references inside the tree are relative and end up pointing into the copy,
  // not back at the original.
  const Json tree = scenejson::WriteNode(files, original, &original);
  std::vector<ContentError>
      errors;  // a live tree reads back; a vanished outside target stays empty
  std::set<std::string> reported;
  Node* root = scenejson::BuildTree(files, tree, "copy of " + original.Path(), errors, reported);
  world.Unstage(root, parent, false);
  return root;
}

SceneFiles::SceneFiles(World& world) : world_(&world), impl_(std::make_unique<Impl>()) {}

SceneFiles::~SceneFiles() = default;

void SceneFiles::SetAssetRoot(std::string folder) {
  // Requirements come from calls to Require, not from the asset folder, so they outlive the swap.
  // The rest of the old Impl is destroyed, including the string AssetRoot() returned by reference,
  // so this must not run while a template is loading.
  auto requirements = std::move(impl_->requirements);
  impl_ = std::make_unique<Impl>();
  impl_->requirements = std::move(requirements);
  impl_->assetRoot = std::move(folder);
  impl_->rootKnown = true;
}

const std::string& SceneFiles::AssetRoot() {
  if (!impl_->rootKnown) {
    impl_->assetRoot = FindAssetRoot();
    impl_->rootKnown = true;
  }
  return impl_->assetRoot;
}

int SceneFiles::LayerNumber(std::string_view name) {
  if (!impl_->layersLoaded) LoadLayers(*this, *impl_);
  // When two names share a number, both map to it here, but LayerName gives back the one listed
  // first.
  for (const auto& [n, layer] : impl_->layers)
    if (n == name) return layer;
  return -1;
}

std::string SceneFiles::LayerName(int layer) {
  if (!impl_->layersLoaded) LoadLayers(*this, *impl_);
  for (const auto& [n, l] : impl_->layers)
    if (l == layer) return n;
  return {};
}

std::shared_ptr<const Template> SceneFiles::LoadTemplate(const std::string& path,
                                                         std::vector<ContentError>* errors) {
  // Failures are cached too: a repeated request appends the stored problems again without touching
  // the disk.
  if (auto it = impl_->templates.find(path); it != impl_->templates.end()) {
    if (errors) errors->insert(errors->end(), it->second.errors.begin(), it->second.errors.end());
    return it->second.loaded;
  }
  std::string text;
  if (!ReadFile(AssetRoot() + "/" + path + ".json", text)) {
    auto& cached = impl_->templates[path];
    cached.errors.push_back({path + ".json", "", "", "no such template file"});
    if (errors) errors->insert(errors->end(), cached.errors.begin(), cached.errors.end());
    return nullptr;
  }
  return LoadTemplateText(text, path, errors);
}

std::shared_ptr<const Template> SceneFiles::LoadTemplateText(std::string_view text,
                                                             const std::string& path,
                                                             std::vector<ContentError>* errors) {
  const std::string file = path + ".json";
  auto& cached = impl_->templates[path];  // map entries stay put while nested templates load
  // Loading text under a path that is already cached replaces the entry; holders of the earlier
  // template keep it alive through their shared_ptr.
  cached = {};
  Json root = Parse(text, file, cached.errors);
  if (!root.is_discarded()) {
    auto data = std::make_unique<Template::Data>(Template::Data{std::move(root)});
    auto t = std::make_shared<Template>(*this, path, std::move(data));
    // Validate by building it once, staged and thrown away: no component hook runs.
    cached.loaded = t;
    // During the trial build the entry is both loaded and loading. Reader::Resolve relies on this
    // pair to hand out the template for a field that refers to it, yet refuse an instance of it
    // inside itself.
    cached.loading = true;
    if (!impl_->layersLoaded) LoadLayers(*this, *impl_);
    // Layer errors count against the template, so one bad entry in layers.json is enough to make
    // it unusable.
    std::vector<ContentError> problems = impl_->layerErrors;
    std::set<std::string> reported{path};
    Node* trial = scenejson::BuildTree(*this, t->GetData().root, file, problems, reported);
    if (trial) world_->DiscardStaged(trial);
    cached.loading = false;
    cached.errors = std::move(problems);
    if (!cached.errors.empty()) cached.loaded = nullptr;
  }
  if (errors) errors->insert(errors->end(), cached.errors.begin(), cached.errors.end());
  return cached.loaded;
}

std::vector<ContentError> SceneFiles::BuildScene(const std::string& path) {
  std::string text;
  if (!ReadFile(AssetRoot() + "/" + path + ".json", text))
    return {ContentError{path + ".json", "", "", "no such scene file"}};
  return BuildSceneText(text, path);
}

std::vector<ContentError> SceneFiles::BuildSceneText(std::string_view text,
                                                     const std::string& path) {
  const std::string file = path + ".json";
  std::vector<ContentError> errors;
  if (!impl_->layersLoaded) LoadLayers(*this, *impl_);
  errors = impl_->layerErrors;
  const Json scene = Parse(text, file, errors);
  if (scene.is_discarded()) return errors;
  const std::vector<Node*> roots = scenejson::BuildScene(*this, scene, file, errors);
  // Requirements are checked even when the build reported problems, so one load lists both. Each
  // requirement adds at most one error, tested in the order node, tag, component.
  const auto [begin, end] = impl_->requirements.equal_range(path);
  for (auto it = begin; it != end; ++it) {
    const SceneRequirement& r = it->second;
    const Node* node = scenejson::FindInScene(roots, r.path);
    const ComponentType* type =
        r.component.empty() ? nullptr : world_->Components().Find(r.component);
    // An empty component name counts as met. A name the registry does not know leaves type null,
    // so the requirement is reported as missing.
    bool hasComponent = r.component.empty();
    for (std::size_t i = 0; node && type && !hasComponent && i < node->ComponentCount(); ++i)
      hasComponent = world_->Components().TypeOf(*node->ComponentAt(i)) == type;
    if (!node)
      errors.push_back({file, r.path, "", "the game needs this node"});
    else if (!r.tag.empty() && node->Tag() != r.tag)
      errors.push_back({file, r.path, "", "the game needs the tag '" + r.tag + "' here"});
    else if (!hasComponent)
      errors.push_back({file, r.path, "", "the game needs a " + r.component + " here"});
  }
  return errors;
}

void SceneFiles::Require(const std::string& scene, SceneRequirement requirement) {
  impl_->requirements.emplace(scene, std::move(requirement));
}

int SceneFiles::RegisterScenes() {
  std::error_code ec;
  int count = 0;
  // With ec passed, a missing "scenes" folder yields an empty range and the count stays 0.
  // Subfolders are not searched.
  for (const auto& entry : fs::directory_iterator(AssetRoot() + "/scenes", ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    // The file is read when the callback runs, not here, so a broken scene still registers and
    // counts. The callback keeps this pointer, so the SceneFiles must outlive its use.
    world_->RegisterScene(name, [this, name](World&) { return BuildScene("scenes/" + name); });
    ++count;
  }
  return count;
}

std::string SceneFiles::SaveScene() {
  Json roots = Json::array();
  for (std::size_t i = 0; i < world_->RootCount(); ++i)
    roots.push_back(scenejson::WriteNode(*this, *world_->Root(i), nullptr));
  Json scene = Json::object();
  scene["roots"] = std::move(roots);
  // The replace handler writes U+FFFD for invalid UTF-8 in a name or string field, where the
  // default handler would throw and lose the whole save.
  return scene.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string SceneFiles::SaveTree(const Node& root) {
  return scenejson::WriteNode(*this, root, &root)
      .dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
