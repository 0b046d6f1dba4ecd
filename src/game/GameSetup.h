#pragma once

#include <memory>

#include "platform/audio/Audio.h"

namespace platform {
class AudioBackend;
class ComponentRegistry;
class TermSource;
class World;
}  // namespace platform

namespace game {

/// Every component type the game's scenes and templates use: the engine's and the game's.
void RegisterGameComponents(platform::ComponentRegistry& registry);

/// What the engine systems are built with; the defaults make a silent world for tests.
struct GameSystemsSettings {
  std::unique_ptr<platform::AudioBackend> audio;  ///< nullptr: silent
  platform::ClipLoader clips;                     ///< where sound clips come from
  const platform::TermSource* terms = nullptr;    ///< labels' texts; nullptr: as authored
};

/// Adds the engine systems the game runs on, in frame order (the renderer is added by the
/// window or screenshot code, last).
void AddGameSystems(platform::World& world, GameSystemsSettings settings = {});

}  // namespace game
