#pragma once

#include <filesystem>

#include "main/Services.h"
#include "platform/scene/World.h"

namespace bench {

/// A new folder under the system's temporary one, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The game's world as `cortado --headless --fresh --scene Main` builds it: the composition
/// root's services, a real save in a fresh folder, the scene "Main" loaded.
struct GameWorld {
  explicit GameWorld(bool autoplay = false);

  TempFolder save;             ///< removed last
  cortado::Options options;    ///< as the command line would give them
  cortado::Backends backends;  ///< outlive the world
  platform::World world;
  bool loaded = false;  ///< false when the content had problems
};

}  // namespace bench
