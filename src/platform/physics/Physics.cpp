#include "platform/physics/Physics.h"

#include <algorithm>
#include <cassert>

#include "platform/physics/Body.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

constexpr std::size_t NoIndex = static_cast<std::size_t>(-1);

bool SameKey(const auto& a, const auto& b) {
  return a.firstOrder == b.firstOrder && a.secondOrder == b.secondOrder;
}

bool KeyLess(const auto& a, const auto& b) {
  return a.firstOrder != b.firstOrder ? a.firstOrder < b.firstOrder : a.secondOrder < b.secondOrder;
}

}  // namespace

template <class T>
void Physics::AddTo(std::vector<T*>& list, T* item) {
  if (item->physicsIndex_ != NoIndex) return;
  item->physicsIndex_ = list.size();
  list.push_back(item);
}

template <class T>
bool Physics::RemoveFrom(std::vector<T*>& list, T* item) {
  const std::size_t i = item->physicsIndex_;
  if (i >= list.size() || list[i] != item) return false;
  list[i] = list.back();
  list[i]->physicsIndex_ = i;
  list.pop_back();
  item->physicsIndex_ = NoIndex;
  return true;
}

Physics::Physics(World& world) : world_(world) {
  // Colliders report only to the first one; a second would keep pointers nobody updates.
  assert(!world.GetSystem<Physics>() && "one Physics per world");
  for (std::size_t i = 0; i < world.RootCount(); ++i) Adopt(*world.Root(i));
}

Physics::~Physics() {
  // Colliders that outlive us must not point into our lists.
  for (Collider* c : colliders_) c->physicsIndex_ = NoIndex;
  for (Body* b : bodies_) b->physicsIndex_ = NoIndex;
}

void Physics::Adopt(Node& node) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (!c->IsLive()) continue;
    if (auto* collider = dynamic_cast<Collider*>(c)) Add(collider);
    if (auto* body = dynamic_cast<Body*>(c)) Add(body);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Adopt(*node.Child(i));
}

void Physics::Add(Collider* c) {
  AddTo(colliders_, c);
  dirty_ = true;
}

void Physics::Remove(Collider* c) {
  if (RemoveFrom(colliders_, c)) dirty_ = true;
}

void Physics::Add(Body* b) {
  AddTo(bodies_, b);
  dirty_ = true;
}

void Physics::Remove(Body* b) {
  if (RemoveFrom(bodies_, b)) dirty_ = true;
}

void Physics::SyncTransforms() {
  std::sort(colliders_.begin(), colliders_.end(), [](const Collider* a, const Collider* b) {
    return a->creationOrder_ < b->creationOrder_;
  });
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    colliders_[i]->physicsIndex_ = i;
    colliders_[i]->body_ = {};
  }
  for (Body* body : bodies_) {
    bodyColliders_.clear();
    body->GetNode().CollectInSubtree<Collider>(bodyColliders_);
    for (Collider* c : bodyColliders_)
      if (c->IsLive()) c->body_ = body;
  }
  proxyScratch_.clear();
  for (Collider* c : colliders_) {
    const WorldShape shape = c->GetWorldShape();
    proxyScratch_.push_back({c, shape, shape.GetBounds(), c->Layer()});
  }
  broad_.Rebuild(proxyScratch_);
  dirty_ = false;
  syncedFrame_ = world_.GetTime().frameCount;
  syncedFixedTime_ = world_.GetTime().fixedTime;
}

void Physics::EnsureSynced() {
  const Time& t = world_.GetTime();
  if (dirty_ || t.frameCount != syncedFrame_ || t.fixedTime != syncedFixedTime_) SyncTransforms();
}

void Physics::OnFixedStep(World& world) {
  const float dt = world.GetTime().deltaTime;
  for (Body* body : bodies_)
    if (body->velocity != glm::vec3(0.0f)) {
      Node& node = body->GetNode();
      node.SetPosition(node.Position() + body->velocity * dt);
    }
  SyncTransforms();
  FindContacts();
  RaiseEvents();
}

