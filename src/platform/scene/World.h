#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/input/InputQueue.h"
#include "platform/input/Screen.h"
#include "platform/random/Random.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ContentError.h"
#include "platform/scene/Node.h"
#include "platform/scene/Report.h"
#include "platform/scene/System.h"
#include "platform/time/Time.h"

namespace platform {

class ComponentRegistry;
class SceneFiles;

/// Builds a scene's root nodes (as staged nodes, see World::CreateStagedNode). Returns the
/// problems found; a scene with any is not shown.
using SceneBuilder = std::function<std::vector<ContentError>(World&)>;

/// An asynchronous scene load. Progress goes to 0.9 while the scene is prepared and holds there
/// until `activationAllowed`; the scene is then shown and progress becomes 1.
struct SceneLoadOperation {
  std::string sceneName;
  float progress = 0.0f;
  bool activationAllowed = true;
  bool isDone = false;
  std::vector<ContentError> errors;  ///< set when the scene could not be built
};

/// One running game: its nodes, systems, clocks, routines, input and randomness. A test builds
/// its own; worlds share nothing but the object table (see ObjectTable). Main thread only.
///
/// Each kind of collaborator is reached one way, through the world of the node at hand:
/// - services, the backends the composition root picks for the mode (stores, resources, device,
///   clock, localisation): it calls Provide<Interface>(backend); code asks Service<Interface>()
///   and copes with nullptr;
/// - systems, the frame phases the world owns (UI, physics, navigation, tweens, cameras, sound,
///   drawing): the composition root or a test adds them with AddSystem in phase order, handing
///   each the backends only it uses; code asks GetSystem<T>() and does nothing without one;
/// - the game's single-instance managers: components reached through their class
///   (Singleton<T>::Instance()), never through the world;
/// - the world's own tables and clocks: the accessors below (Files also holds the layer names).
class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  /// A new active node under `parent`, or a new scene root.
  Node* CreateNode(std::string name, Node* parent = nullptr);
  /// A root that is not in the scene yet: it and its subtree count as inactive, so components
  /// added to them wait. Unstage() puts it in place, running creation and enable steps.
  Node* CreateStagedNode(std::string name);
  void Unstage(Node* stagedRoot, Node* parent = nullptr, bool keepWorldPose = false);
  /// Destroys a staged tree at once (a build that failed); no hooks ran, none run.
  void DiscardStaged(Node* stagedRoot);

  [[nodiscard]] std::size_t RootCount() const { return roots_.size(); }
  [[nodiscard]] Node* Root(std::size_t i) const { return roots_[i].get(); }
  /// "Root/Child/..." from the scene roots; the first root with a matching name wins.
  [[nodiscard]] Node* Find(std::string_view path) const;
  /// The node survives loading another scene (it must be a root).
  void KeepAcrossLoads(Node* root);

  void RegisterScene(std::string name, SceneBuilder builder);
  [[nodiscard]] bool HasScene(std::string_view name) const;
  /// Builds the scene now and shows it in place of the current one: at once between frames,
  /// at the end of the frame when called from inside one (so no running hook loses its node).
  /// On errors the current scene stays and the errors return.
  std::vector<ContentError> LoadScene(const std::string& name);
  std::shared_ptr<SceneLoadOperation> StartSceneLoad(const std::string& name);
  [[nodiscard]] const std::string& ActiveSceneName() const { return activeScene_; }

  /// Runs one frame of `realSeconds` in the fixed order: input, first-frame steps, fixed steps,
  /// per-frame calls, routines, after-frame calls, drawing, end of frame, destroys.
  void Step(float realSeconds);
  [[nodiscard]] const Time& GetTime() const { return time_; }
  [[nodiscard]] Time& GetTime() { return time_; }
  [[nodiscard]] InputQueue& Input() { return input_; }
  [[nodiscard]] Screen& GetScreen() { return screen_; }
  [[nodiscard]] Random& GetRandom() { return random_; }
  [[nodiscard]] RoutineScheduler& Routines() { return routines_; }
  /// Component types and fields known to scene files; services register theirs here.
  [[nodiscard]] ComponentRegistry& Components() { return *components_; }
  /// The scene and template files of this world.
  [[nodiscard]] SceneFiles& Files() { return *files_; }
  /// The exit report's sections.
  [[nodiscard]] Report& GetReport() { return report_; }

