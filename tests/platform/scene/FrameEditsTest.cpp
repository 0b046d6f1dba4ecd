// Hooks that change the tree while the engine walks it: the walk must still reach every node,
// exactly once, and never touch a node that is gone.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

using platform::Handle;
using platform::Node;
using Log = std::vector<std::string>;

// Recorders write here whichever world they live in, so a test that builds its own TestWorld
// clears it again once its set-up is done; SetUp only empties it before the test body.
Log gLog;

class Recorder : public platform::Component {
 public:
  explicit Recorder(std::string n = "") : name(std::move(n)) {}
  std::string name;

 protected:
  void OnCreate() override { gLog.push_back(name + ".create"); }
  void OnEnable() override { gLog.push_back(name + ".enable"); }
  void OnStart() override { gLog.push_back(name + ".start"); }
  void OnFixedStep() override { gLog.push_back(name + ".fixed"); }
  void OnUpdate() override { gLog.push_back(name + ".update"); }
  void OnLateUpdate() override { gLog.push_back(name + ".late"); }
  void OnDisable() override { gLog.push_back(name + ".disable"); }
  void OnDestroy() override { gLog.push_back(name + ".destroy"); }
};

/// Leaves its parent for the scene root when its node is switched on or off, as a goods item
/// that drops off a shelf does.
class Leaver : public platform::Component {
 public:
  // Picks the hook that leaves. The test sets it after AddComponent, so an OnEnable that runs
  // inside that call still sees false and does nothing.
  bool onEnable = false;

 protected:
  void OnEnable() override {
    if (onEnable) GetNode().SetParent(nullptr);
  }
  void OnDisable() override {
    if (!onEnable) GetNode().SetParent(nullptr);
  }
};

/// Gathers a node under its own when switched off, as a pool takes its items back.
class Gatherer : public platform::Component {
 public:
  Handle<Node> item;

 protected:
  // Runs while the walk that switches nodes off is under way, so the item can move from a place
  // the walk has yet to reach into the subtree it is in now.
  void OnDisable() override {
    if (item) item->SetParent(&GetNode());
  }
};

class FrameEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    auto& registry = t.world.Components();
    registry.Add<Recorder>("Recorder").Field("name", &Recorder::name);
    registry.Add<Leaver>("Leaver").Field("onEnable", &Leaver::onEnable);
    registry.Add<Gatherer>("Gatherer").Field("item", &Gatherer::item);
  }
  void Scene(const std::string& name, std::string text) {
    t.world.RegisterScene(
        name, [name, text](platform::World& w) { return w.Files().BuildSceneText(text, name); });
  }
  test::TestWorld t;
};

TEST_F(FrameEditsTest, AChildLeavingItsParentFromAnActivityHookDoesNotHideItsSiblings) {
  for (const bool onEnable : {false, true}) {
    SCOPED_TRACE(onEnable ? "leaves when switched on" : "leaves when switched off");
    test::TestWorld w;
    Node* shelf = w.Node("Shelf");
    if (onEnable) shelf->SetActive(false);
    Node* first = w.Node("First", shelf);
    first->AddComponent<Leaver>()->onEnable = onEnable;
    Node* second = w.Node("Second", shelf);
    auto* watched = second->AddComponent<Recorder>();
    watched->name = "second";
    Node* third = w.Node("Third", shelf);
    gLog.clear();

    // First leaves the child list in the middle of this call. With children [First, Second,
    // Third], a walk by plain index would handle index 0, see Second slide into it, and go on at
    // index 1 with Third, missing Second.
    shelf->SetActive(onEnable);

    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(second->ActiveInHierarchy(), onEnable) << "the sibling after the one that left";
    EXPECT_EQ(third->ActiveInHierarchy(), onEnable);
    // Switched on, Second becomes active for the first time and so is created as well; switched
    // off, it was created during set-up and only hears its disable.
    EXPECT_EQ(gLog, onEnable ? (Log{"second.create", "second.enable"}) : (Log{"second.disable"}));
    EXPECT_EQ(watched->IsLive(), onEnable);
  }
}

TEST_F(FrameEditsTest, ASceneSwitchSurvivesAShuttingDownPoolGatheringAnotherRoot) {
  Scene("Old", R"({"roots": [
    {"name": "Pool", "components": [{"type": "Gatherer", "item": "Coin"}]},
    {"name": "Coin", "components": [{"type": "Recorder", "name": "coin"}]}]})");
  Scene("New", R"({"roots": [{"name": "Shop"}]})");
  ASSERT_TRUE(t.world.LoadScene("Old").empty());
  t.Step();
  gLog.clear();
  // Pool is the first root, and its OnDisable pulls Coin, a root of its own, under it. Coin can
  // then be met both as Pool's child and in the list of roots, yet its two hooks must run once.
  ASSERT_TRUE(t.world.LoadScene("New").empty());
  EXPECT_EQ(gLog, (Log{"coin.disable", "coin.destroy"}))
      << "the gathered coin goes with its pool, once";
  EXPECT_EQ(t.world.RootCount(), 1u);
  EXPECT_TRUE(t.world.Find("Shop"));
  t.Step();
}

