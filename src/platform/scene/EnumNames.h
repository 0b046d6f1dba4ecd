#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace platform {
namespace enum_detail {

constexpr bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

constexpr std::size_t CountNames(std::string_view list) {
  std::size_t count = 1;
  for (char c : list) count += c == ',' ? 1 : 0;
  // A trailing comma after the last value adds no name.
  std::size_t end = list.size();
  while (end > 0 && IsSpace(list[end - 1])) --end;
  return end > 0 && list[end - 1] == ',' ? count - 1 : count;
}

/// True when every value is a bare name: the values are then numbered 0, 1, 2... in order.
constexpr bool BareNames(std::string_view list) {
  for (char c : list)
    if (c == '=') return false;
  return true;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view list) {
  std::array<std::string_view, N> names{};
  std::size_t begin = 0;
  for (std::size_t i = 0; i < N; ++i) {
    std::size_t end = list.find(',', begin);
    if (end == std::string_view::npos) end = list.size();
    std::size_t first = begin, last = end;
    while (first < last && IsSpace(list[first])) ++first;
    while (last > first && IsSpace(list[last - 1])) --last;
    names[i] = list.substr(first, last - first);
    begin = end + 1;
  }
  return names;
}

}  // namespace enum_detail

/// The enumerations that scene files, stored records and reports name by value: the type's
/// name and one name per value, numbered from 0. Declared with CORTADO_ENUM, so the names are
/// written once, where the values are.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  EnumNamesOf(e);
  EnumTypeNameOf(e);
};

/// The name of `value`, or "" for a number outside the enumeration.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  constexpr auto Names = EnumNamesOf(E{});
  const auto index = static_cast<std::size_t>(value);
  return index < Names.size() ? Names[index] : std::string_view{};
}

/// The value named `name` (exact spelling), or nothing.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  constexpr auto Names = EnumNamesOf(E{});
  for (std::size_t i = 0; i < Names.size(); ++i)
    if (Names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

/// The enumeration's own name ("CommodityType").
template <NamedEnum E>
constexpr std::string_view EnumTypeName() {
  return EnumTypeNameOf(E{});
}

/// How many values E has.
template <NamedEnum E>
constexpr std::size_t EnumCount() {
  return EnumNamesOf(E{}).size();
}

}  // namespace platform

/// Declares `enum class Name : Underlying { values... }` with its value names bound once. The
/// values are bare names numbered 0, 1, 2... (an explicit "= n" is refused at compile time).
/// Use at namespace scope; comments between the values are fine.
#define CORTADO_ENUM(Name, Underlying, ...)                                                        \
  enum class Name : Underlying { __VA_ARGS__ };                                                    \
  constexpr std::array<std::string_view, ::platform::enum_detail::CountNames(#__VA_ARGS__)>        \
  EnumNamesOf(Name) {                                                                              \
    static_assert(::platform::enum_detail::BareNames(#__VA_ARGS__),                                \
                  #Name ": values are numbered from 0 in order; leave out '= n'");                 \
    return ::platform::enum_detail::SplitNames<::platform::enum_detail::CountNames(#__VA_ARGS__)>( \
        #__VA_ARGS__);                                                                             \
  }                                                                                                \
  constexpr std::string_view EnumTypeNameOf(Name) { return #Name; }
