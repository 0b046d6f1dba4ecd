#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Color.h"
#include "platform/scene/Node.h"

namespace platform {

class Template;

/// A field that names a template file by asset path ("Prefab/Customer", no extension). The
/// loader resolves it to the loaded, cached template; instantiate it with platform::Instantiate.
struct TemplateRef {
  std::string path;
  std::shared_ptr<const Template> resolved;

  [[nodiscard]] const Template* Get() const { return resolved.get(); }
  explicit operator bool() const { return resolved != nullptr; }
};

/// How a field is authored in a scene file.
enum class FieldKind : std::uint8_t {
  Float, Double, Int, Bool, String, Vec2, Vec3, Vec4,
  Quat,          ///< Euler degrees [x, y, z] or a quaternion [x, y, z, w]
  Color,         ///< "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1
  Enum,          ///< a registered value name or its integer
  NodeRef,       ///< Handle<Node>: a node path
  ComponentRef,  ///< Handle<T>: the path of a node; the first T on it
  TemplateRef,   ///< an asset path of a template file
  List,          ///< std::vector of one of the above: a JSON array
  Struct,        ///< a plain struct registered with AddStruct: a JSON object of its fields
};

/// The type-erased description of one C++ field type. Obtained with FieldTypeOf<T>().
struct FieldType {
  FieldKind kind = FieldKind::Int;
  const std::type_info* type = nullptr;  ///< the C++ type (the enum, the struct, the component of a Handle)
  // Enum
  std::int64_t (*getInt)(const void* field) = nullptr;
  void (*setInt)(void* field, std::int64_t value) = nullptr;
  // ComponentRef
  Component* (*getComponent)(const void* field) = nullptr;
  bool (*bindComponent)(void* field, Node* node) = nullptr;  ///< false when no such component
  // List
  const FieldType* element = nullptr;
  std::size_t (*size)(const void* list) = nullptr;
  void (*resize)(void* list, std::size_t count) = nullptr;
  void* (*at)(void* list, std::size_t index) = nullptr;
};

/// Any other class is a struct (registered with ComponentRegistry::AddStruct); the specialised
/// ones below are the other kinds.
template <class T, class = void>
struct FieldTraits {
  static_assert(std::is_class_v<T>, "this field type cannot be set from scene files");
  static FieldType Make() { return FieldType{FieldKind::Struct, &typeid(T)}; }
};

/// The descriptor of field type T (a static, one per type).
template <class T>
const FieldType& FieldTypeOf() {
  static const FieldType type = FieldTraits<T>::Make();
  return type;
}

/// One registered field: its name in scene files and how to reach it on an object (for a
/// component type, the object's address is its Component*).
struct FieldInfo {
  std::string name;
  const FieldType* type = nullptr;
  std::function<void*(void* object)> address;
};

/// A registered struct: its name and fields.
struct RecordType {
  std::string name;
  const std::type_info* type = nullptr;
  std::vector<FieldInfo> fields;

  [[nodiscard]] const FieldInfo* FindField(std::string_view fieldName) const;
};

/// One registered component type: its scene-file name, fields and a factory.
struct ComponentType : RecordType {
  std::function<Component*(Node&)> add;  ///< attaches a new default-constructed one
};

/// A registered enumeration: value names and their integers.
struct EnumType {
  std::string name;
  std::vector<std::pair<std::string, std::int64_t>> values;

  [[nodiscard]] const std::string* NameOf(std::int64_t value) const;
  [[nodiscard]] const std::int64_t* ValueOf(std::string_view valueName) const;
};

/// Maps component type names and field names to C++ for scene and template files. Each service
/// registers its own in a `Register...Components(ComponentRegistry&)` function called by the
/// composition root. One per world (World::Components()). Main thread only.
class ComponentRegistry {
 public:
  template <class T>
  class Builder {
   public:
    explicit Builder(RecordType& type) : type_(&type) {}
    /// A field by name; `member` may belong to a base class of T.
    template <class M, class B>
    Builder& Field(std::string name, M B::*member) {
      static_assert(std::is_base_of_v<B, T>);
      type_->fields.push_back(FieldInfo{std::move(name), &FieldTypeOf<M>(), [member](void* o) {
                                          return static_cast<void*>(&(Cast(o)->*member));
                                        }});
      return *this;
    }

   private:
    static T* Cast(void* o) {
      if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(o));
      else return static_cast<T*>(o);
    }
    RecordType* type_;
  };

