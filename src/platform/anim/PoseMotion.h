#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {

class Node;

/// Moves a figure's parts procedurally from the pose its controller is in: a walk bob with a
/// sway and swinging legs and arms while running, a lowered body while seated, arms held forward
/// while carrying, and the rest pose otherwise. It sits on the figure's model node, reads the
/// integer `parameter` of the Animator on that node or a parent, and offsets the named child
/// parts' local positions (in the model's space) after the frame's updates, in game time: a time
/// scale of 0 holds the pose. Poses blend in and out over `blendTime`; idle leaves the parts
/// exactly where they rest. A part moved by other code keeps that move (the offset rides on
/// it). Names that match no child are skipped. Parts and the controller are found at the first
/// frame; the controller then tells it of every change to its parameters, so that reading the
/// pose costs the frame no lookup. Allocates nothing per frame. Main thread only.
class PoseMotion final : public Component {
 public:
  std::string parameter = "Status";            ///< the controller's integer that selects the pose
  std::vector<std::string> bodyParts{"Body"};  ///< child paths that bob, sway and sit with the body
  std::string leftLeg = "LegL";                ///< child path; empty for none
  std::string rightLeg = "LegR";
  std::string leftArm = "ArmL";  ///< arms also follow the body
  std::string rightArm = "ArmR";

  // Values of the parameter for each pose; any other value is the rest pose.
  std::vector<int> runStates{1, 2, 4};  ///< walk bob: running, running with a tray, moving
  std::vector<int> sitStates{6, 7};     ///< seated at a table or a bar
  std::vector<int> carryStates{2, 3};   ///< arms forward: with a tray, running or standing

  float frequency = 2.2f;   ///< strides per second while running (two steps each)
  float bobHeight = 0.07f;  ///< units the body rises at each step
  float swayWidth = 0.03f;  ///< units the body leans to either side over a stride
  float legSwing = 0.14f;   ///< units each leg swings forwards and back
  float armSwing = 0.1f;    ///< units each arm swings, against its leg; not while carrying
  glm::vec3 sitBodyOffset{0.0f, -0.35f, 0.0f};  ///< units the body (and arms) move when seated
  glm::vec3 sitLegOffset{0.0f, 0.15f, 0.25f};   ///< units the legs move when seated: up and forward
  glm::vec3 carryArmOffset{0.0f, 0.05f, 0.2f};  ///< units the arms move when carrying
  float blendTime = 0.15f;  ///< seconds to move fully into or out of a pose; 0 snaps

 protected:
  void OnStart() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  friend class Animator;
  enum class Role { Body, LeftLeg, RightLeg, LeftArm, RightArm };
  struct Part {
    Handle<Node> node;
    Role role = Role::Body;
    glm::vec3 rest{0.0f};     // local position without our offset
    glm::vec3 applied{0.0f};  // offset written last
  };

  void Bind(const std::string& path, Role role);
  void Apply(Part& part, const glm::vec3& offset);
  void Listen();                                 // reads `parameter` afresh
  void Heard(std::string_view name, int value);  // the controller set a parameter

  Handle<Animator> animator_;
  std::string listened_;  // the parameter `status_` holds
  int status_ = 0;
  std::vector<Part> parts_;
  float run_ = 0.0f, sit_ = 0.0f, carry_ = 0.0f;  // pose weights, 0..1
  float phase_ = 0.0f;                            // fraction of the current stride
  glm::vec3 posed_{0.0f};  // the weights (run, sit, carry) the parts were last moved for
};

}  // namespace platform
