// The slots of a TweenPool and the timeline steps of the full path.

#include "platform/tween/TweenPool.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/scene/Node.h"

namespace platform {
namespace {

constexpr double Before = -1.0;  // a nested tween whose place on the timeline has not come

// Brings an angle into -180 (included) to 180 (excluded): 270 gives fmod(450, 360) = 90, then -90.
// fmod keeps the sign of its argument, hence the extra turn for negative results: -270 gives -90,
// then 270, then 90.
float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees - 180.0f;
}

}  // namespace

// Takes the slot freed last, or a new one when none is free. Slots live in separately allocated
// chunks, so a Slot& stays valid while callbacks start further tweens; the timeline steps below
// rely on that.
std::uint32_t TweenPool::Acquire() {
  std::uint32_t index;
  if (free_.empty()) {
    // A multiple of ChunkSize means that the existing chunks are full (or that there are none
    // yet).
    if (slotCount_ % ChunkSize == 0) {
      chunks_.push_back(std::make_unique<Chunk>());
      Chunk& chunk = *chunks_.back();
      for (std::uint32_t i = 0; i < ChunkSize; ++i) {
        chunk.slots[i].hot = &chunk.hots[i];
        chunk.slots[i].extra = &chunk.extras[i];
        // Room for common sequences and flight arcs from the start: a slot taking a role it
        // never had must not allocate in the middle of play.
        chunk.extras[i].children.reserve(SlotChildren);
        chunk.extras[i].path.reserve(SlotPathPoints);
        chunk.extras[i].distances.reserve(SlotPathPoints);
      }
      // No more slots can be freed or die in one frame than there are.
      free_.reserve(chunks_.size() * ChunkSize);
      dead_.reserve(chunks_.size() * ChunkSize);
    }
    assert(slotCount_ < (1u << 22) && "a run holds slot indices in 22 bits");
    index = slotCount_++;
  } else {
    index = free_.back();
    free_.pop_back();
  }
  // Back to defaults; Release emptied the extra part, which keeps the buffers it grew.
  Slot& s = At(index);
  // The generation must survive the reset: starting it over could bring old handles to this slot
  // back to life.
  s = Slot{.generation = s.generation, .hot = s.hot, .extra = s.extra};
  *s.hot = Hot{};
  s.extra->rendered = -1.0;
  return index;
}

// Kill raises the generation at once, so handles go dead before Release has emptied the slot.
TweenPool::Slot* TweenPool::Find(std::uint32_t index, std::uint32_t generation) {
  if (index >= slotCount_) return nullptr;
  Slot& s = At(index);
  return s.generation == generation && s.kind != Kind::Free && s.kind != Kind::Dead ? &s : nullptr;
}

TweenHandle TweenPool::HandleOf(std::uint32_t index) {
  return TweenHandle(this, index, At(index).generation);
}

// The start value is not read here but when the tween starts, on its lane or in Capture. Begin has
// just appended this tween's lane, which is why lanes_.back() can be armed without a search.
TweenHandle TweenPool::Create(Object& target, const TweenAccessor& accessor, TweenBlend blend,
                              const glm::vec4& end, float seconds) {
  const std::uint32_t index = Acquire();
  Slot& s = At(index);
  s.kind = Kind::Tween;
  s.hot->target = target.Id();
  s.accessor = accessor;
  s.blend = blend;
  s.extra->end = end;
  s.hot->duration = std::max(seconds, 0.0f);
  Begin(index);
  if (FitsLane(s)) Arm(lanes_.back(), s, target);
  return HandleOf(index);
}

// The points may be filled in after Create: a path blend never fits a lane, and their distances
// are measured only in Capture.
TweenHandle TweenPool::CreatePath(Object& target, const TweenAccessor& accessor,
                                  std::span<const glm::vec3> points, float seconds) {
  TweenHandle handle = Create(target, accessor, TweenBlend::Path, glm::vec4(0.0f), seconds);
  Slot& s = At(handle.index_);
  s.uses |= UsesPath;
  s.extra->path.assign(points.begin(), points.end());
  return handle;
}

