#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace test {

/// A fresh, empty save directory for one test, removed afterwards.
class SaveDirectory {
 public:
  SaveDirectory() {
    std::string pattern =
        (std::filesystem::path(testing::TempDir()) / "cortado-save-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~SaveDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  SaveDirectory(const SaveDirectory&) = delete;
  SaveDirectory& operator=(const SaveDirectory&) = delete;

  std::filesystem::path path;
};

}  // namespace test
