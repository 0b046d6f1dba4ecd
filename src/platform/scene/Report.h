#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Receives one contributor's values for the exit report (`cortado --report`).
class ReportWriter {
 public:
  virtual ~ReportWriter() = default;
  virtual void Number(std::string_view key, double value) = 0;
  /// A whole number written exactly, all 64 bits of it (a seed).
  virtual void Unsigned(std::string_view key, std::uint64_t value) = 0;
  virtual void Text(std::string_view key, std::string_view value) = 0;
  virtual void Flag(std::string_view key, bool value) = 0;
  virtual void Numbers(std::string_view key, const std::vector<double>& values) = 0;
  virtual void Texts(std::string_view key, const std::vector<std::string>& values) = 0;
};

/// Names a contribution so that its owner can remove it (0: none).
struct ReportHandle {
  std::uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
};

/// The world's exit report: named sections filled by contributors when the report is written.
/// A component adds its section when created and removes it when destroyed. Main thread only.
class Report {
 public:
  using Contributor = std::function<void(ReportWriter&)>;

  /// Adds a section; its contributor runs each time the report is written.
  ReportHandle Add(std::string section, Contributor contributor);
  void Remove(ReportHandle handle);
  [[nodiscard]] std::size_t Count() const { return entries_.size(); }

  /// One JSON object: the `base` values first (written by `base`), then one object per section
  /// in the order they were added. Sections with the same name are merged.
  [[nodiscard]] std::string ToJson(const Contributor& base = {}) const;

 private:
  struct Entry {
    std::uint64_t serial;
    std::string section;
    Contributor contributor;
  };
  std::vector<Entry> entries_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace platform
