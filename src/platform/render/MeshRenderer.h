#pragma once

#include <cstddef>
#include <glm/glm.hpp>

#include "platform/render/Mesh.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace platform {

class ComponentRegistry;

/// Draws one procedural shape at its node, in one colour. Models are several renderers on
/// child nodes. Renderers of the same shape are drawn together in one instanced call. With
/// BlendShapes on the same node the shape is filled from its bottom: the weight of shape 0 is
/// the filled part of its height, in percent (a drink rising in its cup).
class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  Color color{};              ///< lit colour; alpha is ignored (meshes are opaque)
  glm::vec3 size{1.0f};       ///< units, multiplied with the node's scale
  bool visible = true;        ///< hidden renderers keep their place but draw nothing
  bool castShadow = false;    ///< a soft dark disc on the floor under it
  float shadowRadius = 0.0f;  ///< units; 0 takes the footprint of the shape

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  std::size_t drawIndex_ = 0;  // place in the renderer's list while registered
  bool registered_ = false;
};

/// Adds MeshRenderer and its shape names to the scene-file registry.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