void Physics::FindContacts() {
  newContacts_.clear();
  const auto& proxies = broad_.Proxies();
  for (const BroadPhase::Proxy& p : proxies) {
    const Body* body = p.collider->body_.Get();
    if (!body) continue;
    broad_.Query(p.bounds, candidates_);
    for (std::uint32_t j : candidates_) {
      const BroadPhase::Proxy& q = proxies[j];
      if (!q.collider->isTrigger || q.collider == p.collider || q.collider->body_.Get() == body)
        continue;
      if (!ShapesOverlap(p.shape, q.shape)) continue;
      const bool pFirst = p.collider->creationOrder_ < q.collider->creationOrder_;
      Collider* first = pFirst ? p.collider : q.collider;
      Collider* second = pFirst ? q.collider : p.collider;
      newContacts_.push_back({first, second, first->creationOrder_, second->creationOrder_,
                              first->enableSerial_, second->enableSerial_});
    }
  }
  // Two triggers on two bodies meet from both sides: keep one.
  std::sort(newContacts_.begin(), newContacts_.end(), KeyLess<Contact, Contact>);
  newContacts_.erase(
      std::unique(newContacts_.begin(), newContacts_.end(), SameKey<Contact, Contact>),
      newContacts_.end());

  // An old contact only carries on if neither collider went off (and perhaps on again) since.
  auto stillLive = [](const Contact& c) {
    const Collider* a = c.first.Get();
    const Collider* b = c.second.Get();
    return a && b && a->IsLive() && b->IsLive() && a->enableSerial_ == c.firstSerial &&
           b->enableSerial_ == c.secondSerial;
  };
  events_.clear();
  std::size_t i = 0, j = 0;
  while (i < contacts_.size() || j < newContacts_.size()) {
    const bool takeOld = j == newContacts_.size() ||
                         (i < contacts_.size() && KeyLess(contacts_[i], newContacts_[j]));
    const bool takeNew = i == contacts_.size() ||
                         (j < newContacts_.size() && KeyLess(newContacts_[j], contacts_[i]));
    if (takeOld) {
      if (stillLive(contacts_[i])) {
        events_.push_back(contacts_[i]);
        events_.back().kind = TriggerKind::Leave;
      }
      ++i;
    } else if (takeNew) {
      newContacts_[j].kind = TriggerKind::Enter;
      events_.push_back(newContacts_[j++]);
    } else {
      newContacts_[j].kind = stillLive(contacts_[i]) ? TriggerKind::Stay : TriggerKind::Enter;
      events_.push_back(newContacts_[j++]);
      ++i;
    }
  }
  contacts_.swap(newContacts_);
}

namespace {

using Kind = Physics::TriggerKind;

bool BothLive(const Handle<Collider>& a, const Handle<Collider>& b) {
  return a && b && a->IsLive() && b->IsLive();
}

// Calls the hook on every enabled component of `node`, re-checking both colliders between calls:
// a hook may switch one off or load another scene.
void CallNode(Node* node, const Handle<Collider>& self, const Handle<Collider>& other, Kind kind) {
  for (std::size_t i = 0; node && i < node->ComponentCount(); ++i) {
    if (!BothLive(self, other)) return;
    Component* c = node->ComponentAt(i);
    if (!c->IsLive()) continue;
    switch (kind) {
      case Kind::Enter:
        TriggerDispatch::Enter(*c, *other);
        break;
      case Kind::Stay:
        TriggerDispatch::Stay(*c, *other);
        break;
      case Kind::Leave:
        TriggerDispatch::Leave(*c, *other);
        break;
    }
  }
}

void Notify(const Handle<Collider>& self, const Handle<Collider>& other, Kind kind) {
  if (!BothLive(self, other)) return;
  Handle<Node> node = &self->GetNode();
  Handle<Node> bodyNode = self->AttachedBody() ? &self->AttachedBody()->GetNode() : nullptr;
  CallNode(node.Get(), self, other, kind);
  if (bodyNode && !(bodyNode == node)) CallNode(bodyNode.Get(), self, other, kind);
}

}  // namespace

void Physics::RaiseEvents() {
  // Leaves first, so that moving from one volume into the next reads in that order.
  // A pair switched off by an earlier hook of this step hears nothing more.
  auto raise = [&](const Contact& c, Kind kind) {
    Notify(c.first, c.second, kind);
    Notify(c.second, c.first, kind);
  };
  for (const Contact& c : events_)
    if (c.kind == Kind::Leave) raise(c, Kind::Leave);
  for (const Contact& c : events_)
    if (c.kind == Kind::Enter) raise(c, Kind::Enter);
  for (const Contact& c : events_)
    if (c.kind != Kind::Leave) raise(c, Kind::Stay);
}

}  // namespace platform
