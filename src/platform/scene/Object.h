#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {

/// Identity of a live engine object: a slot and the generation the slot had when it was taken.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  ///< 0 never names a live object
};

class Object;

/// The table of live objects; handles resolve through it. Process-wide rather than per world:
/// an object exists before it knows its world (a component is made before its node takes it,
/// and tests and benchmarks tween bare objects), and a per-world table would cost every handle
/// a world pointer (twice its size) and every access a load more. Sharing is safe: a slot's
/// generation moves on when its object goes, so no handle ever names the object that reuses the
/// slot, whatever world that one is in, and every world runs on the main thread. What worlds do
/// share is the count of removals: one in any world makes every world's next frame check its
/// tweens' targets again, a cost, never a wrong result. Main thread only.
class ObjectTable {
 public:
  static ObjectId Add(Object* object);
  static void Remove(ObjectId id);
  /// The live object `id` names, or null once it is destroyed. Inline: every handle access
  /// and every tween of every frame resolves through it.
  static Object* Find(ObjectId id) {
    if (id.index >= table_.slots.size()) return nullptr;
    const Slot& slot = table_.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static std::uint32_t LiveCount() { return table_.live; }
  /// Objects removed since the process started: unchanged means every object seen alive is
  /// still alive, which spares per-frame liveness checks.
  static std::uint64_t Removals() { return table_.removals; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  struct Table {
    std::vector<Slot> slots;  // slot 0, made by the first Add, is never handed out
    std::vector<std::uint32_t> free;
    std::uint32_t live = 0;
    std::uint64_t removals = 0;
  };
  static Table table_;
};

// Constant-initialised, so objects made during static initialisation find it ready. The
// browser's standard library has no constexpr vector: there the table starts zeroed and its
// constructor, which writes the same zeros, runs before main (no object is made that early).
#if __cpp_lib_constexpr_vector
constinit inline ObjectTable::Table ObjectTable::table_{};
#else
inline ObjectTable::Table ObjectTable::table_{};
#endif

/// Base of nodes and components: anything a handle may point at.
class Object {
 public:
  Object() : id_(ObjectTable::Add(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { ObjectTable::Remove(id_); }

  [[nodiscard]] ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
};

/// A weak, generational handle: turns false once the object is destroyed, never dangles.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) : id_(object ? object->Id() : ObjectId{}) {}  // NOLINT: implicit on purpose

  template <class U>
  Handle(const Handle<U>& other) : id_(other.Id()) {  // NOLINT: upcast like a pointer
    static_assert(std::is_base_of_v<T, U>);
  }

  [[nodiscard]] T* Get() const { return static_cast<T*>(ObjectTable::Find(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  [[nodiscard]] ObjectId Id() const { return id_; }

  friend bool operator==(const Handle& a, const Handle& b) {
    return a.id_.index == b.id_.index && a.id_.generation == b.id_.generation;
  }

 private:
  ObjectId id_;
};

}  // namespace platform
