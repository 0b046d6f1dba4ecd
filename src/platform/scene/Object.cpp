#include "platform/scene/Object.h"

#include <cassert>
#include <vector>

namespace platform {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
  std::vector<std::uint32_t> free;
  std::uint32_t live = 0;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

ObjectId ObjectTable::Add(Object* object) {
  Table& t = TheTable();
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
  Table& t = TheTable();
  assert(id.index < t.slots.size() && t.slots[id.index].generation == id.generation);
  Slot& slot = t.slots[id.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  t.free.push_back(id.index);
  --t.live;
}

Object* ObjectTable::Find(ObjectId id) {
  Table& t = TheTable();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::uint32_t ObjectTable::LiveCount() { return TheTable().live; }

}  // namespace platform
