#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {

class PoseMotion;

/// An animation controller stand-in: named integer parameters (the "Status" pose), states that
/// play one clip each, and the time within the state per layer. Nothing is drawn from it
/// directly; the renderer reads GetInteger("Status"), CurrentState() and NormalizedTime() to
/// move the figure procedurally. Time advances in game time while the component is enabled.
/// Main thread only.
class Animator final : public Component {
 public:
  // The controller's clips in order, as two lists so that scene files can carry them: clip i
  // is named clipNames[i] (also the state that plays it) and lasts clipLengths[i] seconds.
  std::vector<std::string> clipNames;
  std::vector<float> clipLengths;  ///< seconds; a missing entry counts as 0
  std::string defaultState;        ///< entered on layer 0 at the first frame unless one was played
  float speed = 1.0f;              ///< playback rate, 1 = real length

  /// Sets an integer parameter; a new name is added.
  void SetInteger(std::string_view name, int value);
  /// The parameter's value, 0 for a name never set.
  [[nodiscard]] int GetInteger(std::string_view name) const;

  /// Enters `state` on `layer` at `normalizedTime` (0 = start, 1 = one full clip); a negative
  /// layer means layer 0.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
  /// The state a layer is in, empty when nothing was played on it.
  [[nodiscard]] const std::string& CurrentState(int layer = 0) const;
  /// Clip lengths played since entering the state; it keeps growing, so its fraction is the
  /// position within a looping clip.
  [[nodiscard]] float NormalizedTime(int layer = 0) const;

  /// Length in seconds of the first clip named exactly `name`, 0 when there is none.
  [[nodiscard]] float ClipLength(std::string_view name) const;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  friend class PoseMotion;  // hears the parameters as they change instead of asking each frame

  struct LayerState {
    std::string state;
    float normalizedTime = 0.0f;
    float length = 1.0f;  // seconds of the state's clip
  };

  LayerState* Layer(int layer);
  [[nodiscard]] const LayerState* FindLayer(int layer) const;

  std::vector<std::pair<std::string, int>> parameters_;
  std::vector<LayerState> layers_;
  std::vector<Handle<PoseMotion>> listeners_;
};

}  // namespace platform
