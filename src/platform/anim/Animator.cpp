/*
 * Keeps integer parameters and, per layer, the current state with its play time measured in clip
 * lengths. Parameter changes are pushed to the listening PoseMotion components, which enter
 * themselves in listeners_ when they start. Play stores the clip's length in the layer, and
 * OnUpdate advances the time from that stored length.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/PoseMotion.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

constexpr int MaxLayers = 8;  // controllers have a handful; more is a content mistake

}  // namespace

void Animator::SetInteger(std::string_view name, int value) {
  // Listeners hear every call, even one that repeats the old value; handles whose object is gone
  // are passed over.
  for (const Handle<PoseMotion>& listener : listeners_)
    if (PoseMotion* pose = listener.Get()) pose->Heard(name, value);
  for (auto& [key, v] : parameters_)
    if (key == name) {
      v = value;
      return;
    }
  parameters_.emplace_back(std::string(name), value);
}

int Animator::GetInteger(std::string_view name) const {
  for (const auto& [key, v] : parameters_)
    if (key == name) return v;
  return 0;
}

// Grows the list up to the layer asked for: layer 3 on an empty list makes four entries, and 0 to
// 2 stay without a state. Layer 12 is clamped to 7. A later growth may move the entries, so don't
// keep the pointer.
Animator::LayerState* Animator::Layer(int layer) {
  layer = std::clamp(layer, 0, MaxLayers - 1);
  if (static_cast<std::size_t>(layer) >= layers_.size())
    layers_.resize(static_cast<std::size_t>(layer) + 1);
  return &layers_[static_cast<std::size_t>(layer)];
}

const Animator::LayerState* Animator::FindLayer(int layer) const {
  layer = std::clamp(layer, 0, MaxLayers - 1);
  return static_cast<std::size_t>(layer) < layers_.size()
             ? &layers_[static_cast<std::size_t>(layer)]
             : nullptr;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  LayerState* s = Layer(layer);
  s->state = state;
  s->normalizedTime = std::max(0.0f, normalizedTime);
  s->length = ClipLength(state);
}

const std::string& Animator::CurrentState(int layer) const {
  static const std::string NoState;
  const LayerState* s = FindLayer(layer);
  return s ? s->state : NoState;
}

float Animator::NormalizedTime(int layer) const {
  const LayerState* s = FindLayer(layer);
  return s ? s->normalizedTime : 0.0f;
}

float Animator::ClipLength(std::string_view name) const {
  for (std::size_t i = 0; i < clipNames.size(); ++i)
    if (clipNames[i] == name) return i < clipLengths.size() ? clipLengths[i] : 0.0f;
  return 0.0f;
}

void Animator::OnStart() {
  // A state played before the first frame is kept.
  if (!defaultState.empty() && CurrentState(0).empty()) Play(defaultState);
}

void Animator::OnDestroy() {
  // Without a controller a figure rests.
  for (const Handle<PoseMotion>& listener : listeners_)
    if (PoseMotion* pose = listener.Get()) pose->Heard(pose->listened_, 0);
  listeners_.clear();
}

void Animator::OnUpdate() {
  // With speed 1, a frame of 0.5 s in a 2 s clip adds 0.25.
  const float dt = GetWorld().GetTime().deltaTime * speed;
  for (LayerState& s : layers_) {
    if (s.state.empty()) continue;
    // A state without a clip (or a zero-length one) has ended as soon as it starts.
    s.normalizedTime =
        s.length > 0.0f ? s.normalizedTime + dt / s.length : std::max(s.normalizedTime, 1.0f);
  }
}

}  // namespace platform
