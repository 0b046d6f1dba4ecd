#pragma once

// Components with a field of every kind a scene file can set: the scene file tests and the
// scene file fuzz target read them.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/FieldType.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"

namespace test::fields {

using platform::Handle;
using platform::Node;

CORTADO_ENUM(Flavour, int, Plain, Latte, Chai, Mocha);

struct Target : platform::Component {
  int id = 0;
};

struct Prize {
  int coin = 0;
  Flavour flavour = Flavour::Plain;
  Handle<Node> spot;
};

// One field of every kind a scene file can set, so that each reader of a value is reached.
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
  std::vector<Flavour> flavours;
  Prize prize;
  std::vector<Prize> prizes;
};

inline void RegisterEveryField(platform::ComponentRegistry& r) {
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
      .Field("flavours", &Everything::flavours)
      .Field("prize", &Everything::prize)
      .Field("prizes", &Everything::prizes);
}

}  // namespace test::fields
