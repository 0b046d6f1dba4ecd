#pragma once

#include <cstdint>
#include <vector>

// Building blocks for the game's sounds: decaying tones with optional FM (bells, plucks, coins),
// filtered noise bursts (whooshes, shakers), all mixed into one mono buffer. Everything is
// deterministic so that the committed WAVs can be checked against a fresh run.
namespace soundgen {

constexpr int Rate = 22050;  ///< samples per second of every generated clip

using Wave = std::vector<double>;

/// A buffer of `seconds` of silence.
Wave Silence(double seconds);

/// The frequency of MIDI note `note` (69 = A4 = 440 Hz).
double Note(int note);

/// One voice: a sine (phase-modulated for FM) under an attack and an exponential decay.
struct Tone {
  double hz = 440.0;      ///< start frequency
  double hzEnd = 0.0;     ///< end frequency of an exponential sweep over `length`; 0 = no sweep
  double length = 0.3;    ///< seconds; the last 5 ms fade out
  double attack = 0.002;  ///< seconds of linear rise
  double decay = 0.1;     ///< seconds for the level to fall to 1/e
  double gain = 1.0;
  double fmRatio = 0.0;       ///< modulator frequency / carrier frequency; 0 = pure sine
  double fmIndex = 0.0;       ///< modulation depth in radians at the start
  double fmDecay = 0.1;       ///< seconds for the depth to fall to 1/e
  double vibratoHz = 0.0;     ///< pitch wobble rate
  double vibratoDepth = 0.0;  ///< pitch wobble, fraction of the frequency
};

/// A burst of noise through a band-pass whose centre sweeps from `hz` to `hzEnd`.
struct Noise {
  double hz = 2000.0;
  double hzEnd = 0.0;  ///< 0 = no sweep
  double q = 1.0;      ///< resonance: higher is narrower
  double length = 0.2;
  double attack = 0.002;
  double decay = 0.05;
  double gain = 1.0;
};

/// Mixes the tone into `wave` starting at `start` seconds; what falls past the end wraps to the
/// beginning when `wrap` (loops stay seamless), else is dropped.
void Add(Wave& wave, double start, const Tone& tone, bool wrap = false);
void Add(Wave& wave, double start, const Noise& noise, bool wrap = false);

/// Scales the wave so its largest magnitude is `peak` (full scale = 1).
void Normalize(Wave& wave, double peak);

/// Rounds to 16-bit samples.
std::vector<std::int16_t> Quantize(const Wave& wave);

}  // namespace soundgen
