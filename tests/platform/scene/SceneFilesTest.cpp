/*
 * Loads scene text into a test world and checks the nodes, components and problems that come out.
 * The fixture gives each test its own asset folder; Load then registers the text as scene "S" and
 * loads it, so a test writes its templates first and may load many times. The tests hold a load to
 * one of two results: no problems and a new scene, or a list of ContentErrors with the current
 * scene left in place. The later tests turn to required nodes, template overrides and copies of
 * live nodes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EveryField.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

using platform::Handle;
using platform::Node;
using namespace test::fields;

// Component types must be known to a world before a scene names them, or the load reports an
// unknown component type. Each world here gets them through UseWorld.
void Register(platform::World& world) { test::fields::RegisterEveryField(world.Components()); }

/// A world whose asset root is a fresh folder holding the given files.
class SceneFilesTest : public ::testing::Test {
 protected:
  // The process id and the test name keep folders apart when tests run in parallel processes. The
  // folder is emptied first, since an aborted run with the same id could have left files in it.
  // The layer file gives the names their numbers, so "Obstacle" in a scene becomes 9.
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("cortado-scenefiles-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    Write("layers.json", R"({"Default": 0, "Customer": 8, "Obstacle": 9})");
    Write("Prefab/Cup.json", R"({"name": "Cup", "children": [{"name": "Handle"}]})");
    UseWorld(t.world);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Gives a world the component types and the asset root that a load relies on. The save test
  // calls it for a second world too, so that both resolve layers and templates from the same
  // files.
  void UseWorld(platform::World& world) {
    Register(world);
    world.Files().SetAssetRoot(root_.string());
  }
  // The path is relative to the asset root, and its folders are made as needed. The stream is a
  // temporary, so the file is flushed and closed by the end of the statement, ready for a load
  // that follows.
  void Write(const std::string& path, const std::string& text) {
    const auto file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  /// Loads `text` as the scene "S" of `world`; returns the problems.
  std::vector<platform::ContentError> Load(const std::string& text, platform::World& world) {
    // The text is captured by value, so the scene function keeps its own copy after this call
    // returns. Registering "S" again is how a test changes the scene: the next LoadScene has to
    // use the newest text.
    world.RegisterScene(
        "S", [text](platform::World& w) { return w.Files().BuildSceneText(text, "scenes/S"); });
    return world.LoadScene("S");
  }
  std::vector<platform::ContentError> Load(const std::string& text) { return Load(text, t.world); }

  std::filesystem::path root_;
  test::TestWorld t;
};

// One problem per line. An empty list gives "", so comparing the result with "" asserts a load
// without problems and prints them when there are some.
std::string Dump(const std::vector<platform::ContentError>& errors) {
  std::string s;
  for (const auto& e : errors) s += e.ToString() + "\n";
  return s;
}

// Mixes the forms a value may take: a layer by name and by number, a flavour by name and as 3, a
// null among the nodes. "Shop/Table" and "Counter" are referred to before the text defines them,
// so references can only be resolved once the nodes exist.
const char* AllKinds = R"({"roots": [
  {"name": "Shop", "tag": "Shop", "layer": "Obstacle", "position": [1, 2, 3], "rotation": [0, 90, 0],
   "scale": [2, 2, 2], "components": [{"type": "Everything",
     "f": 0.1, "d": 2.5, "i": -7, "b": true, "s": "latte", "v2": [1, 2], "v3": [1, 2, 3],
     "v4": [1, 2, 3, 4], "q": [90, 0, 0], "color": "#FF800080", "flavour": "Mocha",
     "node": "Shop/Table", "target": "Counter", "prefab": "Prefab/Cup",
     "points": [[0, 0, 1], [0, 0, 2]], "nodes": ["Shop", "Counter", null], "flavours": ["Plain", 3],
     "prize": {"coin": 5}, "prizes": [{"coin": 1, "spot": "Counter"}, {"flavour": "Mocha", "spot": "Shop/Table"}]}],
   "children": [{"name": "Table", "active": false, "layer": 8}]},
  {"name": "Counter", "components": [{"type": "Target", "id": 42}]}
]})";

TEST_F(SceneFilesTest, EveryFieldKindLoadsAndSurvivesASaveAndReload) {
  // An ASSERT, because the checks below dereference nodes that exist only after a good load.
  ASSERT_EQ(Dump(Load(AllKinds)), "");
  Node* shop = t.world.Find("Shop");
  ASSERT_TRUE(shop);
  auto* e = shop->GetComponent<Everything>();
  ASSERT_TRUE(e);
  EXPECT_EQ(shop->Tag(), "Shop");
  EXPECT_EQ(shop->Layer(), 9) << "layer names come from layers.json";
  EXPECT_NEAR(shop->LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FALSE(t.world.Find("Shop/Table")->ActiveSelf());
  EXPECT_EQ(t.world.Find("Shop/Table")->Layer(), 8);
  EXPECT_FLOAT_EQ(e->f, 0.1f);
  EXPECT_EQ(e->i, -7);
  EXPECT_TRUE(e->b);
  EXPECT_EQ(e->s, "latte");
  EXPECT_EQ(e->v4, glm::vec4(1, 2, 3, 4));
  // A turn of 90 degrees about x takes (0, 1, 0) to (0, 0, 1), so z must be near 1. This shows
  // that the three numbers were read as Euler angles in degrees and not as parts of a quaternion.
  EXPECT_NEAR((e->q * glm::vec3(0, 1, 0)).z, 1.0f, 1e-5f) << "Euler x 90 turns up into forward";
  // The text ends in alpha: "#FF800080" has 0x80, which is 128, for both green and alpha, and 128
  // / 255 is about 0.502.
  EXPECT_NEAR(e->color.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(e->color.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(e->flavour, Flavour::Mocha);
  EXPECT_EQ(e->node.Get(), t.world.Find("Shop/Table"));
  ASSERT_TRUE(e->target);
  EXPECT_EQ(e->target->id, 42);
  ASSERT_TRUE(e->prefab);
  EXPECT_EQ(e->prefab.Get()->Path(), "Prefab/Cup");
  EXPECT_EQ(e->points.size(), 2u);
  // A null in the list keeps its place as an empty handle, so the size stays 3 and the entries
  // after it would not shift.
  ASSERT_EQ(e->nodes.size(), 3u);
  EXPECT_EQ(e->nodes[1].Get(), t.world.Find("Counter"));
  EXPECT_FALSE(e->nodes[2]);
  EXPECT_EQ(e->flavours, (std::vector<Flavour>{Flavour::Plain, Flavour::Mocha}));
  EXPECT_EQ(e->prize.coin, 5);
  ASSERT_EQ(e->prizes.size(), 2u);
  // References inside the structs of a list must resolve just as those directly on the component
  // do.
  EXPECT_EQ(e->prizes[0].spot.Get(), t.world.Find("Counter"));
  EXPECT_EQ(e->prizes[1].flavour, Flavour::Mocha);
  EXPECT_EQ(e->prizes[1].spot.Get(), t.world.Find("Shop/Table"));

  // The second world starts without these nodes, so what it holds afterwards came from the saved
  // text. Saving it again and comparing the two strings catches a field that is lost or rounded on
  // the way.
  const std::string saved = t.world.Files().SaveScene();
  test::TestWorld other;
  UseWorld(other.world);
  ASSERT_EQ(Dump(Load(saved, other.world)), "") << saved;
  EXPECT_EQ(other.world.Files().SaveScene(), saved) << "a saved scene reads back to the same scene";
  auto* copy = other.world.Find("Shop")->GetComponent<Everything>();
  // Exact equality, with no tolerance: the saved form has to carry enough digits to give the same
  // rotation and colour again.
  EXPECT_EQ(copy->q, e->q);
  EXPECT_EQ(copy->color, e->color);
  EXPECT_EQ(copy->target->id, 42);
  EXPECT_EQ(other.world.Find("Shop")->LocalRotation(), shop->LocalRotation());
}

// One bad scene and the problem it must yield. An empty node or field is compared too, so the
// problem must carry none: broken JSON has neither, while an unknown layer names its node but no
// field.
struct ErrorCase {
  const char* name;
  const char* scene;
  const char* node;     // expected ContentError::node
  const char* field;    // expected ContentError::field
  const char* message;  // a part of the message
};

// A case passes when at least one problem matches the node and field exactly and contains the
// message part; further problems are allowed. The cases share one world, so they also show that a
// refused scene leaves nothing behind for the next.
TEST_F(SceneFilesTest, EachKindOfProblemIsNamedWithItsNodeAndField) {
  // The fault sits in the template's own root, so the problem names "Broken" and not the instance
  // "A". Loop holds an instance of itself, which would expand without end if it were not refused.
  Write("Prefab/Broken.json", R"({"name": "Broken", "components": [{"type": "Nope"}]})");
  Write("Prefab/Loop.json", R"({"name": "Loop", "children": [{"template": "Prefab/Loop"}]})");
  // The big integers are chosen to look harmless once cut to 32 bits: 18446744073709551611 is 2^64
  // - 5 and would become -5, and 4294967296 is 2^32 and would become 0. The value 1e300 is a valid
  // double but far beyond the range of a float.
  const ErrorCase cases[] = {
      {"not JSON", R"({"roots": [)", "", "", "not valid JSON"},
      {"no roots", R"({"nodes": []})", "", "", "\"roots\""},
      {"unknown component", R"({"roots": [{"name": "A", "components": [{"type": "Nope"}]}]})", "A",
       "", "unknown component type 'Nope'"},
      {"unknown field",
       R"({"roots": [{"name": "A", "components": [{"type": "Target", "idd": 1}]}]})", "A",
       "Target.idd", "no such field"},
      {"wrong type",
       R"({"roots": [{"name": "A", "components": [{"type": "Everything", "f": "x"}]}]})", "A",
       "Everything.f", "got string"},
      {"float out of range",
       R"({"roots": [{"name": "A", "components": [{"type": "Everything", "v3": [0, 1e300, 0]}]}]})",
       "A", "Everything.v3", "[x, y, z]"},
      {"huge unsigned int",
       R"({"roots": [{"name": "A", "components": [{"type": "Target", "id": 18446744073709551611}]}]})",
       "A", "Target.id", "32-bit integer"},
      {"int beyond 32 bits",
       R"({"roots": [{"name": "A", "components": [{"type": "Everything", "flavour": 4294967296}]}]})",
       "A", "Everything.flavour", "a value name or an integer"},
      {"fraction for an int",
       R"({"roots": [{"name": "A", "components": [{"type": "Target", "id": 1.5}]}]})", "A",
       "Target.id", "32-bit integer"},
      {"bad list element",
       R"({"roots": [{"name": "A", "components": [{"type": "Everything", "points": [[1, 2, 3], [1]]}]}]})",
       "A", "Everything.points[1]", "[x, y, z]"},
      {"bad colour",
       R"({"roots": [{"name": "A", "components": [{"type": "Everything", "color": "#12"}]}]})", "A",
       "Everything.color", "#RRGGBB"},
      {"unknown struct field",
       R"({"roots": [{"name": "A", "components": [{"type": "Everything", "prizes": [{"coins": 1}]}]}]})",
       "A", "Everything.prizes[0].coins", "no such field"},
      {"struct not an object",
       R"({"roots": [{"name": "A", "components": [{"type": "Everything", "prize": 5}]}]})", "A",
       "Everything.prize", "a Prize object"},
      {"unknown enum value",
       R"({"roots": [{"name": "A", "components": [{"type": "Everything", "flavour": "Tea"}]}]})",
       "A", "Everything.flavour", "unknown value 'Tea'"},
      {"unresolved node",
       R"({"roots": [{"name": "A", "components": [{"type": "Everything", "node": "A/Gone"}]}]})",
       "A", "Everything.node", "no node at path 'A/Gone'"},
      {"node without the component",
       R"({"roots": [{"name": "A", "components": [{"type": "Everything", "target": "A"}]}]})", "A",
       "Everything.target", "no Target on node 'A'"},
      {"missing template", R"({"roots": [{"name": "A", "template": "Prefab/Gone"}]})", "", "",
       "no such template file"},
      {"template with a problem", R"({"roots": [{"name": "A", "template": "Prefab/Broken"}]})",
       "Broken", "", "unknown component type 'Nope'"},
      {"template inside itself", R"({"roots": [{"name": "A", "template": "Prefab/Loop"}]})", "Loop",
       "", "contains an instance of itself"},
      {"missing template field",
       R"({"roots": [{"name": "A", "components": [{"type": "Everything", "prefab": "Prefab/Gone"}]}]})",
       "A", "Everything.prefab", "cannot be used"},
      {"unknown layer", R"({"roots": [{"name": "A", "layer": "Sky"}]})", "A", "",
       "unknown layer 'Sky'"},
      {"layer out of range", R"({"roots": [{"name": "A", "layer": 32}]})", "A", "", "0..31"},
      {"unknown node key", R"({"roots": [{"name": "A", "colour": 1}]})", "A", "",
       "unknown key 'colour'"},
      {"override of a missing node",
       R"({"roots": [{"template": "Prefab/Cup", "overrides": {"Lid": {"active": false}}}]})", "Cup",
       "", "missing node 'Lid'"},
  };
  for (const ErrorCase& c : cases) {
    const auto errors = Load(c.scene);
    bool found = false;
    for (const auto& e : errors)
      found |=
          e.node == c.node && e.field == c.field && e.message.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": expected node '" << c.node << "' field '" << c.field
                       << "' message '" << c.message << "', got:\n"
                       << Dump(errors);
    // No case loads successfully, so the world has had no scene at all and a single root would
    // mean that part of a refused one was kept.
    EXPECT_EQ(t.world.RootCount(), 0u) << c.name << ": nothing of a bad scene may be shown";
  }
}

// Text nested `depth` levels: `open` repeated, `middle`, then `close` repeated.
std::string Nested(int depth, const std::string& open, const std::string& middle,
                   const std::string& close) {
  // For example, depth 2 with "[", "x" and "]" gives "[[x]]".
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += middle;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// Files made to exhaust the loader's stack or to read outside the assets: each is refused with
// its reason, and nothing of it is shown.
TEST_F(SceneFilesTest, HostileFilesAreRefusedWithTheirReason) {
  // Chain0 holds an instance of Chain1, and so on until Chain2700 ends the chain. Each file is
  // shallow and no template repeats, so neither the limit on JSON depth nor the check for a
  // template inside itself applies. Only a limit on node depth that counts across files can stop
  // it.
  for (int i = 0; i < 2700; ++i)
    Write("Prefab/Chain" + std::to_string(i) + ".json",
          R"({"name": "Link", "children": [{"template": "Prefab/Chain)" + std::to_string(i + 1) +
              R"("}]})");
  Write("Prefab/Chain2700.json", R"({"name": "End"})");
  // A real file beside the asset root, which a path with ".." would reach.
  const std::string outside = root_.filename().string() + "-outside";
  // This lands in a sibling of the asset root. The file exists and is valid, so the refusal has to
  // come from the path itself and not from a lookup that fails.
  Write("../" + outside + "/evil.json", R"({"name": "Evil"})");
  // TearDown deletes only the asset root, so this guard removes the sibling folder when the test
  // body ends, however it is left.
  struct RemoveOutside {
    std::filesystem::path folder;
    ~RemoveOutside() { std::filesystem::remove_all(folder); }
  } removeOutside{root_.parent_path() / outside};
  struct Case {
    std::string name, scene, message;
  };
  const Case hostile[] = {
      {"8,600 nested nodes",
       R"({"roots": [)" + Nested(8600, R"({"name": "N", "children": [)", "{}", "]}") + "]}",
       "nested deeper than 100 levels at line 1"},
      {"a chain of 2,700 templates", R"({"roots": [{"name": "A", "template": "Prefab/Chain0"}]})",
       "nodes nested deeper than"},
      {"a value nested 87,000 deep, then another key",
       R"({"roots": [{"name": "A", "components": [{"type": "Everything", "s": )" +
           Nested(87000, "[", "", "]") + R"(, "i": 1}]}]})",
       "nested deeper than 100 levels"},
      {"a template outside the assets",
       R"({"roots": [{"template": "../)" + outside + R"(/evil"}]})",
       "'.' and '..' are not allowed"},
      {"a template field outside the assets",
       R"({"roots": [{"name": "A", "components": [{"type": "Everything", "prefab": "../)" +
           outside + R"(/evil"}]}]})",
       "'.' and '..' are not allowed"},
      {"an absolute template path", R"({"roots": [{"template": "/etc/passwd"}]})", "absolute path"},
  };
  for (const Case& c : hostile) {
    const auto errors = Load(c.scene);
    bool found = false;
    for (const auto& e : errors) found |= e.message.find(c.message) != std::string::npos;
    // The dump is cut to 2,000 characters to keep a failure readable with inputs of this size.
    EXPECT_TRUE(found) << c.name << ": expected '" << c.message << "', got:\n"
                       << Dump(errors).substr(0, 2000);
    EXPECT_EQ(t.world.RootCount(), 0u) << c.name << ": nothing of a bad scene may be shown";
  }
}

TEST_F(SceneFilesTest, EveryProblemIsReportedAndTheCurrentSceneStays) {
  ASSERT_EQ(Dump(Load(R"({"roots": [{"name": "Old"}]})")), "");
  // Four faults in three nodes: the type Nope, the string given for Target.id, the layer Sky and
  // the node path Z. The count reaches 4 only if loading goes on after each fault, to the next
  // component, sibling and child.
  const auto errors = Load(R"({"roots": [
    {"name": "A", "components": [{"type": "Nope"}, {"type": "Target", "id": "x"}]},
    {"name": "B", "layer": "Sky", "children": [{"name": "C", "components": [{"type": "Everything", "node": "Z"}]}]}]})");
  EXPECT_EQ(errors.size(), 4u) << Dump(errors);
  // The order counts here: the unresolved path in B/C must come last. The file is the path given
  // to BuildSceneText with ".json" added.
  EXPECT_EQ(errors.back().file, "scenes/S.json");
  EXPECT_EQ(errors.back().node, "B/C");
  ASSERT_EQ(t.world.RootCount(), 1u);
  EXPECT_EQ(t.world.Root(0)->Name(), "Old");
}

TEST_F(SceneFilesTest, ASceneMissingWhatTheGameNeedsIsRefused) {
  auto& files = t.world.Files();
  // A need is a node path, a tag and a component type, in that order, and an empty string asks for
  // nothing. So GameManager must have a Target and may have any tag, while Shop/Door must have the
  // tag Door. The needs belong to "scenes/S", the path that Load passes on.
  files.Require("scenes/S", {"GameManager", "", "Target"});
  files.Require("scenes/S", {"Shop/Door", "Door", ""});
  files.Require("scenes/Other", {"Nowhere", "", ""});  // another scene's needs do not apply
  ASSERT_EQ(Dump(Load(R"({"roots": [{"name": "GameManager", "components": [{"type": "Target"}]},
                                   {"name": "Shop", "children": [{"name": "Door", "tag": "Door"}]}]})")),
            "");
  // Each scene breaks one need and meets the other: GameManager is absent, then it lacks its
  // Target, then the door lacks its tag.
  const struct {
    const char* scene;
    const char* node;
    const char* message;
  } cases[] = {
      {R"({"roots": [{"name": "Shop", "children": [{"name": "Door", "tag": "Door"}]}]})",
       "GameManager", "needs this node"},
      {R"({"roots": [{"name": "GameManager"}, {"name": "Shop", "children": [{"name": "Door", "tag": "Door"}]}]})",
       "GameManager", "needs a Target"},
      {R"({"roots": [{"name": "GameManager", "components": [{"type": "Target"}]}, {"name": "Shop", "children": [{"name": "Door"}]}]})",
       "Shop/Door", "needs the tag 'Door'"},
  };
  for (const auto& c : cases) {
    const auto errors = Load(c.scene);
    // Exactly one problem, so a node that is absent must not be reported a second time for its
    // missing component. The ASSERT also guards the access to errors[0].
    ASSERT_EQ(errors.size(), 1u) << c.scene << "\n" << Dump(errors);
    EXPECT_EQ(errors[0].node, c.node);
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
  }
}

TEST_F(SceneFilesTest, TemplateInstancesTakeOverridesAndPointAtTheirOwnNodes) {
  // Within a template, paths start at its root: "Cushion" means Left/Cushion in the one instance
  // and would mean Right/Cushion in the other, had that not been overridden.
  Write("Prefab/Seat.json",
        R"({"name": "Seat", "components": [{"type": "Everything", "node": "Cushion", "i": 1}],
    "children": [{"name": "Cushion", "components": [{"type": "Target", "id": 5}]}]})");
  // Components beside "template" patch the root of the instance, while "overrides" is keyed by
  // node path below it. Right therefore ends with i 2 instead of 1, id 6 instead of 5, and an
  // added Pillow. Left is checked for id 5 afterwards, since a patch must not reach the template
  // that both share.
  ASSERT_EQ(Dump(Load(R"({"roots": [
    {"name": "Left", "template": "Prefab/Seat", "position": [-1, 0, 0]},
    {"name": "Right", "template": "Prefab/Seat", "components": [{"type": "Everything", "i": 2, "node": "Left"}],
     "overrides": {"Cushion": {"components": [{"type": "Target", "id": 6}], "children": [{"name": "Pillow"}]}}}]})")),
            "");
  Node* left = t.world.Find("Left");
  Node* right = t.world.Find("Right");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->LocalPosition().x, -1.0f);
  EXPECT_EQ(left->GetComponent<Everything>()->node.Get(), t.world.Find("Left/Cushion"))
      << "a template's references point into its own copy";
  EXPECT_EQ(right->GetComponents<Everything>().size(), 1u)
      << "an override patches, it does not add";
  EXPECT_EQ(right->GetComponent<Everything>()->i, 2);
  EXPECT_EQ(right->GetComponent<Everything>()->node.Get(), left)
      << "override paths are the scene's";
  EXPECT_EQ(t.world.Find("Right/Cushion")->GetComponent<Target>()->id, 6);
  EXPECT_EQ(t.world.Find("Left/Cushion")->GetComponent<Target>()->id, 5);
  EXPECT_TRUE(t.world.Find("Right/Cushion/Pillow"));
}

TEST_F(SceneFilesTest, CopyOfALiveNodeRemapsInnerReferencesAndKeepsOuterOnes) {
  // One component holds both sorts of reference: node and the first of nodes point into Tray,
  // while target and the second of nodes point at Counter.
  ASSERT_EQ(Dump(Load(R"({"roots": [
    {"name": "Tray", "components": [{"type": "Everything", "node": "Tray/Slot", "target": "Counter",
      "nodes": ["Tray", "Counter"], "prefab": "Prefab/Cup"}], "children": [{"name": "Slot"}]},
    {"name": "Counter", "components": [{"type": "Target", "id": 1}]}]})")),
            "");
  Node* tray = t.world.Find("Tray");
  tray->GetComponent<Everything>()->f = 3.5f;  // state set by code is copied too
  Node* copy = platform::MakeCopy(*tray, t.world.Find("Counter"));
  auto* e = copy->GetComponent<Everything>();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->f, 3.5f);
  // Inner references must lead to the counterpart in the copy: Tray/Slot becomes the copy's own
  // Slot, and Tray becomes the copy itself. A reference still aimed at the original would not be
  // null either, so the pointers are compared.
  EXPECT_EQ(e->node.Get(), copy->Find("Slot"));
  EXPECT_EQ(e->nodes[0].Get(), copy);
  EXPECT_EQ(e->nodes[1].Get(), t.world.Find("Counter"));
  EXPECT_EQ(e->target.Get(), t.world.Find("Counter")->GetComponent<Target>());
  EXPECT_EQ(e->prefab.Get(), tray->GetComponent<Everything>()->prefab.Get())
      << "templates are cached";
}

}  // namespace
