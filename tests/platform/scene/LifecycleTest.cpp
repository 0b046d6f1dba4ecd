/*
 * Checks when components are created, enabled, started, updated, disabled and destroyed, and how
 * scene loads, template copies, the clock and the world's teardown fit into a frame. Recorder
 * components append the hooks they hear to one global log, and many tests step a world and compare
 * that log with the exact order expected. The log outlives a test, so SetUp clears it and TakeLog
 * empties it between phases; without that, earlier entries would show up in the next comparison.
 * Other component and system types count their calls instead, to check that the frame finds hooks
 * declared in different ways.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/KeyMover.h"
#include "platform/scene/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

using platform::Node;

std::vector<std::string> gLog;

class Recorder : public platform::Component {
 public:
  // The default argument lets the type be built without a name. Passing one here matters on an
  // active node: create and enable are logged inside AddComponent, before a caller could set the
  // field.
  explicit Recorder(std::string n = "") : name(std::move(n)) {}
  std::string name;  ///< the prefix of its log lines; a scene-file field
  int updates = 0;

 protected:
  void OnCreate() override { gLog.push_back(name + ".create"); }
  void OnEnable() override { gLog.push_back(name + ".enable"); }
  void OnStart() override { gLog.push_back(name + ".start"); }
  // Counts each update but logs just the first, so expected logs stay the same however many frames
  // a test steps.
  void OnUpdate() override {
    if (updates++ == 0) gLog.push_back(name + ".update");
  }
  void OnDisable() override { gLog.push_back(name + ".disable"); }
  void OnDestroy() override { gLog.push_back(name + ".destroy"); }
};

/// Destroys a node (its own by default) in its first update, and logs like a Recorder.
class Destroyer : public Recorder {
 public:
  platform::Handle<Node> victim;

 protected:
  // The base call comes first because it raises `updates`: the count is 1 in the first update
  // alone, and the base's log line precedes the destroy.
  void OnUpdate() override {
    Recorder::OnUpdate();
    if (updates != 1) return;
    Node* n = victim ? victim.Get() : &GetNode();
    n->Destroy();
    n->Destroy();  // twice is harmless
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    t.world.Components().Add<Recorder>("Recorder").Field("name", &Recorder::name);
    t.world.Components()
        .Add<Destroyer>("Destroyer")
        .Field("name", &Recorder::name)
        .Field("victim", &Destroyer::victim);
  }
  /// Registers scene `name` from JSON text.
  void Scene(const std::string& name, std::string text) {
    t.world.RegisterScene(
        name, [name, text](platform::World& w) { return w.Files().BuildSceneText(text, name); });
  }
  std::vector<std::string> TakeLog() { return std::exchange(gLog, {}); }
  test::TestWorld t;
};

using Log = std::vector<std::string>;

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
  // Until the next Step ends the node stays whole and its handle true; after that both its handle
  // and the one to its component test false.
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
  // The world x stays 1, so the local x becomes (1 - 10) / 2 = -4.5: the parent's position is
  // taken off first, then its scale divided out.
  EXPECT_NEAR(child->LocalPosition().x, -4.5f, 1e-5f);
  EXPECT_EQ(t.world.Find("P/C"), child);
}

TEST_F(LifecycleTest, SceneLoadCreatesEverythingThenStartsEverythingBeforeAnyUpdate) {
  Scene("Old",
        R"({"roots": [{"name": "O", "components": [{"type": "Recorder", "name": "old"}]}]})");
  Scene("New", R"({"roots": [
    {"name": "A", "components": [{"type": "Recorder", "name": "a"}]},
    {"name": "B", "children": [{"name": "C", "components": [{"type": "Recorder", "name": "c"}]}]},
    {"name": "D", "active": false, "components": [{"type": "Recorder", "name": "d"}]}]})");
  ASSERT_TRUE(t.world.LoadScene("Old").empty());
  t.Step();
  TakeLog();
  // Called between frames, the load swaps scenes before it returns: no Step is needed for the old
  // hooks or the new creates. C is reached through B, which has no component of its own; D is
  // inactive and logs nothing.
  ASSERT_TRUE(t.world.LoadScene("New").empty());
  EXPECT_EQ(TakeLog(),
            (Log{"old.disable", "old.destroy", "a.create", "a.enable", "c.create", "c.enable"}))
      << "the old scene goes first; the inactive root waits";
  t.Step();
  EXPECT_EQ(TakeLog(), (Log{"a.start", "c.start", "a.update", "c.update"}));
  EXPECT_EQ(t.world.ActiveSceneName(), "New");
}

TEST_F(LifecycleTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  Scene("Loading",
        R"({"roots": [{"name": "L", "components": [{"type": "Recorder", "name": "l"}]}]})");
  Scene("Main", R"({"roots": [{"name": "M", "components": [{"type": "Recorder", "name": "m"}]}]})");
  ASSERT_TRUE(t.world.LoadScene("Loading").empty());
  auto op = t.world.StartSceneLoad("Main");
  // Cleared before the first Step, as a load left to itself can finish within a few frames.
  op->activationAllowed = false;
  EXPECT_EQ(op->progress, 0.0f);
  t.StepFrames(5);
  // Five frames are more than such a load needs, so this is the held state and not a passing
  // value: progress rests at 0.9 while the old scene stays active and can still be found.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(t.world.ActiveSceneName(), "Loading");
  EXPECT_TRUE(t.world.Find("L"));
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "m.create"), 0)
      << "nothing of the new scene runs while held";
  op->activationAllowed = true;
  t.Step();
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(t.world.ActiveSceneName(), "Main");
  EXPECT_FALSE(t.world.Find("L"));
  EXPECT_TRUE(t.world.Find("M"));
}

TEST_F(LifecycleTest, ActivationChangesDisableAndEnableWithoutCreatingAgain) {
  Node* parent = t.Node("P");
  Node* child = t.Node("C", parent);
  auto* r = child->AddComponent<Recorder>("c");
  t.Step();
  TakeLog();
  // Switching the parent off changes the child's state in the hierarchy, not its own flag, so
  // switching the parent on again brings the child back with no call on it.
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  t.Step();
  EXPECT_EQ(r->updates, 1) << "no update while the parent is inactive";
  parent->SetActive(true);
  t.Step();
  // No create, start or update line: the first two happened before and are not repeated, and the
  // Recorder logs only its first update, so the second one shows in `updates` alone.
  EXPECT_EQ(TakeLog(), (Log{"c.disable", "c.enable"}));
  EXPECT_EQ(r->updates, 2);
  r->SetEnabled(false);
  t.Step();
  EXPECT_EQ(r->updates, 2) << "a disabled component gets no update";
  EXPECT_EQ(TakeLog(), (Log{"c.disable"}));
}

TEST_F(LifecycleTest, ActiveTemplateCreatesDuringTheCallAndInactiveOneWaitsForActivation) {
  std::vector<platform::ContentError> errors;
  auto active = t.world.Files().LoadTemplateText(
      R"({"name": "Cup", "components": [{"type": "Recorder", "name": "cup"}], "children": [{"name": "Lid", "components": [{"type": "Recorder", "name": "lid"}]}]})",
      "Prefab/Cup", &errors);
  auto inactive = t.world.Files().LoadTemplateText(
      R"({"name": "Cake", "active": false, "components": [{"type": "Recorder", "name": "cake"}]})",
      "Prefab/Cake", &errors);
  ASSERT_TRUE(active && inactive);
  EXPECT_TRUE(gLog.empty()) << "validating a template runs no hook";
  Node* parent = t.Node("Shop");
  parent->SetLocalPosition({5, 0, 0});
  // Hooks run inside the copy call, node by node from the top: both steps of the cup come before
  // the lid's create.
  Node* cup = platform::MakeCopy(*active, parent);
  EXPECT_EQ(TakeLog(), (Log{"cup.create", "cup.enable", "lid.create", "lid.enable"}));
  EXPECT_EQ(cup->Parent(), parent);
  EXPECT_EQ(cup->Position().x, 5.0f) << "a template keeps its local pose under the parent";
  // With a pose given, the position is in world space: the parent sits at x = 5, yet the copy ends
  // at x = 1 and not at 6.
  Node* second = platform::MakeCopy(*active, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), parent);
  EXPECT_EQ(second->Position(), glm::vec3(1, 2, 3));
  TakeLog();
  Node* cake = platform::MakeCopy(*inactive, parent);
  t.Step();
  // Both copies log under the same names; each cup and lid pair of starts belongs to one copy, and
  // all starts come before the first update.
  EXPECT_EQ(TakeLog(), (Log{"cup.start", "lid.start", "cup.start", "lid.start", "cup.update",
                            "lid.update", "cup.update", "lid.update"}))
      << "the inactive copy waits";
  cake->SetActive(true);
  EXPECT_EQ(TakeLog(), (Log{"cake.create", "cake.enable"}));
  t.Step();
  EXPECT_EQ(TakeLog(), (Log{"cake.start", "cake.update"}));
}

TEST_F(LifecycleTest, DestroyDuringAnUpdateWaitsForTheEndOfTheFrame) {
  Scene("S", R"({"roots": [
    {"name": "A", "components": [{"type": "Destroyer", "name": "a", "victim": "B"}]},
    {"name": "B", "components": [{"type": "Recorder", "name": "b"}]},
    {"name": "C", "components": [{"type": "Destroyer", "name": "c"}]}]})");
  ASSERT_TRUE(t.world.LoadScene("S").empty());
  TakeLog();
  // A destroys B, which still has its update to come, and C destroys its own node. Both wait for
  // the end of the frame and then go in the order they were asked for, each with one disable and
  // one destroy although Destroy was called twice.
  t.Step();
  EXPECT_EQ(TakeLog(), (Log{"a.start", "b.start", "c.start", "a.update", "b.update", "c.update",
                            "b.disable", "b.destroy", "c.disable", "c.destroy"}))
      << "B still updates in the frame it was destroyed in";
  t.Step();
  EXPECT_TRUE(gLog.empty());
  EXPECT_FALSE(t.world.Find("B"));
  EXPECT_TRUE(t.world.Find("A"));
}

}  // namespace

namespace {

/// Loads another scene from its update, as a menu button would.
class SceneSwitcher : public platform::Component {
 public:
  std::string next;
  int updatesAfter = 0;

 protected:
  void OnUpdate() override {
    if (!next.empty()) {
      const std::string scene = std::exchange(next, "");
      EXPECT_TRUE(GetWorld().LoadScene(scene).empty());
      ++updatesAfter;  // still alive: the switch waits for the end of the frame
    }
  }
};

TEST_F(LifecycleTest, ASceneLoadedFromAnUpdateIsShownAtTheEndOfTheFrame) {
  t.world.Components().Add<SceneSwitcher>("SceneSwitcher").Field("next", &SceneSwitcher::next);
  Scene("Menu",
        R"({"roots": [{"name": "Button", "components": [{"type": "SceneSwitcher", "next": "Shop"},
                                                               {"type": "Recorder", "name": "menu"}]}]})");
  Scene(
      "Shop",
      R"({"roots": [{"name": "Counter", "components": [{"type": "Recorder", "name": "shop"}]}]})");
  ASSERT_TRUE(t.world.LoadScene("Menu").empty());
  TakeLog();
  // The switcher stands before the Recorder on the button, so "menu.update" after the load request
  // shows that the old scene finishes its frame. The new scene is created in the same Step but
  // starts in the next one.
  t.Step();
  EXPECT_EQ(TakeLog(), (Log{"menu.start", "menu.update", "menu.disable", "menu.destroy",
                            "shop.create", "shop.enable"}))
      << "the rest of the frame still runs on the old scene";
  EXPECT_EQ(t.world.ActiveSceneName(), "Shop");
  EXPECT_FALSE(t.world.Find("Button"));
  t.Step();
  EXPECT_EQ(TakeLog(), (Log{"shop.start", "shop.update"}));
}

}  // namespace

namespace {

// However a type declares its hooks, the frame loop must find them.
class PrivateHooks : public platform::Component {
 public:
  int calls = 0;

 private:
  // Access is checked on the name used in a call, so a virtual call through the base reaches these
  // overrides even though they are private here.
  void OnFixedStep() override { ++calls; }
  void OnUpdate() override { ++calls; }
  void OnLateUpdate() override { ++calls; }
};
class InheritedHooks : public PrivateHooks {};
// Nothing can derive from a final class, so finding its hooks cannot depend on a helper subclass.
class FinalHooks final : public platform::Component {
 public:
  int calls = 0;

 protected:
  void OnUpdate() override { ++calls; }
};
class FinalPrivateHook final : public platform::Component {
 public:
  int calls = 0;

 private:
  void OnLateUpdate() override { ++calls; }
};
class FinalInheritedHooks final : public PrivateHooks {};
// Only the steps outside the frame loop: it must cost the loop nothing, yet still start.
class FinalNoHooks final : public platform::Component {
 public:
  int starts = 0;

 protected:
  void OnStart() override { ++starts; }
};

TEST_F(LifecycleTest, EveryWayOfDeclaringAFrameHookGetsCalled) {
  auto* privateHooks = t.Node("A")->AddComponent<PrivateHooks>();
  auto* inherited = t.Node("B")->AddComponent<InheritedHooks>();
  auto* finalHooks = t.Node("C")->AddComponent<FinalHooks>();
  auto* finalPrivate = t.Node("D")->AddComponent<FinalPrivateHook>();
  auto* finalInherited = t.Node("E")->AddComponent<FinalInheritedHooks>();
  auto* finalNone = t.Node("F")->AddComponent<FinalNoHooks>();
  // Three hooks over two frames give 6, with one fixed step in each frame; a type with a single
  // frame hook gets 2.
  t.StepFrames(2);
  EXPECT_EQ(privateHooks->calls, 6) << "private overrides: fixed step, update and after-update";
  EXPECT_EQ(inherited->calls, 6) << "overrides in a base class";
  EXPECT_EQ(finalHooks->calls, 2) << "a final class";
  EXPECT_EQ(finalPrivate->calls, 2) << "a private override in a final class";
  EXPECT_EQ(finalInherited->calls, 6) << "a final class over a base's overrides";
  EXPECT_EQ(finalNone->starts, 1) << "a final class without frame hooks";
}

TEST_F(LifecycleTest, TheFrameLoopCallsATypeOnlyForTheHooksItOverrides) {
  using C = platform::Component;
  struct Case {
    const char* type;
    std::uint8_t found, expected;
  };
  // The masks are compared directly, because the call counts of the test above cannot show the
  // loop visiting a type for a hook it does not override.
  const Case cases[] = {
      {"private overrides", platform::FrameHooksOf<PrivateHooks>(), C::AllHooks},
      {"overrides in a base class", platform::FrameHooksOf<InheritedHooks>(), C::AllHooks},
      {"a final class overriding one", platform::FrameHooksOf<FinalHooks>(), C::UpdateHook},
      {"a private override in a final class", platform::FrameHooksOf<FinalPrivateHook>(),
       C::LateUpdateHook},
      {"a final class over a base's overrides", platform::FrameHooksOf<FinalInheritedHooks>(),
       C::AllHooks},
      {"a final class overriding none", platform::FrameHooksOf<FinalNoHooks>(), 0},
      {"the key mover", platform::FrameHooksOf<platform::KeyMover>(), C::UpdateHook},
  };
  for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.type;
}

// Systems declared every way an engine service may be: each phase it overrides must be called.
class PrivateSystem : public platform::System {
 public:
  int calls = 0;

 private:
  void OnInput(platform::World& /*world*/) override { ++calls; }
  void OnDraw(platform::World& /*world*/) override { ++calls; }
};
class InheritedSystem final : public PrivateSystem {};
class UpdateSystem final : public platform::System {
 public:
  int calls = 0;
  void OnUpdate(platform::World& /*world*/) override { ++calls; }
};
class EverySystem final : public platform::System {
 public:
  int calls = 0;
  void OnInput(platform::World& /*world*/) override { ++calls; }
  void OnFixedStep(platform::World& /*world*/) override { ++calls; }
  void OnUpdate(platform::World& /*world*/) override { ++calls; }
  void OnLateUpdate(platform::World& /*world*/) override { ++calls; }
  void OnDraw(platform::World& /*world*/) override { ++calls; }
};