SequenceHandle TweenPool::CreateSequence() {
  const std::uint32_t index = Acquire();
  Slot& s = At(index);
  s.kind = Kind::Sequence;
  s.ease = Ease::Linear;
  Begin(index);
  return SequenceHandle(this, index, s.generation);
}

// Gives slot and lane the same order number; the lane stands for the slot only while the two
// agree. Order 0 marks a slot without a lane, so the counter skips it when it wraps.
void TweenPool::Begin(std::uint32_t index) {
  Slot& s = At(index);
  s.order = nextOrder_;
  if (++nextOrder_ == 0) nextOrder_ = 1;
  Lane& r = lanes_.emplace_back();
  r.slot = index;
  r.order = s.order;
}

// Hands a child over to a sequence, which from then on moves it through GotoSequence instead of a
// lane of its own.
void TweenPool::Nest(std::uint32_t sequence, float at, std::uint32_t child) {
  Slot& q = At(sequence);
  Slot& c = At(child);
  assert(!q.started && "a sequence is built before it first plays");
  assert(sequence != child && !c.nested && !c.started);
  // A sequence needs an end: an endless child plays once in it.
  if (c.loops < 0) c.loops = 1;
  // Must come before the order is cleared, since the lane is found by that order.
  LeaveLane(child);
  c.nested = true;
  c.order = 0;  // its run is dropped
  c.hot->position = Before;
  c.playing = true;
  const Child entry{std::max(at, 0.0f), child, c.generation};
  // upper_bound places the entry behind those with an equal time, so children at the same time
  // keep the order in which they were inserted.
  auto place = std::upper_bound(q.extra->children.begin(), q.extra->children.end(), entry.at,
                                [](double t, const Child& e) { return t < e.at; });
  q.extra->children.insert(place, entry);
  q.uses |= UsesChildren;
  // The child's own delay counts: a child at 1.5 with delay 0.5 and duration 1 stretches a
  // sequence of 2 seconds to 3.
  q.hot->duration = std::max(q.hot->duration, static_cast<float>(entry.at + LengthOf(c)));
}

// A callback takes a slot like a tween but skips Begin, so it has no lane. Its length is 0: placed
// at 3 seconds, it makes the timeline at least 3 seconds long.
void TweenPool::NestCallback(std::uint32_t sequence, float at, TweenCallback fn) {
  const std::uint32_t index = Acquire();
  Slot& c = At(index);
  c.kind = Kind::Callback;
  c.extra->onComplete = std::move(fn);
  Nest(sequence, at, index);
}

// Runs of killed tweens no longer match their slot's order, so the scans below skip them.
int TweenPool::KillById(std::string_view id) {
  int killed = 0;
  for (std::size_t i = 0; i < lanes_.size(); ++i) {
    const Lane r = lanes_[i];
    const Slot& s = At(r.slot);
    const std::string_view own = s.uses & UsesId ? std::string_view(s.extra->id) : "";
    if (s.order == r.order && own == id) {
      Kill(r.slot, false);
      ++killed;
    }
  }
  return killed;
}

// Reaches top-level tweens only: nested ones have order 0 and match no lane, and sequences are
// passed over by their kind.
int TweenPool::KillTarget(const Object& target, bool complete) {
  const ObjectId id = target.Id();
  int killed = 0;
  for (std::size_t i = 0; i < lanes_.size(); ++i) {
    // A copy, because completion callbacks may start tweens and so move lanes_. The size is read
    // again each round for the same reason.
    const Lane r = lanes_[i];
    const Slot& s = At(r.slot);
    if (s.order == r.order && s.kind == Kind::Tween && s.hot->target.index == id.index &&
        s.hot->target.generation == id.generation) {
      Kill(r.slot, complete);
      ++killed;
    }
  }
  return killed;
}

// Counts what is on a lane of its own, paused or not; the children of a sequence are not counted.
std::size_t TweenPool::ActiveCount() const {
  std::size_t count = 0;
  for (const Lane& r : lanes_)
    if (At(r.slot).order == r.order) ++count;
  return count;
}

