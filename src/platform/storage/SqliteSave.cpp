/*
 * Opens the save folder as one SQLite-backed store.
 */
#include "platform/storage/SaveStores.h"
#include "platform/storage/SqliteStore.h"

namespace platform {

SaveStores OpenPlatformSave(const std::filesystem::path& saveDirectory, StoreProblemSink sink) {
  auto store = std::make_shared<SqliteStore>(saveDirectory, std::move(sink));
  // The same object fills all three places, so one transaction covers preferences and records
  // alike.
  return {store, store, store};
}

}  // namespace platform