TEST_F(LifecycleTest, TheFrameCallsASystemInEveryPhaseItOverridesAndOnlyThere) {
  using S = platform::System;
  struct Case {
    const char* type;
    std::uint8_t found, expected;
  };
  // Phases are bits, so overriding input and drawing gives the two joined with |, and all five
  // phases fill the five lowest bits: 1 + 2 + 4 + 8 + 16 = 31.
  const Case cases[] = {
      {"private overrides", platform::SystemPhasesOf<PrivateSystem>(),
       S::InputPhase | S::DrawPhase},
      {"overrides in a base class", platform::SystemPhasesOf<InheritedSystem>(),
       S::InputPhase | S::DrawPhase},
      {"a final class overriding one", platform::SystemPhasesOf<UpdateSystem>(), S::UpdatePhase},
      {"every phase", platform::SystemPhasesOf<EverySystem>(), 31},
  };
  for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.type;

  auto* privateSystem = t.world.AddSystem<PrivateSystem>();
  auto* inherited = t.world.AddSystem<InheritedSystem>();
  auto* update = t.world.AddSystem<UpdateSystem>();
  auto* every = t.world.AddSystem<EverySystem>();
  t.StepFrames(2);
  EXPECT_EQ(privateSystem->calls, 4) << "private overrides: input and drawing";
  EXPECT_EQ(inherited->calls, 4) << "overrides in a base class";
  EXPECT_EQ(update->calls, 2) << "a final class overriding one";
  EXPECT_EQ(every->calls, 10) << "each of the five phases, one fixed step a frame";
}

}  // namespace

