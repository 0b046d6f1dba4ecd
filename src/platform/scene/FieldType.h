#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Color.h"
#include "platform/scene/Node.h"

namespace platform {

class Template;

/// A field that names a template file by asset path ("Prefab/Customer", no extension). The
/// loader resolves it to the loaded, cached template; copy it with platform::MakeCopy.
struct TemplateRef {
  std::string path;
  std::shared_ptr<const Template> resolved;

  [[nodiscard]] const Template* Get() const { return resolved.get(); }
  explicit operator bool() const { return resolved != nullptr; }
};

/// How a field is authored in a scene file.
enum class FieldKind : std::uint8_t {
  Float,
  Double,
  Int,
  Bool,
  String,
  Vec2,
  Vec3,
  Vec4,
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
  const std::type_info* type =
      nullptr;  ///< the C++ type (the enum, the struct, the component of a Handle)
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
  static const FieldType Type = FieldTraits<T>::Make();
  return Type;
}

template <FieldKind K>
struct PlainField {
  static FieldType Make() { return FieldType{K}; }
};
template <>
struct FieldTraits<float> : PlainField<FieldKind::Float> {};
template <>
struct FieldTraits<double> : PlainField<FieldKind::Double> {};
template <>
struct FieldTraits<int> : PlainField<FieldKind::Int> {};
template <>
struct FieldTraits<bool> : PlainField<FieldKind::Bool> {};
template <>
struct FieldTraits<std::string> : PlainField<FieldKind::String> {};
template <>
struct FieldTraits<glm::vec2> : PlainField<FieldKind::Vec2> {};
template <>
struct FieldTraits<glm::vec3> : PlainField<FieldKind::Vec3> {};
template <>
struct FieldTraits<glm::vec4> : PlainField<FieldKind::Vec4> {};
template <>
struct FieldTraits<glm::quat> : PlainField<FieldKind::Quat> {};
template <>
struct FieldTraits<Color> : PlainField<FieldKind::Color> {};
template <>
struct FieldTraits<Handle<Node>> : PlainField<FieldKind::NodeRef> {};
template <>
struct FieldTraits<TemplateRef> : PlainField<FieldKind::TemplateRef> {};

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
    t.getComponent = [](const void* f) -> Component* {
      return static_cast<const Handle<T>*>(f)->Get();
    };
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
