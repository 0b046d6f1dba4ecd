// The frame of a TweenPool: the short path of float tweens along the lanes, and the full path
// through the slots for everything else.

#include <algorithm>
#include <cassert>

#include "platform/scene/World.h"
#include "platform/tween/TweenPool.h"

namespace platform {
namespace {

const TweenAccessor NoAccessor{};  // what an accessor's shared float access is handed

}  // namespace

// Most tweens on most frames are a plain blend somewhere between their start and their end:
// the same steps as Goto without its edge cases, which the full path handles. One not started
// yet fits too while its first frame holds nothing else (no play callback to fire first, an
// absolute end value).
bool TweenPool::FitsLane(const Slot& s) {
  if (s.kind != Kind::Tween || s.blend != TweenBlend::Lerp || s.loops != 1 || !s.playing ||
      s.backwards || s.nested || !s.accessor.floatAccess)
    return false;
  if (s.hot->position < s.hot->delay) return false;  // waiting is the full path's
  if (s.started) return s.playedOnce;
  return !s.relative && (s.playedOnce || !(s.uses & UsesOnPlay));
}

void TweenPool::Arm(Lane& r, Slot& s, Object& target) {
  // The target is alive now and stays so while nothing is removed.
  r.target = &target;
  r.access = s.accessor.floatAccess;
  r.alone = s.accessor.set != nullptr;
  r.local = s.hot->position - s.hot->delay;
  r.duration = s.hot->duration;
  r.fresh = !s.started;
  r.start = s.hot->start.x;
  r.change = r.fresh ? s.extra->end.x : s.hot->change.x;
  r.realTime = s.update == UpdateKind::RealTime;
  r.ease = s.ease;
  s.onLane = true;
}

void TweenPool::JoinLane(std::uint32_t index) {
  Slot& s = At(index);
  if (s.onLane || s.order == 0 || !FitsLane(s)) return;
  Object* target = ObjectTable::Find(s.hot->target);
  Lane* r = FindLane(s.order);
  if (target && r) Arm(*r, s, *target);
}

void TweenPool::LeaveLane(Lane& r) {
  CloseStretch();
  ++laneExits_;
  Slot& s = At(r.slot);
  s.hot->position = r.local + s.hot->delay;
  if (!r.fresh && !s.started) {  // it took its start value on the short path
    s.hot->start.x = r.start;
    s.hot->change.x = r.change;
    s.started = s.playedOnce = true;
  }
  s.onLane = false;
  r.target = nullptr;
}

void TweenPool::LeaveLane(std::uint32_t index) {
  Slot& s = At(index);
  if (!s.onLane) return;
  Lane* r = FindLane(s.order);
  assert(r && "a tween on the short path has a lane");
  if (r) LeaveLane(*r);
}

TweenPool::Lane* TweenPool::FindLane(std::uint32_t order) {
  // Most edits are to the tween just made.
  if (!lanes_.empty() && lanes_.back().order == order) return &lanes_.back();
  // Orders rise along lanes_ (wrapping: compared as serial numbers).
  const auto before = [](const Lane& r, std::uint32_t o) {
    return static_cast<std::int32_t>(r.order - o) < 0;
  };
  const auto it = std::lower_bound(lanes_.begin(), lanes_.end(), order, before);
  return it != lanes_.end() && it->order == order ? &*it : nullptr;
}

double TweenPool::PositionOf(std::uint32_t index) {
  CloseStretch();
  const Slot& s = At(index);
  const Lane* r = s.onLane ? FindLane(s.order) : nullptr;
  return r ? r->local + s.hot->delay : s.hot->position;
}

void TweenPool::Prefetch(std::uint32_t index) const {
  const Chunk& chunk = *chunks_[index / ChunkSize];
  const std::uint32_t k = index % ChunkSize;
  const auto* slot = reinterpret_cast<const char*>(&chunk.slots[k]);
  __builtin_prefetch(slot);
  __builtin_prefetch(slot + sizeof(Slot) - 1);
  __builtin_prefetch(&chunk.hots[k]);
  __builtin_prefetch(&chunk.extras[k]);  // its first line: the completion callback
}

// Works out the values of the lanes from `first` that stay midway and share its float access
// (just the first when it is alone), then hands them to the access's setter loop in one call.
// A fresh lane takes its start value first, so only as the first of a stretch: it must see
// what the writes before it left. Returns how many lanes it went past (holes included).
std::size_t TweenPool::AdvanceLanes(const LaneFrame& frame, std::size_t first) {
  if (ObjectTable::Removals() != frame.removals) return 0;
  Lane& head = lanes_[first];
  const TweenFloatAccess& access = TweenFloatAccesses::Get(head.access);
  const TweenAccessor& self = head.alone ? At(head.slot).accessor : NoAccessor;
  if (head.fresh) {
    const double local = head.local + (head.realTime ? frame.realDt : frame.gameDt);
    if (static_cast<float>(local) >= head.duration) return 0;
    const std::uint64_t exits = laneExits_;
    const float start = access.read(*head.target, self);
    // A getter with a side effect, which may have started a tween too.
    if (ObjectTable::Removals() != frame.removals || laneExits_ != exits) return 0;
    Lane& r = lanes_[first];
    r.change -= start;
    r.start = start;
    r.fresh = false;
  }
  const std::uint32_t own = lanes_[first].access;
  const std::size_t end = lanes_[first].alone ? first + 1 : frame.count;
  // Copied into locals, which no store below can alias.
  Lane* const lanes = lanes_.data();
  Stretch& st = stretch_;
  TweenFloatWrite* const items = st.items;
  double* const oldLocals = st.oldLocals;
  std::uint32_t* const guesses = fullPathNext_.data();
  std::size_t guessCount = fullPathNextCount_;
  const double gameDt = frame.gameDt, realDt = frame.realDt;
  std::size_t n = 0, k = first;
  for (; k < end && n < StretchSize; ++k) {
    Lane& r = lanes[k];
    if (!r.target) {
      if (r.gone) continue;  // a hole: nothing to do
      break;
    }
    if (r.access != own || (r.fresh && k != first)) break;
    const double seconds = r.realTime ? realDt : gameDt;
    const double local = r.local + seconds;
    // Rounding keeps the order against a float, so the end is never missed; rounding up just
    // sends a tween a hair short of it to the full path, which knows better.
    const float near = static_cast<float>(local);
    if (near >= r.duration) break;
    if (near + static_cast<float>(seconds) >= r.duration)
      guesses[guessCount++] = static_cast<std::uint32_t>(k);
    items[n] = {r.target, r.start + r.change * Evaluate(r.ease, near / r.duration)};
    oldLocals[n] = r.local;
    r.local = local;
    ++n;
  }
  st.count = n;
  st.first = first;
  st.guessesBefore = fullPathNextCount_;
  fullPathNextCount_ = guessCount;
  if (st.count == 0) return k - first;
  const std::size_t written = WriteStretch(frame, access, self);
  if (written == st.count) return k - first;
  // The lane of the first item not written, counting from the first over the holes.
  std::size_t lane = first;
  for (std::size_t item = 0;; ++lane)
    if (!lanes_[lane].gone && item++ == written) return lane - first;
}

std::size_t TweenPool::WriteStretch(const LaneFrame& frame, const TweenFloatAccess& access,
                                    const TweenAccessor& self) {
  Stretch& st = stretch_;
  st.begun = 0;
  st.open = true;
  TweenFloatWrites writes;
  writes.items = st.items;
  writes.count = st.count;
  writes.begun = &st.begun;
  writes.removals = frame.removals;
  writes.laneExits = &laneExits_;
  writes.laneExitsBefore = laneExits_;
  const std::size_t written = access.write(writes, self);
  if (st.open && written < st.count) Unwind(written);  // stopped by a removal
  st.open = false;
  return written;
}

// The lanes of the items from `from` on get their old times back, and lose their guesses:
// their writes never come.
void TweenPool::Unwind(std::size_t from) {
  Stretch& st = stretch_;
  if (from >= st.count) return;
  std::size_t n = 0, firstUnwound = 0;
  for (std::size_t lane = st.first; n < st.count; ++lane) {
    if (lanes_[lane].gone) continue;  // a hole (only the frame loop makes them)
    if (n == from) firstUnwound = lane;
    if (n >= from) lanes_[lane].local = st.oldLocals[n];
    ++n;
  }
  while (fullPathNextCount_ > st.guessesBefore &&
         fullPathNext_[fullPathNextCount_ - 1] >= firstUnwound)
    --fullPathNextCount_;
}

// A setter calling back in while a stretch is written finds every lane as if each had been
// advanced just before its own write, and ends the stretch after the current write.
void TweenPool::CloseStretch() {
  Stretch& st = stretch_;
  if (!st.open) return;
  Unwind(st.begun);
  ++laneExits_;
  st.open = false;
}

void TweenPool::Update(World& world) {
  const Time& time = world.GetTime();
  LaneFrame frame;
  frame.gameDt = time.deltaTime;
  frame.realDt = time.unscaledDeltaTime;
  // Targets seen alive last frame live on while no object anywhere has been removed since.
  frame.removals = ObjectTable::Removals();
  const bool noneRemoved = frame.removals == removals_;
  frame.count = lanes_.size();  // tweens started meanwhile wait for the next frame
  const std::size_t count = frame.count;
  // Last frame's guess at the lanes that take the full path now; this frame's for the next is
  // written as it goes, each lane at most once, in order.
  std::swap(fullPath_, fullPathNext_);
  if (fullPathNext_.size() < count) fullPathNext_.resize(count);
  fullPathNextCount_ = 0;
  // The full path goes through scattered slots: while the short path runs, the slots of the
  // next two lanes guessed to need it are fetched.
  std::size_t due = 0, fetched = 0;
  const auto fetchAhead = [&](std::size_t i) {
    while (due < fullPathCount_ && fullPath_[due] <= i) ++due;
    for (fetched = std::max(fetched, due); fetched < std::min(fullPathCount_, due + 2); ++fetched)
      if (fullPath_[fetched] < count) Prefetch(lanes_[fullPath_[fetched]].slot);
  };
  fetchAhead(0);
  for (std::size_t i = 0; i < count; ++i) {
    // Setters and callbacks may start tweens, which moves lanes_: each step below finds the
    // lane again.
    Object* alive = nullptr;  // the target, when known to be alive
    if (const Lane& r = lanes_[i]; r.target) {
      if (noneRemoved) {
        const std::size_t done = AdvanceLanes(frame, i);
        if (done > 0) {
          i += done - 1;
          continue;
        }
        if (ObjectTable::Removals() == frame.removals) alive = lanes_[i].target;
      }
      LeaveLane(lanes_[i]);
    } else if (r.gone) {
      continue;
    }
    fetchAhead(i);
    const std::uint32_t index = lanes_[i].slot, order = lanes_[i].order;
    Slot& s = At(index);
    const float seconds = s.update == UpdateKind::RealTime ? frame.realDt : frame.gameDt;
    if (s.order == order && s.playing) {
      if (alive)
        AdvanceOffLane(index, seconds, *alive);
      else
        Advance(index, seconds);
    }
    if (s.order != order) {
      lanes_[i].gone = true;
      ++gone_;
      continue;
    }
    bool offLaneNext = true;
    if (FitsLane(s)) {
      if (Object* target = ObjectTable::Find(s.hot->target)) {
        Lane& armed = lanes_[i];
        Arm(armed, s, *target);
        offLaneNext = armed.local + seconds >= armed.duration;
      }
    }
    if (offLaneNext) fullPathNext_[fullPathNextCount_++] = static_cast<std::uint32_t>(i);
    // No callback is running here, so the slots of tweens that just ended can be reused
    // already: the tweens their callbacks start next find them still in cache.
    if (!dead_.empty()) Release();
  }
  fullPathCount_ = fullPathNextCount_;
  // Compacting every frame would move every lane behind the first hole; once in a while
  // costs a fraction of that.
  if (gone_ * 4 > lanes_.size()) Compact();
  removals_ = frame.removals;
  Release();
}

void TweenPool::Compact() {
  // The guess for the next frame moves with the lanes it names.
  std::size_t kept = 0, guess = 0;
  for (std::size_t i = 0; i < lanes_.size(); ++i) {
    for (; guess < fullPathCount_ && fullPathNext_[guess] == i; ++guess)
      fullPathNext_[guess] = static_cast<std::uint32_t>(kept);
    if (!lanes_[i].gone) lanes_[kept++] = lanes_[i];
  }
  lanes_.resize(kept);
  gone_ = 0;
}

}  // namespace platform
