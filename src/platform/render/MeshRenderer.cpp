/*
 * Lists mesh components with the world's Renderer while they are enabled, and registers their
 * editable fields for scene files.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Renderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace platform {

void MeshRenderer::OnEnable() {
  // With no Renderer in the world yet this does nothing; the Renderer's constructor collects the
  // components that are already live.
  if (Renderer* renderer = GetWorld().GetSystem<Renderer>()) renderer->Add(this);
}

void MeshRenderer::OnDisable() {
  if (Renderer* renderer = GetWorld().GetSystem<Renderer>()) renderer->Remove(this);
}

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.AddEnum<MeshShape>();
  registry.Add<MeshRenderer>("MeshRenderer")
      .Field("shape", &MeshRenderer::shape)
      .Field("color", &MeshRenderer::color)
      .Field("size", &MeshRenderer::size)
      .Field("visible", &MeshRenderer::visible)
      .Field("castShadow", &MeshRenderer::castShadow)
      .Field("shadowRadius", &MeshRenderer::shadowRadius);
}

}  // namespace platform