// Ends the tween for its handles at once but leaves the slot's contents to Release, because the
// callback now running may be stored in this very slot.
void TweenPool::Kill(std::uint32_t index, bool complete) {
  LeaveLane(index);
  if (complete) Complete(index);
  Slot& s = At(index);
  // Complete may already have killed it through Finish or a callback; a second entry in dead_
  // would free the slot twice.
  if (s.kind == Kind::Free || s.kind == Kind::Dead) return;
  s.kind = Kind::Dead;
  s.order = 0;
  // Skips 0 on wrapping, the generation of a default-made handle.
  if (++s.generation == 0) s.generation = 1;
  dead_.push_back(index);
  // Children go without completing. The generation check passes over those that died earlier and
  // whose slot may serve another tween by now.
  if (!(s.uses & UsesChildren)) return;
  for (const Child& c : s.extra->children)
    if (At(c.slot).generation == c.generation) Kill(c.slot, false);
}

// Empties the dead slots and makes them available again. It must not run while a callback does,
// since it destroys the callbacks stored there. The `uses` bits spare it touching parts that were
// never set; onComplete has no bit and is always reset.
void TweenPool::Release() {
  for (std::uint32_t i : dead_) {
    Slot& s = At(i);
    Extra& x = *s.extra;
    // Captured state (handles, pointers) goes now rather than when the slot is reused.
    x.onComplete.Reset();
    if (s.uses & UsesOnPlay) x.onPlay.Reset();
    if (s.uses & UsesOnRewind) x.onRewind.Reset();
    if (s.uses & UsesOnStepComplete) x.onStepComplete.Reset();
    if (s.uses & UsesId) x.id.clear();
    if (s.uses & UsesPath) {
      x.path.clear();
      x.distances.clear();
    }
    if (s.uses & UsesChildren) x.children.clear();
    s.uses = 0;
    s.kind = Kind::Free;
    free_.push_back(i);
  }
  dead_.clear();
}

void TweenPool::Fire(TweenCallback& fn) {
  if (fn) fn();
}

// One frame of the full path: the first play callback, the move, then the end or the rewind. A
// callback may kill the tween, so the generation noted at the start is compared after each stage
// that can run one.
void TweenPool::Advance(std::uint32_t index, float seconds) {
  Slot& s = At(index);
  const std::uint32_t generation = s.generation;
  if (!s.playedOnce) {
    s.playedOnce = true;
    if (s.uses & UsesOnPlay) Fire(s.extra->onPlay);
    // Killed or paused by its own play callback, it does not move this frame.
    if (s.generation != generation || !s.playing) return;
  }
  const double length = LengthOf(s);
  const double position = s.hot->position;
  // Clamped to the timeline: playing backwards from 0.1 with a step of 0.25 lands on 0.
  const double next =
      std::clamp(s.backwards ? position - seconds : position + seconds, 0.0, length);
  const Moved moved = Goto(s, next, true);
  if (moved == Moved::TargetGone) return Kill(index, false);
  if (s.generation != generation) return;  // a nested callback killed it
  if (moved == Moved::ReachedEnd && !s.backwards) {
    Finish(index);
  } else if (s.backwards && next <= 0.0) {
    // Stopped and rearmed before the callback, so that OnRewind can start it again. Auto-kill
    // plays no part here: a rewound tween is kept.
    s.playing = false;
    Rearm(s);
    Fire(s.extra->onRewind);
  }
}

// A tween just off the short path mostly leaves it for its end: that takes the steps of
// Advance and Goto for it, without their general cases.
void TweenPool::AdvanceOffLane(std::uint32_t index, float seconds, Object& target) {
  Slot& s = At(index);
  const double next = std::min(s.hot->position + seconds, LengthOf(s));
  // Anything but a plain arrival at the end goes to Advance. That includes a tween a hair short of
  // it, which the lane's float rounding sent here early.
  if (!s.started || next - s.hot->delay < s.hot->duration || (s.uses & UsesOnStepComplete))
    return Advance(index, seconds);
  s.hot->position = next;
  Apply(s, target, Evaluate(s.ease, 1.0f));
  // Set before the callback runs, so that calling Complete from inside it does not finish the
  // tween a second time.
  s.completed = true;
  Finish(index);
}

