// Scene and template files to nodes: every problem is collected, nothing stops at the first.

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneJson.h"
#include "platform/scene/World.h"

namespace platform::scenejson {
namespace {

// Fresh: a node of its own. Instance: a template copy, patched. Override: a node of a copy,
// patched. Unusable: a stand-in for a template that could not be used (its overrides are moot).
enum class Mode { Fresh, Instance, Override, Unusable };

// A JSON number as a float; false for anything else or a value beyond a float's range.
bool ToFloat(const Json& v, float& out) {
  // Text such as "1.5" is not converted. On false, out keeps its old value.
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // Written as a negated <= so that NaN fails as well as infinity. 1e39 is a valid double but is
  // refused here, because casting it to float would be undefined.
  if (!(std::abs(d) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

// A JSON integer within [min, max]; false for fractions, text and huge unsigned values.
bool ToInt(const Json& v, std::int64_t min, std::int64_t max, std::int64_t& out) {
  // This test is true for signed and unsigned integers alike, but false for 2.0, which the parser
  // stores as a floating-point number.
  if (!v.is_number_integer()) return false;
  // The parser keeps large positive numbers as unsigned. Without this check 18446744073709551615
  // would convert to -1 and pass any range that includes -1. The cast needs max to be zero or
  // more.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
    return false;
  out = v.get<std::int64_t>();
  // out is already written when the range test fails, so callers may use it only after true.
  return out >= min && out <= max;
}

// type_name() gives a bare "number", so numbers get an article here to read well after "got".
const char* JsonTypeName(const Json& v) {
  if (v.is_number()) return "a number";
  return v.type_name();
}

// Turns one file's JSON into staged nodes in two passes. BuildNode creates nodes, components and
// plain values and queues references; ResolveReferences then binds them, once the nodes they may
// name exist. A template instance gets a Reader of its own through BuildTree, so its paths resolve
// against its own root, while errors and the set of reported templates are shared by reference
// with the outer Reader.
class Reader {
 public:
  Reader(SceneFiles& files, std::string file, std::vector<ContentError>& errors,
         std::set<std::string>& reported, bool sceneScope)
      : files_(files),
        world_(files.GetWorld()),
        registry_(world_.Components()),
        file_(std::move(file)),
        errors_(errors),
        reported_(reported),
        sceneScope_(sceneScope) {}

  /// `parent` is null for a staged root, else a node of the tree being built.
  Node* BuildNode(const Json& j, Node* parent) {
    // There is no node to blame yet, so the error goes to the parent, or to the file alone for a
    // root. This is the one case that returns null.
    if (!j.is_object()) {
      Error(parent, "", "a node must be a JSON object");
      return nullptr;
    }
    std::string name;
    // A name of the wrong type leaves the string empty here; ApplyNode reports it once the node
    // exists.
    if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
    Node* node = nullptr;
    Mode mode = Mode::Fresh;
    if (auto it = j.find("template"); it != j.end()) {
      node = BuildInstance(*it, parent, name);
      // A failed template still gets a plain node below, so its children and other keys are
      // checked and their problems land in the same list.
      mode = node ? Mode::Instance : Mode::Unusable;
    }
    if (!node) node = parent ? world_.CreateNode(name, parent) : world_.CreateStagedNode(name);
    if (!parent) {
      if (sceneScope_) sceneRoots_.push_back(node);
      // Set before ApplyNode, whose recursion always passes a parent, so the scope root is the
      // first root built.
      if (!scopeRoot_) scopeRoot_ = node;
    }
    ApplyNode(j, *node, mode);
    return node;
  }

  // Call this once the whole tree, or all roots of a scene, are built. A path that leads nowhere
  // is reported and leaves its field unchanged.
  void ResolveReferences() {
    for (const Pending& p : pending_) {
      Node* target = FindByPath(p.path);
      if (!target) {
        errors_.push_back(At(p.where, "no node at path '" + p.path + "'"));
      } else if (p.type->kind == FieldKind::NodeRef) {
        *static_cast<Handle<Node>*>(p.field) = target;
      } else if (!p.type->bindComponent(p.field, target)) {
        const ComponentType* ct = registry_.Find(*p.type->type);
        errors_.push_back(At(p.where, "no " + (ct ? ct->name : std::string("such component")) +
                                          " on node '" + p.path + "'"));
      }
    }
    pending_.clear();
  }

 private:
  // A reference waiting for its target. field points straight into a component's storage, so that
  // storage must not move before ResolveReferences runs. where is a copy, taken while the position
  // in the file was still known.
  struct Pending {
    void* field;
    const FieldType* type;
    std::string path;
    ContentError where;
  };

  // Takes where by value, so one position can serve several messages.
  static ContentError At(ContentError where, std::string message) {
    where.message = std::move(message);
    return where;
  }
  void Error(const Node* node, std::string field, std::string message) {
    errors_.push_back({file_, node ? node->Path() : "", std::move(field), std::move(message)});
  }

  // `where.field` is empty for a template instance, where a template inside itself is a cycle.
  std::shared_ptr<const Template> Resolve(const std::string& path, const ContentError& where) {
    auto& cache = files_.Internal().templates;
    // This must come before LoadTemplate, which would return the half-checked entry from the cache
    // and let a template that contains itself build without end.
    if (auto it = cache.find(path); it != cache.end() && it->second.loading) {
      if (where.field.empty()) {
        errors_.push_back(At(where, "template '" + path + "' contains an instance of itself"));
        return nullptr;
      }
      return it->second.loaded;  // a reference to itself is fine: nothing is built
    }
    // The template's own problems are listed on its first failure only. If five nodes use the same
    // broken template, the list gets five "cannot be used" lines but its details once.
    const bool first = reported_.insert(path).second;
    std::vector<ContentError> problems;
    auto t = files_.LoadTemplate(path, &problems);
    if (!t) {
      errors_.push_back(At(where, "template '" + path + "' cannot be used"));
      if (first) errors_.insert(errors_.end(), problems.begin(), problems.end());
    }
    return t;
  }

  Node* BuildInstance(const Json& ref, Node* parent, const std::string& name) {
    std::string path = parent ? parent->Path() : "";
    // The node does not exist yet, so its path is put together by hand for errors: parent "Shop"
    // and name "Table" give "Shop/Table", and an empty name gives "Shop".
    path += path.empty() || name.empty() ? name : "/" + name;
    const ContentError where{file_, path, "", ""};
    if (!ref.is_string()) {
      errors_.push_back(At(where, "'template' must be an asset path"));
      return nullptr;
    }
    auto t = Resolve(ref.get<std::string>(), where);
    if (!t) return nullptr;
    // Passing the template's own file name makes problems inside it point to that file, not to the
    // one holding the instance. References inside the copy are bound before this returns, ahead of
    // the outer file's overrides.
    Node* root = BuildTree(files_, t->GetData().root, t->Path() + ".json", errors_, reported_);
    if (root && parent) root->SetParent(parent, false);
    // An unnamed instance keeps the name of the template's root.
    if (root && !name.empty()) root->SetName(name);
    return root;
  }

  // Applies the keys in file order, which ordered_json preserves. So "overrides" written after
  // "children" can reach the nodes those children added, but not when written before them. mode
  // decides which keys are allowed and whether components are patched or added.
  void ApplyNode(const Json& j, Node& node, Mode mode) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      if (key == "name") {
        // Names are given in BuildNode; here only the type is checked.
        if (!v.is_string()) Error(&node, "", "'name' must be a string");
      } else if (key == "tag") {
        if (v.is_string())
          node.SetTag(v.get<std::string>());
        else
          Error(&node, "", "'tag' must be a string");
      } else if (key == "layer") {
        ReadLayer(v, node);
      } else if (key == "active") {
        if (v.is_boolean())
          node.SetActive(v.get<bool>());
        else
          Error(&node, "", "'active' must be true or false");
      } else if (key == "position" || key == "scale") {
        glm::vec3 p{};
        if (ReadFloats(v, 3, &p.x)) {
          if (key == "position")
            node.SetLocalPosition(p);
          else
            node.SetLocalScale(p);
        } else {
          Error(&node, "", "'" + key + "' must be [x, y, z]");
        }
      } else if (key == "rotation") {
        // Left unset on purpose: q is read only after ReadQuat has filled it.
        glm::quat q;
        if (ReadQuat(v, q))
          node.SetLocalRotation(q);
        else
          Error(&node, "", "'rotation' must be Euler degrees [x, y, z] or [x, y, z, w]");
      } else if (key == "components") {
        // Outside Fresh mode the node may already have components from its template, so entries
        // patch those first.
        ReadComponents(v, node, mode != Mode::Fresh);
      } else if (key == "children") {
        if (!v.is_array())
          Error(&node, "", "'children' must be an array of nodes");
        else
          for (const Json& child : v) BuildNode(child, &node);
      } else if ((key == "template" || key == "overrides") && mode == Mode::Unusable) {
        continue;
      } else if (key == "template" && mode == Mode::Instance) {
        continue;
      } else if (key == "overrides" && mode == Mode::Instance) {
        ReadOverrides(v, node);
      } else {
        // "template" and "overrides" also end here inside an override, since an override can
        // neither swap a node for an instance nor hold further overrides.
        Error(&node, "", "unknown key '" + key + "'");
      }
    }
  }

  void ReadLayer(const Json& v, Node& node) {
    std::int64_t number = 0;
    if (ToInt(v, 0, 31, number)) {
      node.SetLayer(static_cast<int>(number));
    } else if (v.is_string()) {
      // Names go through the layers.json table; -1 means the name is not in it.
      const int layer = files_.LayerNumber(v.get<std::string>());
      if (layer >= 0)
        node.SetLayer(layer);
      else
        Error(&node, "", "unknown layer '" + v.get<std::string>() + "'");
    } else {
      Error(&node, "", "'layer' must be 0..31 or a layer name");
    }
  }

  void ReadOverrides(const Json& v, Node& root) {
    if (!v.is_object()) {
      Error(&root, "", "'overrides' must map node paths to node fields");
      return;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
      // "." stands for the instance's root; other keys are paths below it, such as "Model/Table".
      Node* target = it.key() == "." ? &root : root.Find(it.key());
      if (!target)
        Error(&root, "", "override of a missing node '" + it.key() + "'");
      else if (!it.value().is_object())
        Error(target, "", "an override must be a JSON object");
      else
        ApplyNode(it.value(), *target, Mode::Override);
    }
  }

  // With patch set, an entry changes the first component of its type and adds one only if there is
  // none; fields it does not mention keep the template's values. Without patch every entry adds a
  // component, so two entries of one type give two components, whereas when patching both would
  // change the same one.
  void ReadComponents(const Json& v, Node& node, bool patch) {
    if (!v.is_array()) {
      Error(&node, "", "'components' must be an array");
      return;
    }
    for (const Json& c : v) {
      // find() is called on objects only; for anything else end() stands in, and the test below
      // rejects it.
      auto type = c.is_object() ? c.find("type") : c.end();
      if (!c.is_object() || type == c.end() || !type->is_string()) {
        Error(&node, "", "a component must be an object with a \"type\"");
        continue;
      }
      const ComponentType* ct = registry_.Find(type->get<std::string>());
      if (!ct) {
        Error(&node, "", "unknown component type '" + type->get<std::string>() + "'");
        continue;
      }
      Component* component = nullptr;
      for (std::size_t i = 0; patch && !component && i < node.ComponentCount(); ++i)
        if (registry_.TypeOf(*node.ComponentAt(i)) == ct) component = node.ComponentAt(i);
      if (!component) component = ct->add(node);
      for (auto it = c.begin(); it != c.end(); ++it) {
        if (it.key() == "type") continue;
        const FieldInfo* field = ct->FindField(it.key());
        // This builds the field path shown in errors. It starts as "Type.field", and lists and
        // structs extend it on the way down, for example to "Type.items[2].count". It is never
        // empty, which is how Resolve tells a template field from an instance.
        const ContentError where{file_, node.Path(), ct->name + "." + it.key(), ""};
        if (!field)
          errors_.push_back(At(where, "no such field"));
        else
          ReadValue(it.value(), *field->type, field->address(component), where);
      }
    }
  }

  // Writes n consecutive floats from out on, so callers pass the address of a vector's x. The
  // length is checked before anything is written, but a bad element stops it midway: [1, 2, "x"]
  // has already stored 1 and 2.
  static bool ReadFloats(const Json& v, std::size_t n, float* out) {
    if (!v.is_array() || v.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (!ToFloat(v[i], out[i])) return false;
    }
    return true;
  }

  static bool ReadQuat(const Json& v, glm::quat& q) {
    glm::vec4 f{};
    // Three numbers are Euler degrees, four a quaternion. A wrong length writes nothing, so f is
    // still zero when the second form is tried.
    if (ReadFloats(v, 3, &f.x)) {
      q = QuatFromEuler(glm::vec3(f));
      return true;
    }
    // A quaternion of almost zero length has no direction and could not be normalized.
    if (!ReadFloats(v, 4, &f.x) || glm::dot(f, f) < 1e-12f) return false;
    // The file order is x, y, z, w, while this glm constructor takes w first.
    q = glm::quat(f.w, f.x, f.y, f.z);
    // [0, 0, 0, 2] has a squared length of 4 and is scaled to w = 1; one within 1e-6 of unit
    // squared length is stored as read.
    if (std::abs(glm::dot(f, f) - 1.0f) > 1e-6f) q = glm::normalize(q);  // keep saved values exact
    return true;
  }

  // Both forms fill local values first, so c is unchanged on false. Alpha is 1 when left out.
  // Array channels are not limited to 0..1.
  static bool ReadColor(const Json& v, Color& c) {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
      float f[4] = {1, 1, 1, 1};
      if (!ReadFloats(v, v.size(), f)) return false;
      c = {f[0], f[1], f[2], f[3]};
      return true;
    }
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    float channel[4] = {1, 1, 1, 1};
    // Reads two hex digits per channel. "#RRGGBB" has 7 characters, so i runs over 0, 1 and 2 and
    // alpha stays 1; with 9 characters i = 3 reads the alpha. "80" gives 128 / 255, about 0.502.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      unsigned value = 0;
      const char* begin = s.data() + 1 + i * 2;
      auto [end, ec] = std::from_chars(begin, begin + 2, value, 16);
      // The end check catches a pair like "1g", where from_chars succeeds after one digit.
      if (ec != std::errc{} || end != begin + 2) return false;
      channel[i] = static_cast<float>(value) / 255.0f;
    }
    c = {channel[0], channel[1], channel[2], channel[3]};
    return true;
  }

