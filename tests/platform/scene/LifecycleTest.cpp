#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

using platform::Node;

std::vector<std::string> gLog;

class Recorder : public platform::Component {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  int updates = 0;

 protected:
  void OnCreate() override { gLog.push_back(name_ + ".create"); }
  void OnEnable() override { gLog.push_back(name_ + ".enable"); }
  void OnStart() override { gLog.push_back(name_ + ".start"); }
  void OnUpdate() override {
    if (updates++ == 0) gLog.push_back(name_ + ".update");
  }
  void OnDisable() override { gLog.push_back(name_ + ".disable"); }
  void OnDestroy() override { gLog.push_back(name_ + ".destroy"); }

 private:
  std::string name_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog.clear(); }
  test::TestWorld t;
};

TEST_F(LifecycleTest, ActiveNodeCreatesAndEnablesAtOnceAndStartsBeforeFirstUpdate) {
  Node* n = t.Node("A");
  n->AddComponent<Recorder>("a");
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.create", "a.enable"}));
  t.Step();
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update"}));
}

TEST_F(LifecycleTest, InactiveNodeWaitsForFirstActivation) {
  Node* n = t.Node("A");
  n->SetActive(false);
  n->AddComponent<Recorder>("a");
  t.Step();
  EXPECT_TRUE(gLog.empty()) << "a component on an inactive node must not be created yet";
  n->SetActive(true);
  t.Step();
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredDisablesFirstAndTurnsHandlesFalse) {
  Node* n = t.Node("A");
  auto* r = n->AddComponent<Recorder>("a");
  platform::Handle<Node> handle = n;
  platform::Handle<Recorder> rh = r;
  t.Step();
  gLog.clear();
  n->Destroy();
  EXPECT_TRUE(handle) << "destroy waits for the end of the frame";
  t.Step();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(rh);
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, SetParentKeepsWorldPosition) {
  Node* parent = t.Node("P");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 2});
  Node* child = t.Node("C");
  child->SetLocalPosition({1, 2, 3});
  child->SetParent(parent);
  EXPECT_NEAR(child->Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(child->LocalPosition().x, -4.5f, 1e-5f);
  EXPECT_EQ(t.world.Find("P/C"), child);
}

}  // namespace
