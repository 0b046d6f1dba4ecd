// Nodes to scene-file JSON through the registered fields; the reader reads it back exactly.

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneJson.h"
#include "platform/scene/ShortestDecimal.h"
#include "platform/scene/World.h"

namespace platform::scenejson {
namespace {

// Turns a node and its subtree into a JSON object, leaving out node properties that still have
// their default value. WriteNode makes one Writer per call; its Node method calls itself for each
// child and passes each registered component field to Value, which picks the JSON form by field
// kind and calls itself for structs and lists. References are written as path strings, which
// PathOf makes relative to the scope node the Writer holds.
Json Floats(const float* f, std::size_t n) {
  Json a = Json::array();
  for (std::size_t i = 0; i < n; ++i) a.push_back(ShortestDecimal(f[i]));
  return a;
}

class Writer {
 public:
  Writer(SceneFiles& files, const Node* scope)
      : files_(files), registry_(files.GetWorld().Components()), scope_(scope) {}

  Json Node(const platform::Node& n) const {
    Json j = Json::object();
    j["name"] = n.Name();
    if (n.Tag() != "Untagged") j["tag"] = n.Tag();
    if (n.Layer() != 0) {
      // A layer without a name is written as its number, so the setting is kept either way.
      const std::string name = files_.LayerName(n.Layer());
      j["layer"] = name.empty() ? Json(n.Layer()) : Json(name);
    }
    if (!n.ActiveSelf()) j["active"] = false;
    if (n.LocalPosition() != glm::vec3(0.0f)) j["position"] = Floats(&n.LocalPosition().x, 3);
    // The constructor takes w first, so this is the identity rotation. The test compares
    // components, so (-1, 0, 0, 0), which is the same rotation, is still written.
    if (n.LocalRotation() != glm::quat(1, 0, 0, 0)) j["rotation"] = Quat(n.LocalRotation());
    if (n.LocalScale() != glm::vec3(1.0f)) j["scale"] = Floats(&n.LocalScale().x, 3);
    Json components = Json::array();
    for (std::size_t i = 0; i < n.ComponentCount(); ++i) {
      Component& c = *n.ComponentAt(i);
      const ComponentType* type = registry_.TypeOf(c);
      if (!type) continue;  // made by code, not by content
      Json cj = Json::object();
      cj["type"] = type->name;
      for (const FieldInfo& f : type->fields) cj[f.name] = Value(*f.type, f.address(&c));
      components.push_back(std::move(cj));
    }
    if (!components.empty()) j["components"] = std::move(components);
    if (n.ChildCount() > 0) {
      Json children = Json::array();
      for (std::size_t i = 0; i < n.ChildCount(); ++i) children.push_back(Node(*n.Child(i)));
      j["children"] = std::move(children);
    }
    return j;
  }

 private:
  static Json Quat(const glm::quat& q) {
    // The file order is x, y, z, w: the identity comes out as [0, 0, 0, 1].
    const float f[4] = {q.x, q.y, q.z, q.w};
    return Floats(f, 4);
  }

  // With scope Player, the node Player/Arm/Hand gives "Arm/Hand" and Player itself gives "."; a
  // node outside the scope gets its full path behind a leading "/". Without a scope the full path
  // has no such mark.
  std::string PathOf(const platform::Node& n) const {
    if (!scope_) return n.Path();
    if (&n == scope_) return ".";
    if (!n.IsChildOf(scope_)) return "/" + n.Path();
    std::string path = n.Name();
    // Stops at the scope without a null check, so it relies on the IsChildOf test above having
    // found scope_ among the ancestors.
    for (const platform::Node* p = n.Parent(); p != scope_; p = p->Parent())
      path = p->Name() + "/" + path;
    return path;
  }

  // `p` must point at storage of exactly the type `t` describes, because the casts below check
  // nothing.
  Json Value(const FieldType& t, void* p) const {
    switch (t.kind) {
      case FieldKind::Float:
        return ShortestDecimal(*static_cast<float*>(p));
      case FieldKind::Double:
        return *static_cast<double*>(p);
      case FieldKind::Int:
        return *static_cast<int*>(p);
      case FieldKind::Bool:
        return *static_cast<bool*>(p);
      case FieldKind::String:
        return *static_cast<std::string*>(p);
      case FieldKind::Vec2:
        return Floats(&static_cast<glm::vec2*>(p)->x, 2);
      case FieldKind::Vec3:
        return Floats(&static_cast<glm::vec3*>(p)->x, 3);
      case FieldKind::Vec4:
        return Floats(&static_cast<glm::vec4*>(p)->x, 4);
      case FieldKind::Quat:
        return Quat(*static_cast<glm::quat*>(p));
      case FieldKind::Color:
        return Floats(&static_cast<Color*>(p)->r, 4);
      case FieldKind::Enum: {
        const std::int64_t value = t.getInt(p);
        // An unregistered enum, or a value that has no name in it, falls back to the plain number.
        const EnumType* e = registry_.FindEnum(*t.type);
        const std::string* name = e ? e->NameOf(value) : nullptr;
        return name ? Json(*name) : Json(value);
      }
      case FieldKind::NodeRef: {
        platform::Node* n = static_cast<Handle<platform::Node>*>(p)->Get();
        return n ? Json(PathOf(*n)) : Json(nullptr);
      }
      case FieldKind::ComponentRef: {
        Component* c = t.getComponent(p);
        // Only the path of the component's node is written; which component was meant is not in
        // the text.
        return c ? Json(PathOf(c->GetNode())) : Json(nullptr);
      }
      case FieldKind::TemplateRef: {
        const auto& ref = *static_cast<TemplateRef*>(p);
        return ref.path.empty() ? Json(nullptr) : Json(ref.path);
      }
      case FieldKind::Struct: {
        Json o = Json::object();
        // A struct type that is not registered is written as an empty object.
        if (const RecordType* type = registry_.FindStruct(*t.type))
          for (const FieldInfo& f : type->fields) o[f.name] = Value(*f.type, f.address(p));
        return o;
      }
      case FieldKind::List: {
        Json a = Json::array();
        for (std::size_t i = 0, n = t.size(p); i < n; ++i)
          a.push_back(Value(*t.element, t.at(p, i)));
        return a;
      }
    }
    return nullptr;
  }

  SceneFiles& files_;
  const ComponentRegistry& registry_;
  const platform::Node* scope_;
};

}  // namespace

Json WriteNode(SceneFiles& files, const Node& node, const Node* scope) {
  return Writer(files, scope).Node(node);
}

}  // namespace platform::scenejson