  void Wrong(const ContentError& where, const char* expected, const Json& v) {
    errors_.push_back(At(where, std::string("expected ") + expected + ", got " + JsonTypeName(v)));
  }

  // Writes one JSON value through p, which must point to an object of the C++ type that t.kind
  // stands for, as the casts are unchecked. Lists and structs recurse with a longer where. Errors
  // are added to the list and reading goes on.
  void ReadValue(const Json& v, const FieldType& t, void* p, const ContentError& where) {
    switch (t.kind) {
      case FieldKind::Float:
        if (!ToFloat(v, *static_cast<float*>(p))) Wrong(where, "a number in a float's range", v);
        return;
      case FieldKind::Double:
        if (v.is_number())
          *static_cast<double*>(p) = v.get<double>();
        else
          Wrong(where, "a number", v);
        return;
      case FieldKind::Int: {
        std::int64_t number = 0;
        if (ToInt(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), number))
          *static_cast<int*>(p) = static_cast<int>(number);
        else
          Wrong(where, "a 32-bit integer", v);
        return;
      }
      case FieldKind::Bool:
        if (v.is_boolean())
          *static_cast<bool*>(p) = v.get<bool>();
        else
          Wrong(where, "true or false", v);
        return;
      case FieldKind::String:
        if (v.is_string())
          *static_cast<std::string*>(p) = v.get<std::string>();
        else
          Wrong(where, "a string", v);
        return;
      case FieldKind::Vec2:
        if (!ReadFloats(v, 2, &static_cast<glm::vec2*>(p)->x)) Wrong(where, "[x, y]", v);
        return;
      case FieldKind::Vec3:
        if (!ReadFloats(v, 3, &static_cast<glm::vec3*>(p)->x)) Wrong(where, "[x, y, z]", v);
        return;
      case FieldKind::Vec4:
        if (!ReadFloats(v, 4, &static_cast<glm::vec4*>(p)->x)) Wrong(where, "[x, y, z, w]", v);
        return;
      case FieldKind::Quat:
        if (!ReadQuat(v, *static_cast<glm::quat*>(p)))
          Wrong(where, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]", v);
        return;
      case FieldKind::Color:
        if (!ReadColor(v, *static_cast<Color*>(p)))
          Wrong(where, "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", v);
        return;
      case FieldKind::Enum:
        ReadEnum(v, t, p, where);
        return;
      case FieldKind::NodeRef:
      case FieldKind::ComponentRef:
        if (v.is_null()) {
          if (t.kind == FieldKind::NodeRef)
            *static_cast<Handle<Node>*>(p) = Handle<Node>{};
          else
            t.bindComponent(p, nullptr);
        } else if (v.is_string()) {
          // Queued, not looked up: the path may name a node that comes later in the file.
          pending_.push_back({p, &t, v.get<std::string>(), where});
        } else {
          Wrong(where, "a node path or null", v);
        }
        return;
      case FieldKind::TemplateRef: {
        auto& ref = *static_cast<TemplateRef*>(p);
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
          ref = {};
        } else if (v.is_string()) {
          ref.path = v.get<std::string>();
          // The non-empty field in where allows a template to refer to itself. The path is kept
          // even if the template cannot be used.
          ref.resolved = Resolve(ref.path, where);
        } else {
          Wrong(where, "a template path or null", v);
        }
        return;
      }
      case FieldKind::Struct:
        ReadStruct(v, t, p, where);
        return;
      case FieldKind::List:
        if (!v.is_array()) {
          Wrong(where, "an array", v);
          return;
        }
        // Sized once, before the elements are read. Growing the list step by step could move its
        // elements and leave the addresses queued in pending_ dangling.
        t.resize(p, v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
          ContentError element = where;
          element.field += "[" + std::to_string(i) + "]";
          ReadValue(v[i], *t.element, t.at(p, i), element);
        }
        return;
    }
  }

  void ReadStruct(const Json& v, const FieldType& t, void* p, const ContentError& where) {
    const RecordType* type = registry_.FindStruct(*t.type);
    if (!type) {
      errors_.push_back(At(where, "its type is not registered for scene files"));
    } else if (!v.is_object()) {
      Wrong(where, ("a " + type->name + " object").c_str(), v);
    } else {
      // Fields the object leaves out are not touched, so an override can change a single member of
      // a struct.
      for (auto it = v.begin(); it != v.end(); ++it) {
        ContentError inner = where;
        inner.field += "." + it.key();
        const FieldInfo* field = type->FindField(it.key());
        if (!field)
          errors_.push_back(At(inner, "no such field"));
        else
          ReadValue(it.value(), *field->type, field->address(p), inner);
      }
    }
  }

  void ReadEnum(const Json& v, const FieldType& t, void* p, const ContentError& where) {
    std::int64_t number = 0;
    // An integer is stored without being matched against the enum's named values; only text is
    // looked up.
    if (ToInt(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
              number)) {
      t.setInt(p, number);
      return;
    }
    if (!v.is_string()) {
      Wrong(where, "a value name or an integer", v);
      return;
    }
    const EnumType* e = registry_.FindEnum(*t.type);
    // An enum type that is not registered ends in the same "unknown value" error as a wrong name.
    const std::int64_t* value = e ? e->ValueOf(v.get<std::string>()) : nullptr;
    if (value)
      t.setInt(p, *value);
    else
      errors_.push_back(At(where, "unknown value '" + v.get<std::string>() + "'"));
  }

  Node* FindByPath(const std::string& path) const {
    // A leading '/' leaves the file's own scope and searches the world, as a copy of a live node
    // needs for targets outside the copied tree.
    if (!path.empty() && path[0] == '/') return world_.Find(std::string_view(path).substr(1));
    // scopeRoot_ is not null here, because BuildTree resolves references only after its root node
    // was built.
    if (!sceneScope_) return path.empty() || path == "." ? scopeRoot_ : scopeRoot_->Find(path);
    return FindInScene(sceneRoots_, path);
  }

 public:
  [[nodiscard]] const std::vector<Node*>& SceneRoots() const { return sceneRoots_; }

 private:
  SceneFiles& files_;
  World& world_;
  const ComponentRegistry& registry_;
  std::string file_;
  std::vector<ContentError>& errors_;
  std::set<std::string>& reported_;
  // Selects how paths are read: from a list of roots by name when true, from the single scopeRoot_
  // when false.
  bool sceneScope_;
  Node* scopeRoot_ = nullptr;
  std::vector<Node*> sceneRoots_;
  std::vector<Pending> pending_;
};

}  // namespace