void TweenPool::Finish(std::uint32_t index) {
  Slot& s = At(index);
  const std::uint32_t generation = s.generation;
  // Cleared first, so that finding it set after the callback means the callback set the tween
  // going again.
  s.playing = false;
  Fire(s.extra->onComplete);
  // Restarted from its own completion: it goes on.
  if (s.generation == generation && s.autoKill && !s.playing) Kill(index, false);
}

void TweenPool::Complete(std::uint32_t index) {
  Slot& s = At(index);
  if (s.kind != Kind::Tween && s.kind != Kind::Sequence) return;
  if (s.loops < 0) return Kill(index, false);  // an endless tween has no end to jump to
  const std::uint32_t generation = s.generation;
  s.backwards = false;
  const Moved moved = Goto(s, LengthOf(s), true);
  if (moved == Moved::TargetGone) return Kill(index, false);
  if (s.generation != generation) return;
  // A kept tween that was played again at its end is already marked completed, so Goto reports no
  // new arrival; `playing` lets it finish all the same. One that is finished and stopped does
  // nothing.
  if (moved == Moved::ReachedEnd || s.playing) Finish(index);
}

void TweenPool::Restart(std::uint32_t index) {
  Slot& s = At(index);
  if (Goto(s, 0.0, false) == Moved::TargetGone) return Kill(index, false);
  Rearm(s);
  s.backwards = false;
  // Set directly rather than through Play, so a restart does not fire OnPlay for a tween that has
  // played before.
  s.playing = true;
}

void TweenPool::Rearm(Slot& s) {
  // Back at the start, everything on the timeline runs again, even what sits at time 0.
  for (const Child& c : s.extra->children) {
    Slot& child = At(c.slot);
    if (child.generation != c.generation) continue;
    child.completed = false;
    // Also keeps GotoSequence from skipping the child as already in place when its next position
    // is 0.
    child.hot->position = Before;
    Rearm(child);
  }
  s.extra->rendered = Before;
}

// Before the first play nothing fires here: Advance calls OnPlay once the tween really gets going.
void TweenPool::Play(std::uint32_t index) {
  Slot& s = At(index);
  if (s.playing) return;
  s.playing = true;
  if (s.playedOnce) Fire(s.extra->onPlay);
}

// Length of the timeline, delay included: delay 0.5, duration 2 and 3 loops give 6.5. An endless
// tween of zero duration counts as one loop, so it still ends.
double TweenPool::LengthOf(const Slot& s) {
  switch (s.kind) {
    case Kind::Callback:
      return 0.0;
    case Kind::Sequence:
      return s.hot->delay + static_cast<double>(s.hot->duration);
    default:
      if (s.loops < 0 && s.hot->duration > 0.0f) return std::numeric_limits<double>::infinity();
      return s.hot->delay + static_cast<double>(s.hot->duration) * std::max(s.loops, 1);
  }
}