  /// Makes a service (preference store, localisation, audio...) reachable by its interface type
  /// T. Not owned: the composition root (or the test) keeps it alive longer than the world.
  template <class T>
  void Provide(T& service) {
    for (auto& s : services_)
      if (s.type == TypeKey<std::remove_cv_t<T>>()) {
        s.service = &service;
        return;
      }
    services_.push_back({TypeKey<std::remove_cv_t<T>>(), &service});
  }
  /// The service provided as T, or nullptr.
  template <class T>
  [[nodiscard]] T* Service() const {
    for (const auto& s : services_)
      if (s.type == TypeKey<std::remove_cv_t<T>>()) return static_cast<T*>(s.service);
    return nullptr;
  }

  template <class T, class... Args>
  T* AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    systems_.push_back({TypeKey<std::remove_cv_t<T>>(), std::move(owned), SystemPhasesOf<T>()});
    return raw;
  }
  /// The system of exactly type T, or nullptr.
  template <class T>
  [[nodiscard]] T* GetSystem() const {
    for (const auto& s : systems_)
      if (s.type == TypeKey<std::remove_cv_t<T>>()) return static_cast<T*>(s.system.get());
    return nullptr;
  }

  /// Components that are enabled on active nodes, for services that scan them (no ownership).
  [[nodiscard]] std::size_t LiveComponentCount() const { return liveCount_; }
  /// Rises whenever a component goes live or leaves, a node moves to another parent or place
  /// among its siblings, or anything is destroyed: a service that keeps what it found walking
  /// the tree walks it again when this changed (or, for one subtree, Node::SubtreeVersion).
  [[nodiscard]] std::uint64_t StructureVersion() const { return structureVersion_; }

 private:
  friend class Node;
  friend class Component;

  // One address per type: services and systems are asked for every frame, and comparing type
  // names (what a type_info comparison may do) showed in the profile.
  template <class T>
  static const void* TypeKey() {
    static constexpr char Key = 0;
    return &Key;
  }
  struct SystemEntry {
    const void* type;
    std::unique_ptr<System> system;
    std::uint8_t phases;  // System::Phase bits it overrides: the others are not called
  };

  // Raises the structure version and stamps it on `node` and its ancestors (null: none).
  void StructureChanged(Node* node);
  void AddLive(Component* c);
  void RemoveLive(Component* c);
  void CompactLive();
  void QueueStart(Component* c) { startQueue_.push_back(c); }
  void RunStarts();
  void QueueDestroy(Node* node) { destroyNodes_.push_back(node); }
  void QueueDestroy(Component* c) { destroyComponents_.push_back(c); }
  void RunDestroys();
  void DestroyNow(Node* node);
  void DestroyNow(Component* c);
  static void RunDestroyHooks(Node& node);
  std::unique_ptr<Node> TakeRoot(Node* root);
  void PutRoot(std::unique_ptr<Node> root);
  void ReplaceScene(const std::string& name, std::vector<Node*> stagedRoots);
  void AdvanceLoads();
  void RunSystems(void (System::*phase)(World&), System::Phase bit);
  void ShowQueuedScenes();
  template <class Fn>
  void ForEachLive(Component::FrameHook hook, Fn&& fn);

  Time time_;
  Clock clock_;
  InputQueue input_;
  Screen screen_;
  Random random_;
  RoutineScheduler routines_;
  std::unique_ptr<ComponentRegistry> components_;
  std::unique_ptr<SceneFiles> files_;
  Report report_;

  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<std::unique_ptr<Node>> staged_;
  std::vector<SystemEntry> systems_;
  struct ServiceEntry {
    const void* type;
    void* service;
  };
  std::vector<ServiceEntry> services_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
  std::vector<Node*> pendingRoots_;  // staged by the first load, waiting for activation
  struct QueuedScene {
    std::string name;
    std::vector<Node*> roots;
  };
  std::vector<QueuedScene> queuedScenes_;  // built, waiting for a safe moment to be shown
  bool inFrame_ = false;  // hooks are running: switching scenes now would free their nodes

  // Per frame hook, the live components whose type overrides it; null where one left during
  // iteration. A trivial component costs one call a frame, not three.
  struct LiveList {
    std::vector<Component*> items;
    std::size_t count = 0;
  };
  LiveList live_[Component::FrameHookCount];
  std::size_t liveCount_ = 0;
  std::uint64_t structureVersion_ = 1;
  int iterating_ = 0;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<Node>> destroyNodes_;
  std::vector<Handle<Component>> destroyComponents_;
};

}  // namespace platform
