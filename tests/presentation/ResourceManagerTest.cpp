/*
 * Checks how ResourceManager finds templates and pictures, first against the shipped assets and
 * then against a folder the tests fill themselves. In the real scene every lookup must succeed,
 * and each effect must carry the components that hide it after playing. In the small folder, files
 * are removed or added between calls to show that both hits and misses are remembered. A miss
 * gives a null template or an empty picture path, and its path is kept in a list that also reaches
 * the world's report. The manager lives on the node handed to SingletonHost, so the fixtures set
 * that node before asking for the instance.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "actors/MainScene.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/Template.h"
#include "presentation/ParticleSystemStatus.h"
#include "presentation/ResourceManager.h"

namespace fs = std::filesystem;

namespace {

using game::RandomEventType;
using game::ResourceManager;
using platform::Node;

TEST(ResourceManagerTest, EveryResourceTheGameLooksUpShipsWithIt) {
  test::MainScene scene;
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  ResourceManager& resources = *ResourceManager::GetInstance();
  EXPECT_EQ(&resources.GetNode(), &scene.Manager().GetNode()) << "made on the hub's node";

  struct Template {
    const char* path;
    // Qualified because the local struct hides the platform type's name.
    const platform::Template* found;
    bool effect;  // plays once and hides itself
  };
  const Template templates[] = {
      {"Ui/EventStateItem", resources.EventState(), false},
      {"Prefab/CoffeeBean", resources.CoffeeBeanPrefab(), false},
      {"Effect/CreateStaffEffect", resources.CreateStaffEffect(), true},
      {"Effect/Smoke", resources.SmokeEffect(), true},
      {"Effect/Absorb", resources.AbsorbEffect(), true},
      {"Prefab/DoubleTime", resources.GetRandomEventModel(RandomEventType::DoubleTime), false},
  };
  for (const Template& t : templates) {
    // Fatal, since the lines below dereference the template to read its path and copy it.
    ASSERT_NE(t.found, nullptr) << t.path;
    EXPECT_EQ(t.found->Path(), std::string("Resources/") + t.path);
    Node* copy = platform::MakeCopy(*t.found);
    if (t.effect) {
      // Both components are required: the particle effect plays, and ParticleSystemStatus goes
      // with it to hide the node, without which a pooled effect would stay active and not be
      // reused.
      EXPECT_TRUE(copy->GetComponent<platform::ParticleEffect>() &&
                  copy->GetComponent<game::ParticleSystemStatus>())
          << t.path << " must hide itself when played, to go back to its pool";
    }
    copy->Destroy();
  }
  Node* badge = platform::MakeCopy(*resources.EventState());
  for (const char* child : {"Content", "Content/Icon", "Content/Countdown"})
    EXPECT_NE(badge->Find(child), nullptr) << "the badge has " << child;
  // Pictures are returned as resource paths without folder prefix or file extension; the event
  // type's name is the last part.
  EXPECT_EQ(resources.GetEventStateSprite(RandomEventType::DoubleTime),
            "Icon/RandomEvent/state_DoubleTime");
  EXPECT_EQ(resources.GetRandomEventSprite(RandomEventType::DoubleTime),
            "Icon/RandomEvent/bg_DoubleTime");
  // Asked last, so that it covers all the lookups made above.
  EXPECT_TRUE(resources.Missing().empty());
}

// A resource folder of our own, to take files away and bring them in.
class ResourceCacheTest : public ::testing::Test {
 protected:
  // Supplies just one template, Smoke, and one picture, the state picture. The absorb effect, the
  // DoubleTime model and the page picture are left out on purpose, as the test needs them to be
  // missing.
  void SetUp() override {
    // mkdtemp replaces the X characters in place with a unique suffix, so it needs a writable
    // string; the folder stays apart from those of other runs.
    std::string pattern = (fs::path(testing::TempDir()) / "cortado-resources-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    const fs::path shipped = platform::FindAssetRoot();
    fs::copy_file(shipped / "layers.json", root_ / "layers.json");
    fs::create_directories(root_ / "Resources/Effect");
    fs::create_directories(root_ / "Resources/Icon/RandomEvent");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before anything loads it.
    std::ofstream(root_ / "Resources/Effect/Smoke.json") << R"({"name": "Smoke"})";
    fs::copy_file(shipped / "Resources" / (std::string(StatePicture) + ".png"),
                  root_ / "Resources" / (std::string(StatePicture) + ".png"));

    test::WireGame(t.world);
    t.world.Files().SetAssetRoot(root_.string());
    resources_ = std::make_unique<platform::Resources>(root_);
    t.world.Provide<platform::Resources>(*resources_);
    // The manager is made on this node, so it must be set before the test calls GetInstance.
    game::SingletonHost::Set(t.Node("GameManager"));
  }
  void TearDown() override { fs::remove_all(root_); }

  static constexpr const char* StatePicture = "Icon/RandomEvent/state_DoubleTime";
  static constexpr const char* PagePicture = "Icon/RandomEvent/bg_DoubleTime";

  fs::path root_;
  test::TestWorld t;
  std::unique_ptr<platform::Resources> resources_;
};

TEST_F(ResourceCacheTest, LookupsAreKeptAndAMissingResourceIsNoneAndReportedOnce) {
  ResourceManager& resources = *ResourceManager::GetInstance();
  const platform::Template* smoke = resources.SmokeEffect();
  ASSERT_NE(smoke, nullptr);
  // Comparing pointers shows that the second call returned the same template object and did not
  // load another.
  EXPECT_EQ(resources.SmokeEffect(), smoke) << "two calls, one load";

  for (int call = 0; call < 3; ++call) {
    EXPECT_EQ(resources.AbsorbEffect(), nullptr) << "no such template";
    EXPECT_EQ(resources.GetRandomEventModel(RandomEventType::DoubleTime), nullptr);
  }
  // The paths stand in the order in which they were first missed; six failed calls leave two
  // entries.
  EXPECT_EQ(resources.Missing(), (std::vector<std::string>{"Effect/Absorb", "Prefab/DoubleTime"}))
      << "each missing path reported once, however often it is asked for";

  EXPECT_EQ(resources.GetEventStateSprite(RandomEventType::DoubleTime), StatePicture);
  // With the file gone, only a remembered answer can still give the path.
  fs::remove(root_ / "Resources" / (std::string(StatePicture) + ".png"));
  EXPECT_EQ(resources.GetEventStateSprite(RandomEventType::DoubleTime), StatePicture)
      << "a picture found once is not looked for again";

  EXPECT_EQ(resources.GetRandomEventSprite(RandomEventType::DoubleTime), "");
  // The reverse case: the picture arrives after the first miss, yet the answer stays empty because
  // the miss was remembered too.
  fs::copy_file(platform::FindAssetRoot() + "/Resources/" + PagePicture + ".png",
                root_ / "Resources" / (std::string(PagePicture) + ".png"));
  EXPECT_EQ(resources.GetRandomEventSprite(RandomEventType::DoubleTime), "")
      << "a type's missing picture is looked for once per run";
  EXPECT_EQ(resources.Missing().back(), PagePicture);

  const std::string report = t.world.GetReport().ToJson();
  // The searched text ends in a comma because a third entry, the page picture, follows the two
  // templates.
  EXPECT_NE(report.find(R"("Resources":{"missing":["Effect/Absorb","Prefab/DoubleTime",)"),
            std::string::npos)
      << report;
}

TEST(ResourceManagerTest, WithoutAResourceFolderEverythingIsNone) {
  // No Resources service is provided to this world, so each lookup must cope with its absence and
  // still record the path as missing.
  test::TestWorld t;  // a build that ships no resources
  test::WireGame(t.world);
  game::SingletonHost::Set(t.Node("GameManager"));
  ResourceManager& resources = *ResourceManager::GetInstance();
  EXPECT_EQ(resources.SmokeEffect(), nullptr);
  EXPECT_EQ(resources.GetEventStateSprite(RandomEventType::DoubleTime), "");
  EXPECT_EQ(resources.Missing().size(), 2u);
}

}  // namespace
