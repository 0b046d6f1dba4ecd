/*
 * Writes one JSON line per change to an append-only file, passes the change to the wrapped stores,
 * then writes an ack line. Reads go straight through to those stores. Wrap has to come before the
 * first read or set, since those calls go through the pointers it fills in. A count of open
 * transactions holds back the ack until the outermost commit has returned.
 */
#include "platform/storage/SaveJournal.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

std::string Line(std::initializer_list<std::pair<const char*, Json>> fields) {
  Json line = Json::object();
  for (const auto& [name, value] : fields) line[name] = value;
  // Replaces bytes that are not valid UTF-8, where the default would throw. Newlines inside values
  // come out escaped, so each object stays on one line.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

SaveJournal::SaveJournal(const std::filesystem::path& file) : out_(std::fopen(file.c_str(), "a")) {}

SaveJournal::~SaveJournal() {
  save_ = {};  // its last problems still reach the journal
  if (out_) std::fclose(out_);
}

StoreProblemSink SaveJournal::Sink(StoreProblemSink next) {
  // Captures this, so the sink may be called only while the journal lives.
  return [this, next = std::move(next)](const ContentError& problem) {
    Append(Line({{"problem", problem.ToString()}}));
    if (next) next(problem);
  };
}

void SaveJournal::Wrap(SaveStores save) { save_ = std::move(save); }

void SaveJournal::Mark(std::string_view what) { Append(Line({{"mark", std::string(what)}})); }

void SaveJournal::Append(std::string line) {
  if (!out_) return;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);  // in the operating system's hands before the game goes on
}

void SaveJournal::AckUnlessInTransaction() {
  if (transactions_ == 0) Append(R"({"ack":true})");
}

std::int32_t SaveJournal::GetInt(std::string_view key, std::int32_t defaultValue) {
  return save_.preferences->GetInt(key, defaultValue);
}

void SaveJournal::SetInt(std::string_view key, std::int32_t value) {
  // Journaled first, so a kill between the two steps leaves a line without an ack rather than a
  // stored value without a line.
  Append(Line({{"set", std::string(key)}, {"int", value}}));
  save_.preferences->SetInt(key, value);
  AckUnlessInTransaction();
}

std::string SaveJournal::GetString(std::string_view key, std::string_view defaultValue) {
  return save_.preferences->GetString(key, defaultValue);
}

void SaveJournal::SetString(std::string_view key, std::string_view value) {
  Append(Line({{"set", std::string(key)}, {"text", std::string(value)}}));
  save_.preferences->SetString(key, value);
  AckUnlessInTransaction();
}

bool SaveJournal::HasKey(std::string_view key) { return save_.preferences->HasKey(key); }

void SaveJournal::DeleteKey(std::string_view key) {
  Append(Line({{"delete", std::string(key)}}));
  save_.preferences->DeleteKey(key);
  AckUnlessInTransaction();
}

std::optional<std::string> SaveJournal::LoadText(std::string_view key) {
  return save_.records->LoadText(key);
}

void SaveJournal::SaveText(std::string_view key, std::string_view json) {
  Append(Line({{"record", std::string(key)}, {"json", std::string(json)}}));
  save_.records->SaveText(key, json);
  AckUnlessInTransaction();
}

void SaveJournal::BeginTransaction() {
  ++transactions_;
  if (save_.transactions) save_.transactions->BeginTransaction();
}

void SaveJournal::CommitTransaction() {
  if (transactions_ == 0) return;
  // The save commits before the count drops and the ack is written. With two open, the inner
  // commit leaves 1 and writes no ack; the outer one reaches 0 and does.
  if (save_.transactions) save_.transactions->CommitTransaction();
  --transactions_;
  AckUnlessInTransaction();
}

}  // namespace platform
