/*
 * Turns calls on a weak handle into reads and changes of a tween's slot in its TweenPool. Index
 * and generation find the slot, so a handle whose slot has moved on to another tween finds
 * nothing. Changes pass through one of two wrappers: EditAside works on the slot as it stands,
 * while Edit first brings the tween back from its lane and offers it to the lane again afterwards.
 * Playback calls hand over to the pool inside Edit, and sequences are built by nesting other
 * handles' slots.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenPool.h"

namespace platform {

// Every call looks the slot up again: a dead handle finds nothing and does nothing.
// What the short path never reads (callbacks but the play one, the id, auto-kill) is set
// aside from it; any other change takes the tween off it and back on if it still fits.
template <class Fn>
TweenHandle& TweenHandle::EditAside(Fn&& fn) {
  if (auto* s = pool_ ? pool_->Find(index_, generation_) : nullptr) fn(*s);
  return *this;
}

// LeaveLane writes the lane's time and start value back, so `fn` sees the current state, and
// JoinLane copies the changed slot out again. If `fn` killed the tween its order is 0, and
// JoinLane returns at once.
template <class Fn>
TweenHandle& TweenHandle::Edit(Fn&& fn) {
  return EditAside([&](auto& s) {
    pool_->LeaveLane(index_);
    fn(s);
    pool_->JoinLane(index_);
  });
}

bool TweenHandle::IsActive() const { return pool_ && pool_->Find(index_, generation_) != nullptr; }

bool TweenHandle::IsPlaying() const {
  const auto* s = pool_ ? pool_->Find(index_, generation_) : nullptr;
  return s && s->playing;
}

// While a tween is on its lane the slot's position is stale, so the pool is asked instead.
double TweenHandle::Elapsed() const {
  const auto* s = pool_ ? pool_->Find(index_, generation_) : nullptr;
  return s ? pool_->PositionOf(index_) : 0.0;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  return Edit([&](auto& s) { s.ease = ease; });
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  return Edit([&](auto& s) { s.hot->delay = seconds > 0.0f ? seconds : 0.0f; });
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  return Edit([&](auto& s) {
    // Any negative count means endless and 0 means one loop: -5 is stored as -1.
    s.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    s.loopType = type;
  });
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  return Edit([&](auto& s) { s.relative = relative; });
}

TweenHandle& TweenHandle::SetId(std::string id) {
  return EditAside([&](auto& s) {
    s.uses |= TweenPool::UsesId;
    s.extra->id = std::move(id);
  });
}

TweenHandle& TweenHandle::SetUpdate(UpdateKind kind) {
  return Edit([&](auto& s) { s.update = kind; });
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
  return EditAside([&](auto& s) { s.autoKill = autoKill; });
}

// Goes through Edit, unlike the other callbacks, because a play callback keeps an unstarted tween
// off the short path.
TweenHandle& TweenHandle::OnPlay(TweenCallback fn) {
  return Edit([&](auto& s) {
    s.uses |= TweenPool::UsesOnPlay;
    s.extra->onPlay = std::move(fn);
  });
}

TweenHandle& TweenHandle::OnComplete(TweenCallback fn) {
  return EditAside([&](auto& s) { s.extra->onComplete = std::move(fn); });
}

TweenHandle& TweenHandle::OnRewind(TweenCallback fn) {
  return EditAside([&](auto& s) {
    s.uses |= TweenPool::UsesOnRewind;
    s.extra->onRewind = std::move(fn);
  });
}

TweenHandle& TweenHandle::OnStepComplete(TweenCallback fn) {
  return EditAside([&](auto& s) {
    s.uses |= TweenPool::UsesOnStepComplete;
    s.extra->onStepComplete = std::move(fn);
  });
}

TweenHandle& TweenHandle::Pause() {
  return Edit([&](auto& s) { s.playing = false; });
}

TweenHandle& TweenHandle::Play() {
  return Edit([&](auto&) { pool_->Play(index_); });
}

TweenHandle& TweenHandle::PlayForward() {
  return Edit([&](auto& s) {
    s.backwards = false;
    // At its end already, it stays stopped: with delay 1 and duration 2, position 3 is the length.
    if (s.hot->position < TweenPool::LengthOf(s)) pool_->Play(index_);
  });
}

TweenHandle& TweenHandle::PlayBackwards() {
  return Edit([&](auto& s) {
    s.backwards = true;
    if (s.hot->position > 0.0) pool_->Play(index_);
  });
}

TweenHandle& TweenHandle::Restart() {
  return Edit([&](auto&) { pool_->Restart(index_); });
}

void TweenHandle::Complete() {
  Edit([&](auto&) { pool_->Complete(index_); });
}

void TweenHandle::Kill(bool complete) {
  Edit([&](auto&) { pool_->Kill(index_, complete); });
}

SequenceHandle& SequenceHandle::Insert(float seconds, TweenHandle tween) {
  Edit([&](auto&) {
    // A dead tween or one from another pool is ignored, since its index would name an unrelated
    // slot here.
    if (tween.pool_ == pool_ && pool_->Find(tween.index_, tween.generation_))
      pool_->Nest(index_, seconds, tween.index_);
  });
  return *this;
}

SequenceHandle& SequenceHandle::Append(TweenHandle tween) { return Insert(Duration(), tween); }

SequenceHandle& SequenceHandle::InsertCallback(float seconds, TweenCallback fn) {
  Edit([&](auto&) { pool_->NestCallback(index_, seconds, std::move(fn)); });
  return *this;
}

float SequenceHandle::Duration() const {
  const auto* s = pool_ ? pool_->Find(index_, generation_) : nullptr;
  return s ? s->hot->duration : 0.0f;
}

}  // namespace platform
