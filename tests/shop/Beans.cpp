/*
 * Reads a delivery car's scene nodes so tests can list its bean slots, predict its arrival and
 * measure what is drawn. The helpers keep no state, so each result describes the scene at the
 * call.
 */
#include "shop/Beans.h"

#include <cassert>
#include <cmath>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"

namespace test {

game::TransportCar& DeliveryOf(const ShopScene& shop, const char* name) {
  const std::string path = std::string("Level/") + name + "/Delivery";
  auto* car = shop.scene.Node(path.c_str()).GetComponent<game::TransportCar>();
  assert(car && "a delivery car of the level");
  return *car;
}

std::vector<platform::Node*> BeanSlots(const game::TransportCar& car) {
  std::vector<platform::Node*> slots;
  for (std::size_t i = 0; i < car.coffeeBeanAreas->ChildCount(); ++i) {
    const platform::Node* points = car.coffeeBeanAreas->Child(i)->Find("Points");
    // An area without a Points node adds no slots, so later areas move up in the list.
    for (std::size_t j = 0; points && j < points->ChildCount(); ++j)
      slots.push_back(points->Child(j));
  }
  return slots;
}

double ArrivalSeconds(const game::TransportCar& car) {
  const float road = std::abs(car.stopPoint->LocalPosition().z - car.startPoint->LocalPosition().z);
  // A road of 30 at distanceInSeconds 5 gives 10 + 6 + 3.5 = 19.5 s.
  return 10.0 + road / car.distanceInSeconds + 1.5 + 2.0;
}

platform::Bounds DrawnBox(const platform::Node& root) {
  // Starts inside out so the first corner replaces both ends; with no meshes it is returned like
  // this.
  platform::Bounds box{glm::vec3(1e9f), glm::vec3(-1e9f)};
  std::vector<platform::MeshRenderer*> meshes;
  root.CollectInSubtree(meshes);
  for (const platform::MeshRenderer* mesh : meshes) {
    const glm::mat4& toWorld = mesh->GetNode().LocalToWorld();
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit of corner picks the side on one axis: 5 gives (0.5, -0.5, 0.5).
      const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                           (corner & 4) ? 0.5f : -0.5f);
      const glm::vec3 p(toWorld * glm::vec4(mesh->size * sign, 1.0f));
      box.min = glm::min(box.min, p);
      box.max = glm::max(box.max, p);
    }
  }
  return box;
}

}  // namespace test
