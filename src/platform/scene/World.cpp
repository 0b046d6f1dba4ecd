/*
 * Owns the node trees and drives them frame by frame. Nodes sit in roots_ or, until they are put
 * in place, in staged_; live components are also entered in one list per frame hook, which
 * ForEachLive walks and CompactLive tidies after the frame. Hooks run by Step may enable, destroy
 * or load things, so the starts, destroys and scene switches they queue are worked off by
 * RunStarts, RunDestroys and ShowQueuedScenes at fixed points. StructureChanged stamps changes so
 * that a cached walk of the tree can tell it is out of date.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"

namespace platform {

World::World()
    : components_(std::make_unique<ComponentRegistry>()),
      files_(std::make_unique<SceneFiles>(*this)) {}

World::~World() {
  // Every hook still runs (managers clear their instances); systems outlive the nodes.
  while (!roots_.empty()) DestroyNow(roots_.back().get());
  // Staged trees are freed without any hooks.
  staged_.clear();
  systems_.clear();
}

Node* World::CreateNode(std::string name, Node* parent) {
  std::unique_ptr<Node> owned(new Node(*this, std::move(name)));
  Node* node = owned.get();
  if (parent) {
    node->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  node->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  StructureChanged(node);
  return node;
}

Node* World::CreateStagedNode(std::string name) {
  std::unique_ptr<Node> owned(new Node(*this, std::move(name)));
  Node* node = owned.get();
  // TakeRoot picks the list to search by this flag, so flag and list must agree.
  node->staged_ = true;
  staged_.push_back(std::move(owned));
  return node;
}

void World::Unstage(Node* stagedRoot, Node* parent, bool keepWorldPose) {
  assert(stagedRoot->staged_);
  stagedRoot->SetParent(parent, keepWorldPose);
}

void World::DiscardStaged(Node* stagedRoot) {
  std::erase_if(staged_, [stagedRoot](const auto& n) { return n.get() == stagedRoot; });
}

// Ownership passes to the caller: dropping the result frees the whole tree.
std::unique_ptr<Node> World::TakeRoot(Node* root) {
  auto& owner = root->staged_ ? staged_ : roots_;
  auto it =
      std::find_if(owner.begin(), owner.end(), [root](const auto& n) { return n.get() == root; });
  assert(it != owner.end());
  std::unique_ptr<Node> taken = std::move(*it);
  owner.erase(it);
  return taken;
}

void World::PutRoot(std::unique_ptr<Node> root) { roots_.push_back(std::move(root)); }

Node* World::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->Name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    // For "A/B/C" the root A is asked for "B/C". If it has no such node, the search goes on to the
    // next root named A.
    if (Node* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void World::KeepAcrossLoads(Node* root) {
  while (root->Parent()) root = root->Parent();  // as an engine does: the whole root survives
  root->keepAcrossLoads_ = true;
}

void World::StructureChanged(Node* node) {
  ++structureVersion_;
  // If the version rises from 7 to 8, the node and its ancestors now hold 8 while siblings keep
  // their old number, so walks cached for those stay valid.
  for (; node; node = node->parent_) node->subtreeVersion_ = structureVersion_;
}

void World::AddLive(Component* c) {
  for (int k = 0; k < Component::FrameHookCount; ++k) {
    if (!(c->hooks_ & (1u << k))) continue;
    // Remembers the slot for each hook, so RemoveLive can clear it without a search.
    c->liveIndex_[k] = live_[k].items.size();
    live_[k].items.push_back(c);
    ++live_[k].count;
  }
  ++liveCount_;
  StructureChanged(&c->GetNode());
}

void World::RemoveLive(Component* c) {
  for (int k = 0; k < Component::FrameHookCount; ++k) {
    if (!(c->hooks_ & (1u << k))) continue;
    auto& list = live_[k];
    assert(c->liveIndex_[k] < list.items.size() && list.items[c->liveIndex_[k]] == c);
    // The slot is emptied, not erased: erasing would shift the items under a running ForEachLive
    // and make the other components' liveIndex_ wrong.
    list.items[c->liveIndex_[k]] = nullptr;
    --list.count;
  }
  --liveCount_;
  StructureChanged(&c->GetNode());
}

template <class Fn>
void World::ForEachLive(Component::FrameHook hook, Fn&& fn) {
  ++iterating_;
  // Turns the hook's single bit into a list index: bit value 4 gives index 2.
  auto& items = live_[std::countr_zero(static_cast<unsigned>(hook))].items;
  const std::size_t count = items.size();  // those that go live meanwhile wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    // Read by index on each turn, since a hook that adds a live component may reallocate the
    // vector. A null slot is a component that left; one not yet started is skipped until RunStarts
    // has reached it.
    Component* c = items[i];
    if (c && c->started_) fn(*c);
  }
  --iterating_;
}

void World::CompactLive() {
  for (int k = 0; k < Component::FrameHookCount; ++k) {
    auto& list = live_[k];
    // Equal sizes mean no empty slots. With {A, null, C} the count is 2 of 3, so the list becomes
    // {A, C} and C's index goes from 2 to 1.
    if (list.count == list.items.size()) continue;
    std::erase(list.items, nullptr);
    for (std::size_t i = 0; i < list.items.size(); ++i) list.items[i]->liveIndex_[k] = i;
  }
}

namespace {

// Hands a worked-off batch's storage back to its queue when nothing came in meanwhile, so that
// the queues stop allocating once they have held as much as a frame queues.
template <class T>
void GiveBack(std::vector<T>& batch, std::vector<T>& queue) {
  batch.clear();
  if (queue.empty()) queue.swap(batch);
}

}  // namespace

void World::RunStarts() {
  // Starts may enable more components; those start in the same pass.
  while (!startQueue_.empty()) {
    std::vector<Handle<Component>> batch;
    // Swapped out first, so that OnStart can queue more without disturbing the loop over this
    // batch.
    batch.swap(startQueue_);
    for (const Handle<Component>& h : batch) {
      Component* c = h.Get();
      // Skips components that were destroyed or disabled since they were queued, and second
      // entries of one already started.
      if (!c || !c->live_ || c->started_) continue;
      c->started_ = true;
      c->OnStart();
    }
    GiveBack(batch, startQueue_);
  }
}

void World::RunDestroys() {
  // Destroy hooks may queue further destroys, so this repeats until both queues are empty.
  while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
    std::vector<Handle<Component>> components;
    components.swap(destroyComponents_);
    for (const auto& h : components)
      if (Component* c = h.Get()) DestroyNow(c);
    GiveBack(components, destroyComponents_);
    std::vector<Handle<Node>> nodes;
    nodes.swap(destroyNodes_);
    for (const auto& h : nodes)
      if (Node* n = h.Get()) DestroyNow(n);
    GiveBack(nodes, destroyNodes_);
  }
}

void World::RunDestroyHooks(Node& node) {
  // Loops by index and reads the size again each time, since OnDestroy may add to the list. A
  // component that was not created gets no OnDestroy.
  for (std::size_t i = 0; i < node.components_.size(); ++i) {
    Component* c = node.components_[i].get();
    if (c->created_) c->OnDestroy();
  }
  for (std::size_t i = 0; i < node.children_.size(); ++i) RunDestroyHooks(*node.children_[i]);
}

void World::DestroyNow(Node* node) {
  // Must come before the node is unlinked, while parent_ still leads to the ancestors to stamp.
  StructureChanged(node);
  node->MarkDestroying();
  // Disable first, then the destroy steps, then free.
  node->activeSelf_ = false;
  node->RefreshActivity();
  RunDestroyHooks(*node);
  if (node->parent_) {
    auto& siblings = node->parent_->children_;
    std::erase_if(siblings, [node](const auto& c) { return c.get() == node; });
  } else {
    TakeRoot(node);  // the returned owner frees it
  }
}

void World::DestroyNow(Component* c) {
  StructureChanged(c->node_);
  c->destroying_ = true;
  // Out of the live lists and with its routines stopped before OnDestroy, so no frame call follows
  // that hook.
  if (c->live_) c->LeaveLive();
  routines_.StopAll(*c);
  if (c->created_) c->OnDestroy();
  c->node_->DetachComponent(c);
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<ContentError> World::LoadScene(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return {ContentError{name, "", "", "no such scene"}};
  const std::size_t before = staged_.size();
  std::vector<ContentError> errors = it->second(*this);
  std::vector<Node*> built;
  // Whatever was staged past the old size belongs to this scene: with 2 staged before and 5 after,
  // entries 2 to 4 are its roots.
  for (std::size_t i = before; i < staged_.size(); ++i) built.push_back(staged_[i].get());
  if (!errors.empty()) {
    for (Node* n : built) DiscardStaged(n);
    return errors;
  }
  queuedScenes_.push_back({name, std::move(built)});
  if (!inFrame_) ShowQueuedScenes();
  return {};
}

void World::ShowQueuedScenes() {
  // Creation steps of the new scene may load yet another one: that waits for this switch.
  const bool wasInFrame = std::exchange(inFrame_, true);
  while (!queuedScenes_.empty()) {
    // The last load asked for wins; the earlier ones are never shown.
    QueuedScene q = std::move(queuedScenes_.back());
    queuedScenes_.pop_back();
    for (auto& dropped : queuedScenes_)
      for (Node* n : dropped.roots) DiscardStaged(n);
    queuedScenes_.clear();
    ReplaceScene(q.name, std::move(q.roots));
  }
  // Restores rather than clears the flag: when called from Step the frame is still running.
  inFrame_ = wasInFrame;
}

void World::ReplaceScene(const std::string& name, std::vector<Node*> stagedRoots) {
  RunDestroys();
  // Handles: a shutting-down hook may move one old root under another (a pool taking its
  // items back), which frees it with that one.
  std::vector<Handle<Node>> old;
  for (const auto& root : roots_)
    if (!root->keepAcrossLoads_) old.emplace_back(root.get());
  for (const Handle<Node>& h : old)
    if (Node* n = h.Get()) DestroyNow(n);
  // Set between the two halves, so destroy hooks of the old scene still see the old name and
  // creation steps of the new one see the new name.
  activeScene_ = name;
  for (Node* root : stagedRoots) Unstage(root);
}

std::shared_ptr<SceneLoadOperation> World::StartSceneLoad(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  loads_.push_back(op);
  return op;
}

void World::AdvanceLoads() {
  if (loads_.empty()) return;
  // Only the oldest load advances, one stage per call, so a scene prepared at the end of one frame
  // is shown at the end of the next at the earliest.
  SceneLoadOperation& op = *loads_.front();
  if (op.progress < 0.9f) {
    // Prepared in one go at the end of the frame it was asked in; shown once allowed.
    auto it = scenes_.find(op.sceneName);
    if (it == scenes_.end()) {
      op.errors.push_back(ContentError{op.sceneName, "", "", "no such scene"});
    } else {
      const std::size_t before = staged_.size();
      op.errors = it->second(*this);
      for (std::size_t i = before; i < staged_.size(); ++i)
        pendingRoots_.push_back(staged_[i].get());
    }
    if (!op.errors.empty()) {
      for (Node* n : pendingRoots_) DiscardStaged(n);
      pendingRoots_.clear();
      op.isDone = true;
      loads_.erase(loads_.begin());
      return;
    }
    op.progress = 0.9f;
    return;
  }
  if (!op.activationAllowed) return;
  queuedScenes_.push_back({op.sceneName, std::move(pendingRoots_)});
  pendingRoots_.clear();
  op.progress = 1.0f;
  op.isDone = true;
  // Comes last because it may release the last owner of the operation that `op` refers to.
  loads_.erase(loads_.begin());
}

// A system added during a phase joins from the next phase on.
void World::RunSystems(void (System::*phase)(World&), System::Phase bit) {
  // Adding a system may reallocate the vector, but the running system stays put because the entry
  // only holds a pointer to it.
  const std::size_t count = systems_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (systems_[i].phases & bit) (systems_[i].system.get()->*phase)(*this);
}

void World::Step(float realSeconds) {
  inFrame_ = true;
  const int fixedSteps = clock_.BeginFrame(time_, realSeconds);

  RunSystems(&System::OnInput, System::InputPhase);
  RunStarts();

  // Kept aside because the fixed steps overwrite deltaTime with their own step length; it is put
  // back before the per-frame calls.
  const float frameDelta = time_.deltaTime;
  for (int i = 0; i < fixedSteps; ++i) {
    time_.inFixedStep = true;
    time_.deltaTime = Time::FixedStep;
    time_.fixedTime += Time::FixedStep;
    ForEachLive(Component::FixedStepHook, [](Component& c) { c.OnFixedStep(); });
    RunSystems(&System::OnFixedStep, System::FixedStepPhase);
    time_.inFixedStep = false;
  }
  time_.deltaTime = frameDelta;

  RunStarts();  // enabled during the physics steps: start before the first per-frame call
  ForEachLive(Component::UpdateHook, [](Component& c) { c.OnUpdate(); });
  RunSystems(&System::OnUpdate, System::UpdatePhase);

  routines_.ResumeFrame(time_);

  ForEachLive(Component::LateUpdateHook, [](Component& c) { c.OnLateUpdate(); });
  RunSystems(&System::OnLateUpdate, System::LateUpdatePhase);

  RunSystems(&System::OnDraw, System::DrawPhase);
  routines_.ResumeEndOfFrame(time_);
  RunDestroys();
  // Runs before ShowQueuedScenes, so a load allowed to activate is shown in this same frame.
  AdvanceLoads();
  ShowQueuedScenes();
  inFrame_ = false;
  input_.Clear();

  // Not when Step was called from inside a live hook: the outer loop still counts on the slots
  // staying where they are.
  if (iterating_ == 0) CompactLive();
}

}  // namespace platform
