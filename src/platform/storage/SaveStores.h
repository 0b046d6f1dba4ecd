#pragma once

#include <filesystem>
#include <memory>

#include "platform/storage/PreferenceStore.h"
#include "platform/storage/RecordStore.h"
#include "platform/storage/SaveTransaction.h"

namespace platform {

/// The player's save as this build keeps it: preferences and records, one store behind both.
struct SaveStores {
  std::shared_ptr<PreferenceStore> preferences;
  std::shared_ptr<RecordStore> records;
  std::shared_ptr<SaveTransactions> transactions;  ///< none where the save cannot group sets
};

/// Opens the save named by `saveDirectory`: on desktop a SqliteStore in that folder; in the
/// browser a WebStore on localStorage whose keys start with the folder's path and "/". Never
/// fails: problems go to `sink` and the game runs on (see each store).
SaveStores OpenPlatformSave(const std::filesystem::path& saveDirectory,
                            StoreProblemSink sink = PrintStoreProblem);

}  // namespace platform
