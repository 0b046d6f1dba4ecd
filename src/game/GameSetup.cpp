/*
 * Prepares a world for the game in two steps: one function makes the component types known to the
 * registry, the other adds the engine systems in the order they are to run. BuildWorld calls both
 * before main loads the first scene, which uses those types. The functions share no state; sound
 * and label texts come in through the settings.
 */
#include "game/GameSetup.h"

#include "actors/ActorsComponents.h"
#include "ads/AdsComponents.h"
#include "core/CoreComponents.h"
#include "platform/adnet/AdNetworkSystem.h"
#include "platform/adnet/AdnetComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioComponents.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/KeyMover.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "presentation/PresentationComponents.h"
#include "progression/ProgressionComponents.h"
#include "shop/ShopComponents.h"

namespace game {

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  platform::RegisterCoreComponents(registry);
  platform::RegisterRenderComponents(registry);
  platform::RegisterUiComponents(registry);
  platform::RegisterPhysicsComponents(registry);
  platform::RegisterCameraComponents(registry);
  platform::RegisterAnimComponents(registry);
  platform::RegisterNavComponents(registry);
  platform::RegisterAudioComponents(registry);
  platform::RegisterAdnetComponents(registry);
  // The qualifier is needed: the registry argument also brings platform::RegisterCoreComponents
  // into an unqualified lookup, and the call would be ambiguous.
  game::RegisterCoreComponents(registry);
  RegisterActorsComponents(registry);
  RegisterShopComponents(registry);
  RegisterProgressionComponents(registry);
  RegisterPresentationComponents(registry);
  RegisterProgressionComponents(registry);
  RegisterAdsComponents(registry);
}

// Settings come by value because the audio backend has a single owner and is moved on into the
// Audio system; `terms` is only pointed to and stays the caller's.
void AddGameSystems(platform::World& world, GameSystemsSettings settings) {
  // Input reaches the UI first; physics, agents, tweens, the ad network, cameras and sound
  // follow in that order.
  world.AddSystem<platform::UiSystem>()->SetTermSource(settings.terms);
  world.AddSystem<platform::Physics>(world);
  world.AddSystem<platform::NavSystem>();
  world.AddSystem<platform::TweenSystem>();
  world.AddSystem<platform::AdNetworkSystem>();
  world.AddSystem<platform::CameraBrain>(world);
  world.AddSystem<platform::Audio>(std::move(settings.audio), std::move(settings.clips));
}

}  // namespace game
