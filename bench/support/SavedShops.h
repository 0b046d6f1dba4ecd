#pragma once

#include <initializer_list>
#include <string>

namespace bench {

/// A shop's build record with every pad in `ids` bought, as the game saves it.
inline std::string BoughtRecords(std::initializer_list<const char*> ids) {
  std::string records;
  for (const char* id : ids)
    records += std::string(records.empty() ? "" : ",") + "\"" + id + "\":{\"id\":\"" + id +
               "\",\"status\":2,\"cost\":0}";
  return "{" + records + "}";
}

/// A staff desk's record with its first `members` staff hired.
inline std::string HiredStaff(int members) {
  std::string list;
  for (int i = 0; i < members; ++i) list += std::string(i ? "," : "") + R"({"unlock":true})";
  return R"({"data":[)" + list + "]}";
}

}  // namespace bench
