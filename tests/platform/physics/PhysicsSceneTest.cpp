/*
 * Loads a level from JSON text and a layers.json table written to a temporary directory, then asks
 * the physics system and the nodes whether the values arrived. The asset root is set before the
 * scene is built, and Physics is added after the scene is loaded, so it has to pick up colliders
 * that already exist. The second test holds two worlds side by side to show that each resolves
 * layer names by its own table.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

TEST(PhysicsSceneTest, CollidersAndLayerNamesComeFromTheLevelFiles) {
  const auto root =
      std::filesystem::temp_directory_path() / ("cortado-physics-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  std::ofstream(root / "layers.json") << R"({"Default": 0, "Obstacle": 12})";

  test::TestWorld t;
  RegisterPhysicsComponents(t.world.Components());
  t.world.Files().SetAssetRoot(root.string());
  const char* scene = R"({"roots": [
    {"name": "Wall", "layer": "Obstacle", "position": [0, 1, 0], "components": [
      {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [4, 1, 1]}]},
    {"name": "Player", "position": [0, 0, -5], "components": [
      {"type": "Body", "velocity": [0, 0, 1]},
      {"type": "CapsuleCollider", "radius": 0.3, "height": 3, "direction": "X", "isTrigger": true}]}
  ]})";
  t.world.RegisterScene("S",
                        [scene](World& w) { return w.Files().BuildSceneText(scene, "scenes/S"); });
  ASSERT_TRUE(t.world.LoadScene("S").empty());
  auto& physics = *t.world.AddSystem<Physics>(t.world);
  std::filesystem::remove_all(root);

  // The directory is gone by now, so the answer can only come from a table already in memory.
  EXPECT_EQ(t.world.Files().LayerNumber("Obstacle"), 12);
  RaycastHit hit;
  ASSERT_TRUE(
      physics.Raycast({1.9f, 5, 0}, {0, -1, 0}, 10, LayerMask::OfNames(t.world, {"Obstacle"}), hit))
      << "the box was adopted from the scene with its size and centre";
  // The wall stands at y 1, its centre adds 0.5 and half its height another 0.5, so the top is at
  // 2. At x 1.9 the ray meets only a box that really is 4 wide.
  EXPECT_NEAR(hit.point.y, 2, 1e-4f);

  auto* capsule = t.world.Find("Player")->GetComponent<CapsuleCollider>();
  ASSERT_TRUE(capsule);
  EXPECT_TRUE(capsule->isTrigger);
  EXPECT_EQ(capsule->direction, CapsuleCollider::Direction::X);
  EXPECT_NEAR(capsule->GetWorldBounds().max.x, 1.5f, 1e-4f);
  // One second at 1 unit per second takes z from -5 to -4.
  t.Step(1.0);
  EXPECT_NEAR(t.world.Find("Player")->Position().z, -4, 1e-3f) << "the body's velocity";
}

// Fault: layer names shared by every world, so that the table of the last level read (or the
// last physics made) decides what "Obstacle" means in all of them.
TEST(PhysicsSceneTest, EachWorldReadsLayerNamesFromItsOwnLevel) {
  const auto root =
      std::filesystem::temp_directory_path() / ("cortado-layers-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  std::ofstream(root / "layers.json") << R"({"Obstacle": 12, "Shelf": 3})";
  test::TestWorld level, other;
  level.world.Files().SetAssetRoot(root.string());
  const int obstacle = other.world.Files().LayerNumber("Obstacle");  // the game's own table
  ASSERT_GE(obstacle, 0);
  // Were both tables to give 12, the test could not tell a shared table from separate ones.
  ASSERT_NE(obstacle, 12);
  other.world.AddSystem<Physics>(other.world);
  level.world.AddSystem<Physics>(level.world);
  EXPECT_EQ(LayerMask::OfNames(level.world, {"Obstacle", "Shelf"}).bits, (1u << 12) | (1u << 3));
  // Shelf is unknown to this world and adds no bit.
  EXPECT_EQ(LayerMask::OfNames(other.world, {"Obstacle", "Shelf"}).bits, 1u << obstacle)
      << "the other world keeps its own table";
  std::filesystem::remove_all(root);
}

}  // namespace
