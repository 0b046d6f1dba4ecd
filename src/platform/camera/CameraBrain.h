#pragma once

#include <vector>

#include "platform/camera/VirtualCamera.h"
#include "platform/scene/Object.h"
#include "platform/scene/System.h"

namespace platform {

class Camera;
class World;

/// Picks the live virtual camera each frame and moves the main camera to it, after the
/// components' after-frame calls (so follow targets have moved). The first live camera is a
/// cut; a later change blends over BlendSeconds of game time with smoothstep: the switch frame
/// still shows the old framing. Add it once with world.AddSystem<CameraBrain>(world); cameras
/// enabled before are picked up. Main thread only.
class CameraBrain final : public System {
 public:
  static constexpr float BlendSeconds = 2.0f;

  explicit CameraBrain(World& world);
  void OnLateUpdate(World& world) override;

  /// The highest-priority enabled virtual camera (most recently raised among equals), or null.
  [[nodiscard]] VirtualCamera* LiveCamera() const;
  /// The main camera (see Camera::Main), or null.
  [[nodiscard]] Camera* MainCamera() const;
  [[nodiscard]] bool IsBlending() const { return blending_; }

 private:
  friend class Camera;
  friend class VirtualCamera;

  void Add(VirtualCamera* c);
  void Remove(VirtualCamera* c);
  void Add(Camera* c);
  void Remove(Camera* c);
  void Adopt(Node& node);

  std::vector<VirtualCamera*> virtualCameras_;
  std::vector<Camera*> cameras_;  // in the order they were enabled
  Handle<VirtualCamera> live_;
  Handle<VirtualCamera> from_;  // the camera blended away from, while it lasts
  CameraPose shown_;            // what the main camera showed last frame
  CameraPose frozenFrom_;       // the start of a blend whose source camera is gone
  double blendElapsed_ = 0.0;   // seconds; double so 120 frames of 1/60 s make 2 s
  bool blending_ = false;
  bool hasShown_ = false;
};

}  // namespace platform
