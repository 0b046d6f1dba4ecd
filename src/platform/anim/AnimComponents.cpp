#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/BlendShapes.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Add<Animator>("Animator")
      .Field("clipNames", &Animator::clipNames)
      .Field("clipLengths", &Animator::clipLengths)
      .Field("defaultState", &Animator::defaultState)
      .Field("speed", &Animator::speed);
  registry.Add<BlendShapes>("BlendShapes").Field("weights", &BlendShapes::weights);
  registry.Add<ParticleEffect>("ParticleEffect")
      .Field("duration", &ParticleEffect::duration)
      .Field("loop", &ParticleEffect::loop)
      .Field("playOnEnable", &ParticleEffect::playOnEnable);
}

}  // namespace platform
