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

#include "platform/scene/EnumNames.h"
#include "platform/scene/FieldType.h"
#include "platform/scene/Node.h"

namespace platform {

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
      if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(static_cast<Component*>(o));
      else
        return static_cast<T*>(o);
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

  /// Registers enumeration E (declared with CORTADO_ENUM) under its own name, with the value
  /// names of its declaration.
  template <NamedEnum E>
  void AddEnum() {
    std::vector<std::pair<std::string, std::int64_t>> values;
    constexpr auto Names = EnumNamesOf(E{});
    for (std::size_t i = 0; i < Names.size(); ++i)
      values.emplace_back(std::string(Names[i]), static_cast<std::int64_t>(i));
    AddEnumType(typeid(E), EnumType{std::string(EnumTypeName<E>()), std::move(values)});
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

}  // namespace platform
