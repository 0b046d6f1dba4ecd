// Saved records and settings: whatever a save or a settings file holds, reading it ends in a
// record (the fitting fields applied) or a reported problem, never in a crash, a hang or a
// sanitizer report. What a record writes reads back as the same record.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/adnet/AdNetworkSettings.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/MemoryStore.h"
#include "presentation/AudioData.h"
#include "presentation/ComfortData.h"
#include "presentation/LanguageInfo.h"
#include "presentation/SettingsData.h"
#include "shop/BuildData.h"

namespace {

// What the game writes of `record` must read back as it: else a save would change on a restart.
// And it is the JSON library's own compact text of it, which saves written before held.
template <class T>
void ReadsBackTheSame(const T& record) {
  T again{};
  std::string written = platform::ToJson(record);
  if (!platform::OverwriteFromJson(written, again) || platform::ToJson(again) != written ||
      platform::ToJsonValue(record).dump() != written)
    __builtin_trap();
}

// As a start reads a preference record, then a data asset's value.
template <class T>
void AsPreference(platform::MemoryStore& store, const std::string& text) {
  store.SetString("Record", text);
  T record{};
  platform::LoadPreference(store, "Record", record);
  ReadsBackTheSame(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  platform::MemoryStore store([](const platform::ContentError&) {});
  AsPreference<game::SettingsData>(store, text);
  AsPreference<game::LanguageInfo>(store, text);
  AsPreference<game::ComfortData>(store, text);
  AsPreference<game::AudioData>(store, text);

  // A shop's build records, as the shop loads them from the record store.
  store.SaveText("Shop1", text);
  const auto builds =
      platform::LoadRecord(store, "Shop1", std::map<std::string, game::BuildData>{});
  std::map<std::string, game::BuildData> again;
  const std::string written = platform::record_detail::TextInSaveBuffer(builds);
  store.SaveText("Shop2", written);
  if (platform::record_detail::TextInSaveBuffer(platform::LoadRecord(store, "Shop2", again)) !=
      written)
    __builtin_trap();

  platform::AdNetworkSettings settings;
  (void)platform::ReadAdNetworkSettings(text, "AdNetwork.json", settings);
  return 0;
}
