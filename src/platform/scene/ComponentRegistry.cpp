/*
 * Stores the component, struct and enum types known to scene files and finds them by linear scan,
 * giving nullptr on a miss. Adding a type first removes the entries it clashes with. Component and
 * struct records sit behind unique_ptr, so the reference handed out for filling in fields survives
 * growth of the vector; enums are held by value, so a FindEnum pointer lasts only until the next
 * AddEnumType.
 */
#include "platform/scene/ComponentRegistry.h"

#include <algorithm>

namespace platform {

const FieldInfo* RecordType::FindField(std::string_view fieldName) const {
  // Names are not checked for duplicates when added; the first registered wins.
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const std::string* EnumType::NameOf(std::int64_t value) const {
  for (const auto& [n, v] : values)
    if (v == value) return &n;
  return nullptr;
}

const std::int64_t* EnumType::ValueOf(std::string_view valueName) const {
  for (const auto& [n, v] : values)
    if (n == valueName) return &v;
  return nullptr;
}

ComponentType& ComponentRegistry::AddType(std::string name, const std::type_info& type) {
  // Either match removes an entry: with "A" bound to X and "B" to Y, adding "A" for Y drops both.
  std::erase_if(types_, [&](const auto& t) { return t->name == name || *t->type == type; });
  auto owned = std::make_unique<ComponentType>();
  owned->name = std::move(name);
  owned->type = &type;
  types_.push_back(std::move(owned));
  return *types_.back();
}

void ComponentRegistry::AddEnumType(const std::type_info& type, EnumType values) {
  // Enums clash by C++ type alone, so two may share a name.
  std::erase_if(enums_, [&](const auto& e) { return e.first == std::type_index(type); });
  enums_.emplace_back(std::type_index(type), std::move(values));
}

RecordType& ComponentRegistry::AddStructType(std::string name, const std::type_info& type) {
  std::erase_if(structs_, [&](const auto& t) { return t->name == name || *t->type == type; });
  structs_.push_back(std::make_unique<RecordType>(RecordType{std::move(name), &type, {}}));
  return *structs_.back();
}

const RecordType* ComponentRegistry::FindStruct(const std::type_info& type) const {
  for (const auto& t : structs_)
    if (*t->type == type) return t.get();
  return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) const {
  for (const auto& t : types_)
    if (*t->type == type) return t.get();
  return nullptr;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
  // The match is exact: an unregistered subclass of a registered type gives nullptr.
  return Find(typeid(component));
}

const EnumType* ComponentRegistry::FindEnum(const std::type_info& type) const {
  for (const auto& [t, e] : enums_)
    if (t == std::type_index(type)) return &e;
  return nullptr;
}

}  // namespace platform
