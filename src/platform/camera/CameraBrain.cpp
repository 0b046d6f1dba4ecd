/*
 * Keeps lists of the enabled virtual and real cameras and, once per late update, writes the
 * winning virtual camera's pose to the main camera. The constructor adopts cameras that are
 * already live; later ones add and remove themselves as they are enabled and disabled. The lists
 * hold plain pointers, so that removal is what keeps them valid, while the blend refers to its
 * cameras through handles.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>
#include <cassert>

#include "platform/camera/Camera.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

CameraPose Mix(const CameraPose& a, const CameraPose& b, float t) {
  return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
          a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

CameraBrain::CameraBrain(World& world) {
  // Cameras report only to the first one; a second would keep pointers nobody updates.
  assert(!world.GetSystem<CameraBrain>() && "one CameraBrain per world");
  for (std::size_t i = 0; i < world.RootCount(); ++i) Adopt(*world.Root(i));
}

void CameraBrain::Adopt(Node& node) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    // A camera that is not live yet is left out here and adds itself in its OnEnable.
    if (!c->IsLive()) continue;
    if (auto* v = dynamic_cast<VirtualCamera*>(c)) Add(v);
    if (auto* m = dynamic_cast<Camera*>(c)) Add(m);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Adopt(*node.Child(i));
}

void CameraBrain::Add(VirtualCamera* c) { AddOnce(virtualCameras_, c); }
void CameraBrain::Remove(VirtualCamera* c) { std::erase(virtualCameras_, c); }
void CameraBrain::Add(Camera* c) { AddOnce(cameras_, c); }
void CameraBrain::Remove(Camera* c) { std::erase(cameras_, c); }

// Returns the highest priority and, among equals, the highest raise order: priorities 10, 20, 20
// with orders 9, 3, 5 give the last one.
VirtualCamera* CameraBrain::LiveCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : virtualCameras_)
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->RaisedOrder() > best->RaisedOrder()))
      best = c;
  return best;
}

Camera* CameraBrain::MainCamera() const {
  for (Camera* c : cameras_)
    if (c->GetNode().HasTag("MainCamera")) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

void CameraBrain::OnLateUpdate(World& world) {
  VirtualCamera* live = LiveCamera();
  if (!live) return;  // the main camera keeps its own pose
  if (!(Handle<VirtualCamera>(live) == live_)) {
    if (hasShown_) {
      // Blend from what is on screen: the old camera while it lives, else a still of its view.
      from_ = blending_ ? Handle<VirtualCamera>() : live_;
      frozenFrom_ = shown_;
      blendElapsed_ = 0.0;
      blending_ = true;
    }
    live_ = live;
  } else if (blending_) {
    blendElapsed_ += world.GetTime().deltaTime;
  }

  CameraPose pose = live->Pose();
  if (blending_) {
    const float x = std::clamp(static_cast<float>(blendElapsed_ / BlendSeconds), 0.0f, 1.0f);
    // A living source camera is asked for its pose each frame, so it keeps following its target
    // during the blend.
    const CameraPose from = from_ ? from_->Pose() : frozenFrom_;
    // Smoothstep eases both ends: after 0.5 of 2 seconds x is 0.25 and the weight about 0.16.
    pose = Mix(from, pose, x * x * (3.0f - 2.0f * x));
    // Cleared after mixing, so the last blended frame already shows the new pose in full.
    if (x >= 1.0f) blending_ = false;
  }
  shown_ = pose;
  hasShown_ = true;
  if (Camera* main = MainCamera()) {
    main->GetNode().SetPosition(pose.position);
    main->GetNode().SetRotation(pose.rotation);
    main->fieldOfView = pose.fieldOfView;
  }
}

}  // namespace platform