Node* BuildTree(SceneFiles& files, const Json& root, const std::string& file,
                std::vector<ContentError>& errors, std::set<std::string>& reported) {
  Reader reader(files, file, errors, reported, false);
  Node* node = reader.BuildNode(root, nullptr);
  // Null means the root was not a JSON object; nothing was queued and there is no scope to search.
  if (node) reader.ResolveReferences();
  return node;
}

Node* FindInScene(const std::vector<Node*>& roots, std::string_view path) {
  const std::size_t slash = path.find('/');
  // Without a slash, substr up to npos takes the whole path as the root's name.
  const std::string_view first = path.substr(0, slash);
  for (Node* root : roots) {
    if (root->Name() != first) continue;
    if (slash == std::string_view::npos) return root;
    // Roots may share a name. If the rest of the path is not below this one, the search goes on:
    // with two roots "Shop", "Shop/Door" finds the door in either.
    if (Node* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<Node*> BuildScene(SceneFiles& files, const Json& scene, const std::string& file,
                              std::vector<ContentError>& errors) {
  std::set<std::string> reported;
  Reader reader(files, file, errors, reported, true);
  auto roots = scene.is_object() ? scene.find("roots") : scene.end();
  // With no usable "roots" array there is nothing to build, so this is the one error that ends the
  // build early.
  if (roots == scene.end() || !roots->is_array()) {
    errors.push_back({file, "", "", "a scene must be an object with a \"roots\" array of nodes"});
    return {};
  }
  for (auto it = scene.begin(); it != scene.end(); ++it)
    if (it.key() != "roots") errors.push_back({file, "", "", "unknown key '" + it.key() + "'"});
  for (const Json& node : *roots) reader.BuildNode(node, nullptr);
  // Runs after the last root is built, so that a node in the first root can refer to one in the
  // last.
  reader.ResolveReferences();
  return reader.SceneRoots();
}

}  // namespace platform::scenejson
