#pragma once

namespace platform {

class ComponentRegistry;

/// Registers NavGrid and NavAgent with their scene-file field names.
void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace platform