/// Runs `edit` once, in its first update, and logs when.
class Editor : public platform::Component {
 public:
  std::function<void(Editor&)> edit;

 protected:
  void OnUpdate() override {
    if (!edit) return;
    gLog.push_back("edit");
    // The exchange empties the member before the call, so later updates return early, and the
    // function being run lives in a temporary that lasts until the call returns.
    std::exchange(edit, nullptr)(*this);
  }
};

Recorder* AddRecorder(Node& node, std::string name) {
  return node.AddComponent<Recorder>(std::move(name));
}

TEST_F(FrameEditsTest, EditsMadeInAnUpdateTakeEffectInTheirOrderWithoutSkippingOrRepeatingHooks) {
  struct Case {
    const char* name;
    std::function<void(Editor&, Node& other)> edit;
    Log log;                  // from the edit on, through the next frame
    bool editorFirst = true;  // the editor updates before the other node
  };
  // Each log spans two frames: the short one with the edit and a whole one after it. In the first
  // case "new" is created and enabled inside AddComponent, sits out the running frame, and starts
  // ahead of the next frame's fixed step.
  const Case cases[] = {
      {"a component added now starts next frame, before its first calls",
       [](Editor&, Node& other) { AddRecorder(other, "new"); },
       {"edit", "new.create", "new.enable", "b.update", "b.late", "new.start", "b.fixed",
        "new.fixed", "b.update", "new.update", "b.late", "new.late"}},
      {"a component created and destroyed in one frame never starts",
       [](Editor&, Node& other) { AddRecorder(other, "new")->Destroy(); },
       {"edit", "new.create", "new.enable", "b.update", "b.late", "new.disable", "new.destroy",
        "b.fixed", "b.update", "b.late"}},
      {"a node switched off and on again after its update gets no second one",
       [](Editor&, Node& other) {
         // Both hooks run inside these calls, after B's update of this frame; being enabled again
         // must not bring another update, though the late one still comes.
         other.SetActive(false);
         other.SetActive(true);
       },
       {"b.update", "edit", "b.disable", "b.enable", "b.late", "b.fixed", "b.update", "b.late"},
       false},
      {"a component destroyed now still runs this frame",
       [](Editor&, Node& other) { other.GetComponent<Recorder>()->Destroy(); },
       {"edit", "b.update", "b.late", "b.disable", "b.destroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld w;
    Node* other = w.Node("B");
    // B's node is made first either way; what differs is which component is added first, and the
    // expected logs have that one update first.
    if (!c.editorFirst) AddRecorder(*other, "b");
    auto* editor = w.Node("A")->AddComponent<Editor>();
    if (c.editorFirst) AddRecorder(*other, "b");
    w.Step();
    gLog.clear();
    editor->edit = [&c, other](Editor& e) { c.edit(e, *other); };
    // The half frame left over plus the next whole one make 1.5 frames of time, enough for a
    // single fixed step, hence one "b.fixed" in the logs that reach that far.
    w.world.Step(test::TestWorld::Frame / 2);  // no fixed step this frame
    w.Step();
    EXPECT_EQ(gLog, c.log);
  }
}

/// Switches its node off the first time it is enabled, as a pool parks a fresh copy.
class Parker : public platform::Component {
 protected:
  void OnEnable() override {
    // Without the flag the test's later SetActive(true) would enable this component again and park
    // the node a second time.
    if (parked_) return;
    parked_ = true;
    GetNode().SetActive(false);
  }

 private:
  bool parked_ = false;
};

TEST_F(FrameEditsTest, ACopyThatSwitchesItselfOffWhileBeingMadeIsCreatedOnceAndStartsWhenShown) {
  t.world.Components().Add<Parker>("Parker");
  std::vector<platform::ContentError> errors;
  auto cup = t.world.Files().LoadTemplateText(
      R"({"name": "Cup", "components": [{"type": "Parker"}, {"type": "Recorder", "name": "cup"}],
          "children": [{"name": "Lid", "components": [{"type": "Recorder", "name": "lid"}]}]})",
      "Prefab/Cup", &errors);
  ASSERT_TRUE(cup) << (errors.empty() ? "" : errors[0].message);
  // Parker stands before the Recorder in the template, so its OnEnable switches the node off
  // before the Recorder beside it or the one on the child has been created. Those creates then
  // wait for SetActive(true).
  Node* copy = platform::MakeCopy(*cup);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_TRUE(gLog.empty()) << "switched off before the rest was created";
  t.Step();
  EXPECT_TRUE(gLog.empty());
  copy->SetActive(true);
  t.Step();
  EXPECT_EQ(gLog,
            (Log{"cup.create", "cup.enable", "lid.create", "lid.enable", "cup.start", "lid.start",
                 "cup.fixed", "lid.fixed", "cup.update", "lid.update", "cup.late", "lid.late"}));
}

}  // namespace
