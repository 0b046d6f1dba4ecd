#pragma once

// How a record names its fields, without the JSON library: a record's header includes only this;
// the code that reads or writes it includes JsonRecord.h.

namespace platform {

/// One named field of a record type, for its Fields() list.
template <class Record, class T>
struct Field {
  // A constructor rather than an aggregate: the browser's compiler deduces the template
  // arguments of `Field("name", &Record::member)` only from a constructor.
  constexpr Field(const char* fieldName, T Record::*fieldMember)
      : name(fieldName), member(fieldMember) {}
  const char* name;
  T Record::*member;
};

/// A record type: one that lists its fields with a static Fields().
template <class T>
concept JsonRecordType = requires {
  T::Fields();
};

}  // namespace platform
