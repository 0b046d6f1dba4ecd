#pragma once

namespace platform {

class ComponentRegistry;

/// Registers the ad overlay for scene files: "AdOverlay" (its fields under their own names).
void RegisterAdnetComponents(ComponentRegistry& registry);

}  // namespace platform
