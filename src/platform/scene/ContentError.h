#pragma once

#include <string>

namespace platform {

/// A problem with authored content or stored data, located as precisely as known.
struct ContentError {
  std::string file;   ///< asset path or save key
  std::string node;   ///< node path inside the file, if any
  std::string field;  ///< component field, if any
  std::string message;

  /// "file: node 'path': field 'name': message", leaving out the parts that are empty.
  [[nodiscard]] std::string ToString() const {
    std::string s = file;
    if (!node.empty()) s += (s.empty() ? "" : ": ") + std::string("node '") + node + "'";
    if (!field.empty()) s += (s.empty() ? "" : ": ") + std::string("field '") + field + "'";
    return s + (s.empty() ? "" : ": ") + message;
  }
};

}  // namespace platform