// Moves a tween to `position`, writes the value there and reports whether it has newly arrived at
// its end. Without `fire`, step callbacks stay silent.
TweenPool::Moved TweenPool::Goto(Slot& s, double position, bool fire) {
  if (s.kind == Kind::Sequence) return GotoSequence(s, position, fire);
  const double old = s.hot->position;
  s.hot->position = position;
  Object* target = ObjectTable::Find(s.hot->target);
  if (!target) return Moved::TargetGone;
  const double local = position - s.hot->delay;
  if (local < 0.0) {
    // Before its place or inside its delay: back to the start value once it has one.
    s.completed = false;
    if (s.started) Apply(s, *target, 0.0f);
    return Moved::Alive;
  }
  // Taken only once the delay is over, so the tween starts from whatever value its target has by
  // then.
  if (!s.started) {
    Capture(s, *target);
    s.started = true;
  }
  const int loops = s.loops < 0 ? std::numeric_limits<int>::max() : std::max(s.loops, 1);
  const double duration = s.hot->duration;
  const double total = s.loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
  // A zero duration counts as the end straight away, which also keeps it out of the divisions
  // below.
  const bool atEnd = duration <= 0.0 || local >= total;
  double loop = 0.0;
  float x = 1.0f;
  if (atEnd) {
    loop = loops - 1;
  } else if (loops == 1) {
    x = static_cast<float>(local / duration);
  } else {
    // With duration 2, local 5 is loop 2 (the third) at x = 0.5.
    loop = std::floor(local / duration);
    x = static_cast<float>((local - loop * duration) / duration);
  }
  // Odd loops run the curve backwards. At the end `loop` is the last one, so two yoyo loops finish
  // with x = 0, back at the start value.
  if (s.loopType == LoopType::Yoyo && static_cast<long>(loop) % 2 == 1) x = 1.0f - x;
  Apply(s, *target, Evaluate(s.ease, x));
  if (fire && (loops > 1 || atEnd) && (s.uses & UsesOnStepComplete) && s.extra->onStepComplete) {
    // Every loop end passed since the last position, the last one included.
    const auto endsAt = [&](double p) {
      if (p < s.hot->delay) return 0L;
      if (duration <= 0.0) return 1L;
      return static_cast<long>(std::min<double>(loops, std::floor((p - s.hot->delay) / duration)));
    };
    const std::uint32_t generation = s.generation;
    // A long frame may pass several ends: with no delay and duration 1, going from 0.9 to 2.1
    // counts 0 and then 2, so the callback runs twice. Playing backwards the count does not rise
    // and nothing fires.
    const long ends = endsAt(position);
    for (long i = endsAt(old); i < ends && s.generation == generation; ++i)
      s.extra->onStepComplete();
  }
  const bool reached = atEnd && !s.completed;
  s.completed = atEnd;
  return reached ? Moved::ReachedEnd : Moved::Alive;
}

// Maps the position to an eased time on the timeline and moves each child to its own share of it.
// During the sequence's delay that time is Before, which puts the children back before their
// places.
TweenPool::Moved TweenPool::GotoSequence(Slot& s, double position, bool fire) {
  s.hot->position = position;
  const double local = position - s.hot->delay;
  double time = Before;
  bool atEnd = false;
  if (local >= 0.0) {
    s.started = true;
    atEnd = local >= s.hot->duration;
    const double x = s.hot->duration > 0.0f ? std::min(local / s.hot->duration, 1.0) : 1.0;
    time = Evaluate(s.ease, static_cast<float>(x)) * static_cast<double>(s.hot->duration);
  }
  // Forwards the earlier children go first so that later ones start from their end values;
  // backwards the reverse, so that the earliest start values win.
  const bool forward = time >= s.extra->rendered;
  s.extra->rendered = time;
  const std::uint32_t generation = s.generation;
  const std::size_t n = s.extra->children.size();
  // A child's callback may kill the sequence, which ends the walk.
  for (std::size_t k = 0; k < n && s.generation == generation; ++k) {
    const Child c = s.extra->children[forward ? k : n - 1 - k];
    Slot& child = At(c.slot);
    if (child.generation != c.generation) continue;
    double at = time - c.at;
    // Before its place, or at its own end at the latest: at time 3, a child placed at 1 with
    // length 1.5 goes to 1.5, not 2.
    at = at < 0.0 ? Before : std::min(at, LengthOf(child));
    if (child.kind == Kind::Callback) {
      // `completed` lets a callback run once per pass; it is cleared when the time falls back
      // before its place. Without `fire` it is marked as passed but not run.
      if (at >= 0.0 && !child.completed) {
        child.completed = true;
        if (fire) Fire(child.extra->onComplete);
      } else if (at < 0.0) {
        child.completed = false;
      }
      continue;
    }
    if (at == child.hot->position) continue;  // a finished child must not fight later ones
    const Moved moved = Goto(child, at, fire);
    // One lost target ends the walk here, and the caller then kills the whole sequence.
    if (moved == Moved::TargetGone) return moved;
    if (moved == Moved::ReachedEnd && fire) Fire(child.extra->onComplete);
  }
  const bool reached = atEnd && !s.completed;
  s.completed = atEnd;
  return reached ? Moved::ReachedEnd : Moved::Alive;
}

