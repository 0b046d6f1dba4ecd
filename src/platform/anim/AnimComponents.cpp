/*
 * Ties public data members of the animation components to the string names that scene files use
 * for them. One call fills the given registry with the component types, each through a chain that
 * pairs a name with a member pointer. State built up while running, such as the Animator's layers
 * or the parts PoseMotion has bound, gets no name here.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/BlendShapes.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/PoseMotion.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterAnimComponents(ComponentRegistry& registry) {
  // clipNames and clipLengths are parallel lists, so a scene file has to keep them in the same
  // order.
  registry.Add<Animator>("Animator")
      .Field("clipNames", &Animator::clipNames)
      .Field("clipLengths", &Animator::clipLengths)
      .Field("defaultState", &Animator::defaultState)
      .Field("speed", &Animator::speed);
  registry.Add<BlendShapes>("BlendShapes").Field("weights", &BlendShapes::weights);
  // onStopped has no field: it is a std::function, which code has to assign.
  registry.Add<ParticleEffect>("ParticleEffect")
      .Field("duration", &ParticleEffect::duration)
      .Field("loop", &ParticleEffect::loop)
      .Field("playOnEnable", &ParticleEffect::playOnEnable);
  registry.Add<PoseMotion>("PoseMotion")
      .Field("parameter", &PoseMotion::parameter)
      .Field("bodyParts", &PoseMotion::bodyParts)
      .Field("leftLeg", &PoseMotion::leftLeg)
      .Field("rightLeg", &PoseMotion::rightLeg)
      .Field("leftArm", &PoseMotion::leftArm)
      .Field("rightArm", &PoseMotion::rightArm)
      .Field("runStates", &PoseMotion::runStates)
      .Field("sitStates", &PoseMotion::sitStates)
      .Field("carryStates", &PoseMotion::carryStates)
      .Field("frequency", &PoseMotion::frequency)
      .Field("bobHeight", &PoseMotion::bobHeight)
      .Field("swayWidth", &PoseMotion::swayWidth)
      .Field("legSwing", &PoseMotion::legSwing)
      .Field("armSwing", &PoseMotion::armSwing)
      .Field("sitBodyOffset", &PoseMotion::sitBodyOffset)
      .Field("sitLegOffset", &PoseMotion::sitLegOffset)
      .Field("carryArmOffset", &PoseMotion::carryArmOffset)
      .Field("blendTime", &PoseMotion::blendTime);
}

}  // namespace platform
