/*
 * Keeps the lists of enabled colliders and bodies, and turns trigger overlaps into enter, stay and
 * leave events. Changed colliders are queued by broad phase slot, and a flush re-reads just those.
 * A physics step moves the bodies, flushes, compares the new contacts with those of the step
 * before, and then raises the buffered events. Each body lists the colliders attached to it, and
 * that list must agree with the body handle in each collider.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cassert>

#include "platform/physics/Body.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// Marks an item that is in no list. Being larger than any list size, it also fails the range check
// in RemoveFrom.
constexpr std::size_t NoIndex = static_cast<std::size_t>(-1);

bool SameKey(const auto& a, const auto& b) {
  return a.firstOrder == b.firstOrder && a.secondOrder == b.secondOrder;
}

// Orders by the earlier collider first, then the later one: (1, 9) comes before (2, 3).
// FindContacts needs both contact lists in this order to merge them.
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

// Removes in constant time by moving the last item into the gap: taking B out of A, B, C, D leaves
// A, D, C. The order is lost, so the collider list has to be marked unsorted afterwards.
template <class T>
bool Physics::RemoveFrom(std::vector<T*>& list, T* item) {
  const std::size_t i = item->physicsIndex_;
  if (i >= list.size() || list[i] != item) return false;
  list[i] = list.back();
  list[i]->physicsIndex_ = i;
  list.pop_back();
  // Must come after the index write above: when the item is itself the last one, that write has
  // just given it i again.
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
  for (Collider* c : colliders_) {
    // Ends the watch before physics_ is cleared, since a node change would otherwise be forwarded
    // through a null pointer.
    c->GetNode().Unwatch(c);
    c->physics_ = nullptr;
    c->physicsIndex_ = NoIndex;
    c->triggerProxy_ = Collider::NotTrigger;
    c->body_ = {};
  }
  for (Body* b : bodies_) {
    b->physicsIndex_ = NoIndex;
    b->colliders_.clear();
  }
}

// Parents are visited before children, but the order of colliders and bodies does not matter:
// adding a body re-attaches the listed colliders below it.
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
  if (c->physics_) return;
  AddTo(colliders_, c);
  collidersSorted_ = false;
  c->physics_ = this;
  const WorldShape shape = c->GetWorldShape();
  c->proxy_ = broad_.Insert(c, c->creationOrder_, shape, c->Layer());
  ListTrigger(*c, shape);
  // Queue indexes by slot, and the insert may have handed out a slot beyond the old size.
  queued_.resize(broad_.SlotCount());
  Queue(*c);  // fields set right after enabling count from the next flush
  Attach(*c, BodyAbove(&c->GetNode()));
  c->GetNode().Watch(c);
  dirty_ = true;
}

void Physics::Remove(Collider* c) {
  if (c->physics_ != this) return;
  c->GetNode().Unwatch(c);
  Attach(*c, nullptr);
  broad_.Erase(c->proxy_);  // a queued slot is passed over, or read for its next collider
  if (c->triggerProxy_ != Collider::NotTrigger) triggers_.Erase(c->triggerProxy_);
  c->triggerProxy_ = Collider::NotTrigger;
  RemoveFrom(colliders_, c);
  collidersSorted_ = false;
  c->physics_ = nullptr;
  dirty_ = true;
}

void Physics::Add(Body* b) {
  if (b->physicsIndex_ != NoIndex) return;
  AddTo(bodies_, b);
  // Colliders below it now move with it, up to those under a body of their own.
  auto reattach = [this](auto& self, Node& node) -> void {
    // BodyAbove is asked again for each collider instead of assigning b directly, so one with a
    // nearer body keeps that body.
    for (std::size_t i = 0; i < node.ComponentCount(); ++i)
      if (auto* c = dynamic_cast<Collider*>(node.ComponentAt(i)); c && c->physics_ == this)
        Attach(*c, BodyAbove(&node));
    for (std::size_t i = 0; i < node.ChildCount(); ++i) self(self, *node.Child(i));
  };
  reattach(reattach, b->GetNode());
  dirty_ = true;
}

void Physics::Remove(Body* b) {
  // Leaving the list resets the body's index, which makes BodyAbove pass over it when the
  // colliders look for a new body below.
  if (!RemoveFrom(bodies_, b)) return;
  std::vector<Collider*> attached;
  // The list is taken out first, and each handle cleared, so that Attach does not erase from the
  // vector being walked.
  attached.swap(b->colliders_);
  for (Collider* c : attached) {
    c->body_ = {};
    Attach(*c, BodyAbove(&c->GetNode()));
  }
  dirty_ = true;
}

// Starts at the node itself and climbs to the root. Bodies that are not listed, such as disabled
// ones, are skipped, so a collider can belong to a body further up.
Body* Physics::BodyAbove(const Node* node) {
  for (; node; node = node->Parent())
    for (std::size_t i = 0; i < node->ComponentCount(); ++i)
      if (auto* b = dynamic_cast<Body*>(node->ComponentAt(i)); b && b->physicsIndex_ != NoIndex)
        return b;
  return nullptr;
}

// The one place that links a collider to a new body: it updates the old body's list, the new
// body's list and the handle together. A null body just detaches.
void Physics::Attach(Collider& c, Body* body) {
  Body* old = c.body_.Get();
  if (old == body) return;
  if (old) std::erase(old->colliders_, &c);
  if (body) body->colliders_.push_back(&c);
  c.body_ = body;
}

void Physics::Changed(Collider& c, NodeChange change) {
  // Only a new parent can change which body is above; other changes just need the shape and layer
  // read again.
  if (change == NodeChange::Parent) Attach(c, BodyAbove(&c.GetNode()));
  Queue(c);
}

void Physics::Queue(const Collider& c) {
  // A collider that moves several times between flushes is still read once.
  if (queued_[c.proxy_]) return;
  queued_[c.proxy_] = true;
  moved_.push_back(c.proxy_);
}

// Brings the trigger broad phase in line with isTrigger, which is a plain field that can change at
// any time. The four cases are update, insert, erase, and nothing for a solid that was not listed.
void Physics::ListTrigger(Collider& c, const WorldShape& shape) {
  const bool listed = c.triggerProxy_ != Collider::NotTrigger;
  if (c.isTrigger && listed) {
    triggers_.Update(c.triggerProxy_, shape, c.Layer());
  } else if (c.isTrigger) {
    c.triggerProxy_ = triggers_.Insert(&c, c.creationOrder_, shape, c.Layer());
  } else if (listed) {
    triggers_.Erase(c.triggerProxy_);
    c.triggerProxy_ = Collider::NotTrigger;
  }
}

void Physics::Flush() {
  for (std::uint32_t slot : moved_) {
    queued_[slot] = false;
    // The slot is empty if its collider was removed after being queued.
    if (Collider* c = broad_.At(slot).collider) {
      const WorldShape shape = c->GetWorldShape();
      broad_.Update(slot, shape, c->Layer());
      ListTrigger(*c, shape);
    }
  }
  moved_.clear();
  dirty_ = false;
  syncedFrame_ = world_.GetTime().frameCount;
  syncedFixedTime_ = world_.GetTime().fixedTime;
}

void Physics::SyncTransforms() {
  for (const Collider* c : colliders_) Queue(*c);
  Flush();
}

const std::vector<Collider*>& Physics::Colliders() {
  if (!collidersSorted_) {
    std::sort(colliders_.begin(), colliders_.end(), [](const Collider* a, const Collider* b) {
      return a->creationOrder_ < b->creationOrder_;
    });
    // Sorting moved the entries. With a stale index, RemoveFrom would find another collider in
    // that place and refuse to remove.
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->physicsIndex_ = i;
    collidersSorted_ = true;
  }
  return colliders_;
}

// A move alone does not set dirty_, so a second query in the same frame and fixed step still sees
// the earlier poses.
void Physics::EnsureSynced() {
  const Time& t = world_.GetTime();
  if (dirty_ || t.frameCount != syncedFrame_ || t.fixedTime != syncedFixedTime_) Flush();
}

void Physics::OnFixedStep(World& world) {
  const float dt = world.GetTime().deltaTime;
  for (Body* body : bodies_)
    if (body->velocity != glm::vec3(0.0f)) {
      Node& node = body->GetNode();
      // Moving the node queues the colliders that watch it, so the flush below has their new poses
      // before contacts are tested.
      node.SetPosition(node.Position() + body->velocity * dt);
    }
  Flush();
  FindContacts();
  RaiseEvents();
}

void Physics::FindContacts() {
  newContacts_.clear();
  for (Body* body : bodies_) {
    const Handle<Body> own = body;
    for (Collider* mine : body->colliders_) {
      const BroadPhase::Proxy& p = broad_.At(mine->proxy_);
      // Only triggers: what it costs does not grow with the crowd of bodies around it.
      triggers_.Visit(p.bounds, [&](std::uint32_t j) {
        const BroadPhase::Proxy& q = triggers_.At(j);
        // isTrigger is checked again because it may have been cleared since the last read.
        // Colliders of the same body never meet each other.
        if (!q.collider->isTrigger || q.collider == mine || q.collider->body_ == own) return;
        if (!ShapesOverlap(p.shape, q.shape)) return;
        // Storing the earlier collider first gives a pair the same key whichever side found it, so
        // duplicates end up adjacent after the sort.
        const bool mineFirst = mine->creationOrder_ < q.collider->creationOrder_;
        Collider* first = mineFirst ? mine : q.collider;
        Collider* second = mineFirst ? q.collider : mine;
        newContacts_.push_back({first, second, first->creationOrder_, second->creationOrder_,
                                first->enableSerial_, second->enableSerial_});
      });
    }
  }
  // The same pair may have been met twice (from two cells, or two triggers on two bodies from
  // both sides): keep one.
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
  // Merges the two sorted lists. With old (1,5), (2,3) and new (1,5), (2,7), the pair (1,5) stays,
  // (2,3) leaves and (2,7) enters.
  std::size_t i = 0, j = 0;
  while (i < contacts_.size() || j < newContacts_.size()) {
    const bool takeOld = j == newContacts_.size() ||
                         (i < contacts_.size() && KeyLess(contacts_[i], newContacts_[j]));
    const bool takeNew = i == contacts_.size() ||
                         (j < newContacts_.size() && KeyLess(newContacts_[j], contacts_[i]));
    if (takeOld) {
      // If a collider was switched off or destroyed since, the old contact is dropped without a
      // leave.
      if (stillLive(contacts_[i])) {
        events_.push_back(contacts_[i]);
        events_.back().kind = TriggerKind::Leave;
      }
      ++i;
    } else if (takeNew) {
      newContacts_[j].kind = TriggerKind::Enter;
      events_.push_back(newContacts_[j++]);
    } else {
      // The pair overlaps in both steps, but a collider that was disabled and enabled in between
      // has a new serial, so it counts as a fresh enter.
      newContacts_[j].kind = stillLive(contacts_[i]) ? TriggerKind::Stay : TriggerKind::Enter;
      events_.push_back(newContacts_[j++]);
      ++i;
    }
  }
  // The new contacts become the old side of the next step's merge; the other buffer is kept for
  // reuse.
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
  // Looked up before any hook runs, as a hook may detach the collider or remove the body. When the
  // body sits on the collider's own node, that node is called just once.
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
  // Enter contacts are included, so a new overlap hears enter and then stay within the same step.
  for (const Contact& c : events_)
    if (c.kind != Kind::Leave) raise(c, Kind::Stay);
}

}  // namespace platform
