#include <new>

#include "platform/routine/Routine.h"

namespace platform {
namespace {

// Frames are rounded up to whole granules; sizes beyond the last class go to the heap each time.
constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 16;

struct FreeFrame {
  FreeFrame* next;
};

// Never destroyed, so that frames released during static destruction still have a home.
FreeFrame** FreeLists() {
  static auto* lists = new FreeFrame* [Classes] {};
  return lists;
}

std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= Classes) return ::operator new(size);
  FreeFrame*& head = FreeLists()[c];
  if (FreeFrame* frame = head) {
    head = frame->next;
    return frame;
  }
  return ::operator new((c + 1) * Granule);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= Classes) {
    ::operator delete(frame);
    return;
  }
  FreeFrame*& head = FreeLists()[c];
  head = new (frame) FreeFrame{head};
}

}  // namespace platform
