#pragma once

#include "core/Singleton.h"

namespace game {

/// The hub of shared templates, prices, effects and cameras; its node also carries the
/// managers created on demand.
class GameManager : public Singleton<GameManager> {};

}  // namespace game
