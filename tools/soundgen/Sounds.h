#pragma once

#include <span>

#include "Synth.h"

namespace soundgen {

/// One generated clip: its file name (without ".wav") and how it is made.
struct Sound {
  const char* name;
  Wave (*make)();
};

/// Every sound the game plays: one per kind of one-shot effect, the payment loop ("Unlock")
/// and the music loop ("Music").
std::span<const Sound> AllSounds();

/// The background music: a seamless loop.
Wave Music();

}  // namespace soundgen