  /// Registers component type T under `name` (registering a name again replaces it).
  template <class T>
  Builder<T> Add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentType& type = AddType(std::move(name), typeid(T));
    type.add = [](Node& node) -> Component* { return node.AddComponent<T>(); };
    return Builder<T>(type);
  }

  /// Registers plain struct S (copyable, default-constructible) for fields of type S or
  /// std::vector<S>, e.g. a list of {"coin": 5, "chance": 0.5} entries.
  template <class S>
  Builder<S> AddStruct(std::string name) {
    static_assert(std::is_default_constructible_v<S> && !std::is_base_of_v<Component, S>);
    return Builder<S>(AddStructType(std::move(name), typeid(S)));
  }

  /// Registers the value names of enumeration E, e.g. {{"Null", 0}, {"Coffee", 1}}.
  template <class E>
  void AddEnum(std::string name, std::vector<std::pair<std::string, std::int64_t>> values) {
    static_assert(std::is_enum_v<E>);
    AddEnumType(typeid(E), EnumType{std::move(name), std::move(values)});
  }

  [[nodiscard]] const ComponentType* Find(std::string_view name) const;
  [[nodiscard]] const ComponentType* Find(const std::type_info& type) const;
  /// The registered type of a live component (its most derived type), or nullptr.
  [[nodiscard]] const ComponentType* TypeOf(const Component& component) const;
  [[nodiscard]] const EnumType* FindEnum(const std::type_info& type) const;
  [[nodiscard]] const RecordType* FindStruct(const std::type_info& type) const;

 private:
  ComponentType& AddType(std::string name, const std::type_info& type);
  void AddEnumType(const std::type_info& type, EnumType values);
  RecordType& AddStructType(std::string name, const std::type_info& type);

  std::vector<std::unique_ptr<ComponentType>> types_;
  std::vector<std::unique_ptr<RecordType>> structs_;
  std::vector<std::pair<std::type_index, EnumType>> enums_;
};

// --- field traits -------------------------------------------------------------------------------

template <FieldKind K>
struct PlainField {
  static FieldType Make() { return FieldType{K}; }
};
template <> struct FieldTraits<float> : PlainField<FieldKind::Float> {};
template <> struct FieldTraits<double> : PlainField<FieldKind::Double> {};
template <> struct FieldTraits<int> : PlainField<FieldKind::Int> {};
template <> struct FieldTraits<bool> : PlainField<FieldKind::Bool> {};
template <> struct FieldTraits<std::string> : PlainField<FieldKind::String> {};
template <> struct FieldTraits<glm::vec2> : PlainField<FieldKind::Vec2> {};
template <> struct FieldTraits<glm::vec3> : PlainField<FieldKind::Vec3> {};
template <> struct FieldTraits<glm::vec4> : PlainField<FieldKind::Vec4> {};
template <> struct FieldTraits<glm::quat> : PlainField<FieldKind::Quat> {};
template <> struct FieldTraits<Color> : PlainField<FieldKind::Color> {};
template <> struct FieldTraits<Handle<Node>> : PlainField<FieldKind::NodeRef> {};
template <> struct FieldTraits<TemplateRef> : PlainField<FieldKind::TemplateRef> {};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static FieldType Make() {
    FieldType t{FieldKind::Enum, &typeid(E)};
    t.getInt = [](const void* f) { return static_cast<std::int64_t>(*static_cast<const E*>(f)); };
    t.setInt = [](void* f, std::int64_t v) { *static_cast<E*>(f) = static_cast<E>(v); };
    return t;
  }
};

template <class T>
struct FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static FieldType Make() {
    FieldType t{FieldKind::ComponentRef, &typeid(T)};
    t.getComponent = [](const void* f) -> Component* { return static_cast<const Handle<T>*>(f)->Get(); };
    t.bindComponent = [](void* f, Node* node) {
      T* found = node ? node->GetComponent<T>() : nullptr;
      *static_cast<Handle<T>*>(f) = found;
      return found != nullptr;
    };
    return t;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no element addresses");
  static FieldType Make() {
    FieldType t{FieldKind::List, &typeid(std::vector<T>)};
    t.element = &FieldTypeOf<T>();
    t.size = [](const void* l) { return static_cast<const std::vector<T>*>(l)->size(); };
    t.resize = [](void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->resize(n); };
    t.at = [](void* l, std::size_t i) -> void* { return &(*static_cast<std::vector<T>*>(l))[i]; };
    return t;
  }
};

}  // namespace platform
