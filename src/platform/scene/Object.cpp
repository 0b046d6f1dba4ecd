/*
 * Hands out slots for live objects and takes them back, moving a slot's generation on at each
 * removal so that old ids stop resolving.
 */
#include "platform/scene/Object.h"

#include <cassert>

namespace platform {

ObjectId ObjectTable::Add(Object* object) {
  Table& t = table_;
  if (t.slots.empty()) t.slots.push_back(Slot{});
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = object;
  ++t.live;
  return {index, t.slots[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
  Table& t = table_;
  assert(id.index < t.slots.size() && t.slots[id.index].generation == id.generation);
  Slot& slot = t.slots[id.index];
  slot.object = nullptr;
  // Skips 0 on wrap-around, since a default ObjectId carries it and must match no slot.
  if (++slot.generation == 0) slot.generation = 1;
  t.free.push_back(id.index);
  --t.live;
  ++t.removals;
}

}  // namespace platform