namespace {

class StepCounter : public platform::Component {
 public:
  int fixedSteps = 0;
  float fixedDelta = 0.0f;

 protected:
  void OnFixedStep() override {
    ++fixedSteps;
    // Read inside the hook, because deltaTime holds the fixed step there and not the frame's
    // length.
    fixedDelta = GetWorld().GetTime().deltaTime;
  }
};

TEST(FrameClock, FixedStepsFollowGameTimeAndALongFrameCountsAsAThirdOfASecond) {
  struct Case {
    const char* name;
    float timeScale;
    float frameSeconds;
    int frames;
    int fixedSteps;
  };
  // A fixed step covers 1/60 s of scaled time. At scale 2 a 1/60 s frame yields 1/30 s, two steps,
  // so 60 frames give 120; at 120 Hz half a step carries over to the next frame; a 1 s frame is
  // cut to 1/3 s, which is 20 steps.
  const Case cases[] = {
      {"60 Hz at scale 1: one a frame", 1.0f, 1.0f / 60, 60, 60},
      {"scale 2: two a frame", 2.0f, 1.0f / 60, 60, 120},
      {"scale 0: none", 0.0f, 1.0f / 60, 60, 0},
      {"120 Hz: one every other frame", 1.0f, 1.0f / 120, 120, 60},
      {"a 1 s frame counts as 1/3 s", 1.0f, 1.0f, 1, 20},
  };
  for (const Case& c : cases) {
    test::TestWorld w;
    auto* counter = w.Node("N")->AddComponent<StepCounter>();
    w.world.GetTime().timeScale = c.timeScale;
    for (int i = 0; i < c.frames; ++i) w.world.Step(c.frameSeconds);
    EXPECT_EQ(counter->fixedSteps, c.fixedSteps) << c.name;
    if (c.fixedSteps) {
      EXPECT_FLOAT_EQ(counter->fixedDelta, platform::Time::FixedStep) << c.name;
    }
    // The unscaled clock ignores both the scale and the cut: 60 frames at scale 0 still add 1 s,
    // and the single 1 s frame adds the whole second.
    EXPECT_NEAR(w.world.GetTime().unscaledTime, c.frames * double(c.frameSeconds), 1e-4) << c.name;
  }
}

TEST_F(LifecycleTest, TearingDownTheWorldDisablesAndDestroysEverythingThatWasCreated) {
  {
    // Lives in its own block so that the closing brace tears it down and the log can be read
    // afterwards.
    test::TestWorld w;
    Node* shop = w.Node("Shop");
    shop->AddComponent<Recorder>("shop");
    Node* kept = w.Node("Audio");
    kept->AddComponent<Recorder>("audio");
    w.world.KeepAcrossLoads(kept);
    Node* closed = w.Node("Closed", shop);
    closed->AddComponent<Recorder>("closed");
    Node* never = w.Node("Never", shop);
    never->SetActive(false);
    never->AddComponent<Recorder>("never");
    w.Step();
    // Its disable is logged now and dropped by TakeLog, so the teardown should add only its
    // destroy.
    closed->SetActive(false);
    TakeLog();
  }
  std::vector<std::string> log = TakeLog();
  // Sorting leaves the order of the teardown open; only which hooks ran, and how often, is
  // checked.
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (Log{"audio.destroy", "audio.disable", "closed.destroy", "shop.destroy",
                      "shop.disable"}))
      << "disabled ones only hear their destroy; never-created ones hear nothing";
}

