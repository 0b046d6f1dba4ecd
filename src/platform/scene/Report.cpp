/*
 * Keeps a list of named contributors and runs them on demand to build one JSON string. Each gets a
 * writer bound to its section's object, after the base has written straight into the root. The
 * JSON type keeps keys in insertion order, so the output follows the order of adding.
 */
#include "platform/scene/Report.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

class JsonWriter final : public ReportWriter {
 public:
  explicit JsonWriter(Json& out) : out_(out) {}
  void Number(std::string_view key, double value) override {
    out_[std::string(key)] = Clean(value);
  }
  void Unsigned(std::string_view key, std::uint64_t value) override {
    out_[std::string(key)] = value;
  }
  void Text(std::string_view key, std::string_view value) override {
    out_[std::string(key)] = std::string(value);
  }
  void Flag(std::string_view key, bool value) override { out_[std::string(key)] = value; }
  void Numbers(std::string_view key, const std::vector<double>& values) override {
    Json list = Json::array();
    for (double v : values) list.push_back(Clean(v));
    out_[std::string(key)] = std::move(list);
  }
  void Texts(std::string_view key, const std::vector<std::string>& values) override {
    out_[std::string(key)] = values;
  }

 private:
  // Whole numbers print without a fraction; NaN and infinities (not JSON) print as null.
  static Json Clean(double v) {
    if (!std::isfinite(v)) return nullptr;
    // Below 9e15, under 2^53, a double holds whole numbers exactly and the cast fits.
    if (v == std::floor(v) && std::abs(v) < 9e15) return static_cast<std::int64_t>(v);
    return v;
  }
  Json& out_;
};

}  // namespace

ReportHandle Report::Add(std::string section, Contributor contributor) {
  entries_.push_back({nextSerial_, std::move(section), std::move(contributor)});
  return ReportHandle{nextSerial_++};
}

void Report::Remove(ReportHandle handle) {
  // Serials start at 1, so an empty handle removes nothing.
  std::erase_if(entries_, [&](const Entry& e) { return e.serial == handle.serial; });
}

std::string Report::ToJson(const Contributor& base) const {
  Json out = Json::object();
  if (base) {
    JsonWriter w(out);
    base(w);
  }
  for (const Entry& e : entries_) {
    Json& section = out[e.section];
    // A new key starts as null and becomes an object here. An existing object is kept, which
    // merges equal names; a plain base value under that name is replaced.
    if (!section.is_object()) section = Json::object();
    JsonWriter w(section);
    e.contributor(w);
  }
  // Without the replace handler, dump throws on invalid UTF-8.
  return out.dump(-1, ' ', false, Json::error_handler_t::replace);  // names may be any bytes
}

}  // namespace platform
