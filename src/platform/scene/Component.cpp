/*
 * Moves a component in and out of the live state as its node's activity and its own enabled flag
 * change. Activate and SetEnabled lead to GoLive, Deactivate and SetEnabled to LeaveLive, and
 * live_ keeps a repeated call from running the hooks twice. Disabling leaves routines to run on;
 * deactivation stops them.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace platform {

Component::~Component() {
  if (!node_) return;
  if (live_) node_->GetWorld().RemoveLive(this);
  node_->GetWorld().Routines().StopAll(*this);
}

World& Component::GetWorld() const { return node_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!created_ || !node_->ActiveInHierarchy() || destroying_) return;
  if (enabled)
    GoLive();
  else
    LeaveLive();
}

void Component::Activate() {
  if (!created_) {
    // Set before OnCreate, so a nested Activate cannot create twice.
    created_ = true;
    OnCreate();
    if (!node_->ActiveInHierarchy()) return;  // the creation step switched its node off
  }
  if (enabled_) GoLive();
}

void Component::Deactivate() {
  if (live_) LeaveLive();
  GetWorld().Routines().StopAll(*this);
}

void Component::GoLive() {
  if (live_) return;
  // Set before OnEnable, so disabling from that hook reaches LeaveLive, and the check below then
  // skips the start queue.
  live_ = true;
  GetWorld().AddLive(this);
  OnEnable();
  if (!started_ && live_) GetWorld().QueueStart(this);
}

void Component::LeaveLive() {
  if (!live_) return;
  live_ = false;
  GetWorld().RemoveLive(this);
  OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!node_ || !node_->ActiveInHierarchy()) return {};  // routines need an active node
  return GetWorld().Routines().Start(*this, std::move(routine), GetWorld().GetTime());
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

void Component::Destroy() {
  if (destroying_) return;
  destroying_ = true;
  GetWorld().QueueDestroy(this);
}

}  // namespace platform
