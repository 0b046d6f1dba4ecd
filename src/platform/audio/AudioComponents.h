#pragma once

namespace platform {

class ComponentRegistry;

/// Registers AudioSource for scene files: "clip" (asset path), "volume", "pitch", "loop",
/// "playOnEnable".
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace platform
