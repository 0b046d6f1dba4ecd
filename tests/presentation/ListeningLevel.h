#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/OpenAlLoopback.h"
#include "platform/device/Device.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ContentError.h"
#include "platform/storage/MemoryStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/LocalizedTerms.h"
#include "presentation/AudioType.h"
#include "presentation/LanguageNames.h"
#include "support/TestWorld.h"

namespace test {

/// The pitch of the test tone that stands in for each effect's clip, so that what the device
/// played tells which effect it was.
float ToneOf(game::AudioType type);
/// The stand-in music: four seconds of steps, one pitch a second, so what is heard tells where
/// in the music it plays.
inline constexpr float MusicSteps[] = {150.0f, 180.0f, 210.0f, 240.0f};

/// The level "Main" (or the loading scene) on the game's wiring, with the player's saves in
/// `store`, a device whose system language a test sets, the real term table and sound table,
/// and its sound rendered by an OpenAL loopback device (when the library has one). Only one
/// may exist at a time: its managers are single instances.
class ListeningLevel {
 public:
  struct Options {
    std::string systemLanguage = "English";
    std::string scene = "Main";
    std::optional<game::LanguageItem> runLanguage;  ///< as `--lang` gives it
  };
  ListeningLevel(platform::MemoryStore& store, const Options& options);
  explicit ListeningLevel(platform::MemoryStore& store) : ListeningLevel(store, Options{}) {}

  static constexpr int Rate = 22050;

  [[nodiscard]] bool Hears() const { return loopback != nullptr; }
  /// Runs frames for `seconds`, returning what the device played meanwhile (empty without
  /// a loopback device).
  std::vector<std::int16_t> Run(double seconds);
  /// A node of the level contract.
  [[nodiscard]] platform::Node& Node(const char* path) const;
  /// Presses and releases a pointer at the centre of the UI element at `path`, then runs a frame.
  void Tap(const char* path);
  /// Taps the HUD's settings button and waits half a second for the page to pop in.
  void OpenSettings();
  /// Taps a control of the open settings page: "Music/MusicBtn", "Language/NextBtn"...
  void TapSetting(const std::string& control);
  [[nodiscard]] std::string Errors() const;

  platform::MemoryStore& store;
  platform::FixedDevice device;
  platform::Localization texts;
  platform::Resources resources;
  game::RunLanguage runLanguage;
  std::unique_ptr<platform::LocalizedTerms> terms;
  platform::LoopbackAudio* loopback = nullptr;
  std::vector<platform::ContentError> errors;
  TestWorld t;  // last: the world ends before the services it uses
};

/// How strongly `hz` sounds in `samples` (0 silent; a lone full-scale sine is about 1).
float Strength(const std::vector<std::int16_t>& samples, float hz);
/// Sounds at `hz` well above the noise of rounding and other tones.
inline bool Heard(const std::vector<std::int16_t>& samples, float hz) {
  return Strength(samples, hz) > 0.05f;
}

}  // namespace test
