#pragma once

namespace platform {

class ComponentRegistry;

/// Makes the UI components (Canvas, RectTransform, Image, Text, Button, Toggle) and their
/// enumerations known to scene files. Called once per world by the composition root.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform
