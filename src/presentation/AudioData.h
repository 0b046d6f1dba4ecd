#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/storage/JsonFields.h"
#include "presentation/AudioType.h"

namespace game {

/// One row of the sound table: which clip an effect plays, and how loud.
struct AudioItemData {
  AudioType audioType = AudioType::Check;
  std::string audio;       ///< the clip's asset path ("Audio/Check")
  float volume = 1.0f;     ///< playback gain, 0 silent .. 1 as recorded
  platform::ClipPtr clip;  ///< `audio` loaded by the audio manager; not part of the asset

  static constexpr auto Fields() {
    return std::tuple{platform::Field("audioType", &AudioItemData::audioType),
                      platform::Field("audio", &AudioItemData::audio),
                      platform::Field("volume", &AudioItemData::volume)};
  }
};

/// The sound table, the data asset "GameData/AudioData".
struct AudioData {
  std::vector<AudioItemData> data;

  static constexpr auto Fields() { return std::tuple{platform::Field("data", &AudioData::data)}; }

  /// The first row for `type`, or nullptr when the table has none.
  [[nodiscard]] const AudioItemData* GetAudioItemData(AudioType type) const {
    for (const AudioItemData& row : data)
      if (row.audioType == type) return &row;
    return nullptr;
  }
};

}  // namespace game