// Reads the start value and works out, once, what Apply needs to blend from it.
void TweenPool::Capture(Slot& s, Object& target) {
  glm::vec4& end = s.extra->end;
  s.hot->start = s.accessor.read(target, s.accessor);
  switch (s.blend) {
    case TweenBlend::Lerp:
      if (s.relative) {
        s.hot->change = end;
        // Starting at 10 with a relative end of 5, the change is 5 and the end becomes 15.
        end = s.hot->start + end;
      } else {
        s.hot->change = end - s.hot->start;
      }
      break;
    case TweenBlend::EulerShortest:
      s.hot->change = end - s.hot->start;
      // An absolute end is reached the shorter way round on each axis: from 350 to 10 the change
      // of -340 becomes 20.
      if (!s.relative)
        for (int i = 0; i < 3; ++i) s.hot->change[i] = Wrap180(s.hot->change[i]);
      break;
    case TweenBlend::Slerp:
      if (s.relative)
        end = PackValue(UnpackValue<glm::quat>(s.hot->start) * UnpackValue<glm::quat>(end));
      break;
    case TweenBlend::LookAt: {
      // Look-at tweens target nodes (see Tween::LookAt); the look rotation is fixed now.
      const glm::vec3 direction = glm::vec3(end) - static_cast<Node&>(target).Position();
      // With the node practically on the point there is no direction to normalise, so it keeps its
      // rotation.
      end = glm::dot(direction, direction) < 1e-12f
                ? s.hot->start
                : PackValue(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
      break;
    }
    // Each distance is the length from the start value up to that point: from 0 through 3 to 10
    // gives 3 and 10.
    case TweenBlend::Path: {
      glm::vec3 from(s.hot->start);
      float along = 0.0f;
      s.extra->distances.clear();
      for (const glm::vec3& p : s.extra->path) {
        along += glm::distance(from, p);
        s.extra->distances.push_back(along);
        from = p;
      }
      break;
    }
  }
}

// Writes the value for an eased share, where 0 is the start and 1 the end. Capture must have run
// before.
void TweenPool::Apply(Slot& s, Object& target, float eased) {
  glm::vec4 value;
  switch (s.blend) {
    case TweenBlend::Lerp:
    case TweenBlend::EulerShortest:
      value = s.hot->start + s.hot->change * eased;
      break;
    case TweenBlend::Slerp:
    case TweenBlend::LookAt:
      value = PackValue(glm::slerp(UnpackValue<glm::quat>(s.hot->start),
                                   UnpackValue<glm::quat>(s.extra->end), eased));
      break;
    case TweenBlend::Path: {
      value = s.hot->start;
      // Without points it holds the start value; back() below needs at least one distance.
      if (s.extra->path.empty()) break;
      // Constant speed: the eased share of the whole length, then the segment it falls in.
      const float along = std::clamp(eased, 0.0f, 1.0f) * s.extra->distances.back();
      // With distances 3 and 10 and an eased share of 0.5, `along` is 5: segment 1, from 3 to 10,
      // at t = 2 / 7.
      std::size_t i = 0;
      while (i + 1 < s.extra->path.size() && s.extra->distances[i] < along) ++i;
      const glm::vec3 from = i == 0 ? glm::vec3(s.hot->start) : s.extra->path[i - 1];
      const float segmentStart = i == 0 ? 0.0f : s.extra->distances[i - 1];
      const float segment = s.extra->distances[i] - segmentStart;
      // A segment of no length, from a repeated point, counts as passed instead of dividing by
      // zero.
      const float t = segment > 0.0f ? (along - segmentStart) / segment : 1.0f;
      value = glm::vec4(glm::mix(from, s.extra->path[i], t), 0.0f);
      break;
    }
  }
  s.accessor.write(target, value, s.accessor);
}

}  // namespace platform
