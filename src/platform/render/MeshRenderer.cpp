#include "platform/render/MeshRenderer.h"

#include "platform/render/Renderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace platform {

void MeshRenderer::OnEnable() {
  if (Renderer* renderer = GetWorld().GetSystem<Renderer>()) renderer->Add(this);
}

void MeshRenderer::OnDisable() {
  if (Renderer* renderer = GetWorld().GetSystem<Renderer>()) renderer->Remove(this);
}

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.AddEnum<MeshShape>("MeshShape", {{"Box", 0},
                                            {"RoundedBox", 1},
                                            {"Cylinder", 2},
                                            {"Sphere", 3},
                                            {"Capsule", 4},
                                            {"Cone", 5},
                                            {"Plane", 6},
                                            {"Disc", 7}});
  registry.Add<MeshRenderer>("MeshRenderer")
      .Field("shape", &MeshRenderer::shape)
      .Field("color", &MeshRenderer::color)
      .Field("size", &MeshRenderer::size)
      .Field("visible", &MeshRenderer::visible)
      .Field("castShadow", &MeshRenderer::castShadow)
      .Field("shadowRadius", &MeshRenderer::shadowRadius);
}

}  // namespace platform
