// Scene and template files: whatever the text, reading it ends in a scene or in its problems,
// never in a crash, a hang or a sanitizer report. The input is read as a scene file (its
// templates are the shipped ones) and again as a template, which is copied.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/KeyMover.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace {

using platform::Handle;
using platform::Node;

CORTADO_ENUM(Flavour, int, Plain, Latte, Mocha);

struct Target : platform::Component {
  int id = 0;
};

struct Prize {
  int coin = 0;
  Flavour flavour = Flavour::Plain;
  Handle<Node> spot;
};

// A field of every kind a scene file can set, so that each reader of a value is reached.
struct Everything : platform::Component {
  float f = 0;
  double d = 0;
  int i = 0;
  bool b = false;
  std::string s;
  glm::vec2 v2{0};
  glm::vec3 v3{0};
  glm::vec4 v4{0};
  glm::quat q{1, 0, 0, 0};
  platform::Color color;
  Flavour flavour = Flavour::Plain;
  Handle<Node> node;
  Handle<Target> target;
  platform::TemplateRef prefab;
  std::vector<glm::vec3> points;
  std::vector<Handle<Node>> nodes;
  Prize prize;
  std::vector<Prize> prizes;
};

void Register(platform::ComponentRegistry& r) {
  platform::RegisterCoreComponents(r);
  r.AddEnum<Flavour>();
  r.Add<Target>("Target").Field("id", &Target::id);
  r.AddStruct<Prize>("Prize")
      .Field("coin", &Prize::coin)
      .Field("flavour", &Prize::flavour)
      .Field("spot", &Prize::spot);
  r.Add<Everything>("Everything")
      .Field("f", &Everything::f)
      .Field("d", &Everything::d)
      .Field("i", &Everything::i)
      .Field("b", &Everything::b)
      .Field("s", &Everything::s)
      .Field("v2", &Everything::v2)
      .Field("v3", &Everything::v3)
      .Field("v4", &Everything::v4)
      .Field("q", &Everything::q)
      .Field("color", &Everything::color)
      .Field("flavour", &Everything::flavour)
      .Field("node", &Everything::node)
      .Field("target", &Everything::target)
      .Field("prefab", &Everything::prefab)
      .Field("points", &Everything::points)
      .Field("nodes", &Everything::nodes)
      .Field("prize", &Everything::prize)
      .Field("prizes", &Everything::prizes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  platform::World world;
  Register(world.Components());
  world.RegisterScene("Fuzz", [&text](platform::World& w) {
    return w.Files().BuildSceneText(text, "scenes/Fuzz");
  });
  (void)world.LoadScene("Fuzz");
  if (world.RootCount() > 0) (void)world.Files().SaveScene();
  if (auto copied = world.Files().LoadTemplateText(text, "Prefab/Fuzz")) {
    Node* copy = platform::MakeCopy(*copied);
    (void)platform::MakeCopy(*copy);
  }
  return 0;
}
