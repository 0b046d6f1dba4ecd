/*
 * Makes the throwaway save folder and builds the game's world on it.
 */
#include "support/GameWorld.h"

#include <stdlib.h>

#include <string>

namespace bench {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cortado-bench-XXXXXX").string();
  // mkdtemp fills in the X's in place; on failure path_ stays empty, which the destructor and
  // GameWorld both check.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

GameWorld::GameWorld(bool autoplay) {
  options.headless = true;
  options.autoplay = autoplay;
  options.saveDir = save.Path().string();
  loaded = !save.Path().empty() && cortado::BuildWorld(world, options, backends).empty() &&
           world.LoadScene("Main").empty();
}

}  // namespace bench