TEST_F(LifecycleTest, ANodeKeptAcrossLoadsSurvivesPlainAndAsyncLoadsWithoutRunningItsStepsAgain) {
  Scene("Loading",
        R"({"roots": [{"name": "Ads", "components": [{"type": "Recorder", "name": "ads"}]},
                                 {"name": "Splash"}]})");
  Scene("Main", R"({"roots": [{"name": "Shop"}]})");
  ASSERT_TRUE(t.world.LoadScene("Loading").empty());
  Node* ads = t.world.Find("Ads");
  // Marked while it is still a root of Loading; the Step after it uses up its start and its one
  // logged update, so a later line means that a hook ran again.
  t.world.KeepAcrossLoads(t.world.Find("Ads"));
  t.Step();
  TakeLog();
  auto op = t.world.StartSceneLoad("Main");
  t.StepFrames(3);
  ASSERT_TRUE(op->isDone);
  // Loads Main over itself: the Shop of the first load must go, leaving Ads and one new Shop as
  // the two roots.
  ASSERT_TRUE(t.world.LoadScene("Main").empty());
  t.Step();
  EXPECT_EQ(t.world.Find("Ads"), ads);
  EXPECT_FALSE(t.world.Find("Splash"));
  EXPECT_TRUE(t.world.Find("Shop"));
  EXPECT_EQ(t.world.RootCount(), 2u) << "the second load replaced the first Main";
  EXPECT_TRUE(gLog.empty()) << "no disable, create, enable or start again";
}

}  // namespace

namespace {

TEST(FrameClock, ABrokenFrameTimeCountsAsNoTime) {
  test::TestWorld t;
  t.Step();
  const double before = t.world.GetTime().time;
  // NaN fails every ordered comparison, so a check such as `x < 0` lets it through, and once added
  // to the clock it would stay there for good.
  for (float broken : {std::numeric_limits<float>::quiet_NaN(), -1.0f}) t.world.Step(broken);
  EXPECT_EQ(t.world.GetTime().time, before) << "a NaN or negative frame must not poison the clock";
  t.Step();
  EXPECT_GT(t.world.GetTime().time, before) << "the clock goes on afterwards";
}

}  // namespace
