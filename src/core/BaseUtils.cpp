/*
 * Forwards the coin arc to the shared path builder and picks landing spots by trial.
 * GetMoneyDownPos draws random offsets around the node, probes each from above for obstacles and
 * returns the first clear one. It takes the physics system and the random source from the node's
 * own world.
 */
#include "core/BaseUtils.h"

#include "core/Utils.h"
#include "platform/physics/Physics.h"
#include "platform/scene/World.h"

namespace game {

std::vector<glm::vec3> BaseUtils::CreateBallPath(const glm::vec3& startTrans,
                                                 const glm::vec3& endTrans, float height) {
  return Utils::CreatePath(startTrans, endTrans, height, BallPathPoints);
}

void BaseUtils::CreateBallPath(const glm::vec3& startTrans, const glm::vec3& endTrans, float height,
                               BallPath& path) {
  Utils::CreatePath(startTrans, endTrans, height, path);
}

glm::vec3 BaseUtils::GetMoneyDownPos(const platform::Node& transform, float scope) {
  platform::World& world = transform.GetWorld();
  platform::Physics* physics = world.GetSystem<platform::Physics>();
  platform::Random& random = world.GetRandom();
  const platform::LayerMask obstacle = platform::LayerMask::OfNames(world, {"Obstacle"});
  const glm::vec3 p = transform.Position();
  for (int attempt = 0; attempt < MoneyDownTries; ++attempt) {
    const float dx = random.Range(-scope, scope);
    const float dz = random.Range(-scope, scope);
    platform::RaycastHit hit;
    // The ray's heights are absolute: from y 4 down 5 units to y -1, whatever the node's height.
    // With no physics system nothing counts as covered, so the first draw is taken.
    const bool covered = physics && physics->Raycast(glm::vec3(p.x + dx, 4.0f, p.z + dz),
                                                     glm::vec3(0, -1, 0), 5.0f, obstacle, hit);
    if (!covered) return {p.x + dx, p.y + 0.25f, p.z + dz};
  }
  // Every tried spot is under furniture or walls: drop it where the customer stands.
  return {p.x, p.y + 0.25f, p.z};
}

}  // namespace game
