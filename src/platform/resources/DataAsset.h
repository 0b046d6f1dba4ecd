#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/resources/Resources.h"

namespace platform {

/// The data asset `path` + ".json" (the sound table "GameData/AudioData"), parsed; nothing, with
/// the reason, when it is refused, missing or not valid JSON. Read records from it with
/// OverwriteFromJsonValue (storage/JsonRecord.h).
std::optional<nlohmann::ordered_json> LoadDataAsset(const Resources& resources,
                                                    std::string_view path,
                                                    ContentError* error = nullptr);

}  // namespace platform
