#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Object.h"
#include "platform/scene/System.h"

namespace platform {

class AudioSource;

/// Finds a clip by asset path ("Audio/Music", no extension); nullptr, with the reason in `error`,
/// when there is none.
using ClipLoader = std::function<ClipPtr(std::string_view path, ContentError* error)>;

class Resources;

/// A loader reading `<path>.wav` from the game's resources (a copy of `resources` is kept).
ClipLoader ResourceClipLoader(const Resources& resources);

/// The world's sound: owns the backend, gives voices to sources, and once a frame brings
/// playing voices in line with their sources' fields and tells the backend how much real time
/// passed (sound ignores the time scale). Main thread only.
class Audio final : public System {
 public:
  /// Plays through `backend` (the null backend when none is given: headless, tests) and finds
  /// clips named in scene files with `loader` (none found without one).
  explicit Audio(std::unique_ptr<AudioBackend> backend = nullptr, ClipLoader loader = {});
  ~Audio() override;

  [[nodiscard]] AudioBackend& Backend() { return *backend_; }

  /// The clip at an asset path, loaded once and kept (a missing one is looked for once).
  ClipPtr Clip(const std::string& path);
  /// Why clips asked for could not be loaded, one entry per path.
  [[nodiscard]] const std::vector<ContentError>& ClipErrors() const { return clipErrors_; }

  void OnUpdate(World& world) override;

 private:
  friend class AudioSource;

  /// Finds a clip by asset path ("Audio/Music", no extension); nullptr, with the reason in `error`,
  /// when there is none.
  using ClipLoader = std::function<ClipPtr(std::string_view path, ContentError* error)>;

  class Resources;

  /// A loader reading `<path>.wav` from the game's resources (a copy of `resources` is kept).
  ClipLoader ResourceClipLoader(const Resources& resources);

  VoiceId Acquire(AudioSource& source);
  void Start(VoiceId voice, const AudioSource& source);
  void Release(VoiceId voice);

  std::unique_ptr<AudioBackend> backend_;
  ClipLoader loader_;
  std::map<std::string, ClipPtr, std::less<>> clips_;
  std::vector<ContentError> clipErrors_;
  struct Entry {
    Handle<AudioSource> source;
    VoiceId voice;
    VoiceSettings applied;
  };
  std::vector<Entry> voices_;
};

}  // namespace platform
