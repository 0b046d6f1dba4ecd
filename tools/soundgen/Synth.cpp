/*
 * Renders tones and noise bursts sample by sample and sums them into a caller's buffer. Silence
 * fixes the buffer's length, and each Add shapes its voice with the envelope and mixes it in. Sums
 * may pass full scale, so Normalize belongs after the last Add and before Quantize, which clips.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

double Envelope(double t, double length, double attack, double decay) {
  const double rise = attack > 0.0 ? std::min(t / attack, 1.0) : 1.0;
  const double fall = std::exp(-std::max(t - attack, 0.0) / decay);
  const double fade = std::clamp((length - t) / 0.005, 0.0, 1.0);  // no click at the cut
  return rise * fall * fade;
}

// FM sidebands above half the sample rate fold back as harsh, unrelated tones: thin the
// modulation out as its first sideband nears that limit.
double Headroom(double sidebandHz) {
  // Full depth up to 0.35 of Rate (7717.5 Hz), none from 0.45 (9922.5 Hz), linear between.
  return std::clamp((0.45 * Rate - sidebandHz) / (0.1 * Rate), 0.0, 1.0);
}

double Sweep(double from, double to, double x) {
  // Moves by equal ratios, as pitch is heard: 300 to 1200 Hz passes 600 halfway.
  return to > 0.0 ? from * std::pow(to / from, x) : from;
}

void Mix(Wave& wave, double start, std::size_t i, double value, bool wrap) {
  std::size_t at = static_cast<std::size_t>(std::lround(start * Rate)) + i;
  if (at >= wave.size()) {
    if (!wrap) return;
    // The remainder also handles voices longer than the buffer, which wrap more than once.
    at %= wave.size();
  }
  wave[at] += value;
}

}  // namespace

Wave Silence(double seconds) {
  return Wave(static_cast<std::size_t>(std::lround(seconds * Rate)), 0.0);
}

double Note(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void Add(Wave& wave, double start, const Tone& tone, bool wrap) {
  const auto count = static_cast<std::size_t>(tone.length * Rate);
  double phase = 0.0, modPhase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / Rate;
    double hz = Sweep(tone.hz, tone.hzEnd, t / tone.length);
    hz *= 1.0 + tone.vibratoDepth * std::sin(TwoPi * tone.vibratoHz * t);
    const double mod = tone.fmIndex * Headroom(hz * (1.0 + tone.fmRatio)) *
                       std::exp(-t / tone.fmDecay) * std::sin(modPhase);
    Mix(wave, start, i,
        tone.gain * Envelope(t, tone.length, tone.attack, tone.decay) * std::sin(phase + mod),
        wrap);
    // Phase is accumulated, not computed from t, so a changing hz bends the pitch without jumps.
    phase = std::fmod(phase + TwoPi * hz / Rate, TwoPi);
    modPhase = std::fmod(modPhase + TwoPi * hz * tone.fmRatio / Rate, TwoPi);
  }
}

void Add(Wave& wave, double start, const Noise& noise, bool wrap) {
  const auto count = static_cast<std::size_t>(noise.length * Rate);
  // The fixed seed makes every run and every burst draw the same sequence; it must not be zero,
  // because xorshift would stay there.
  std::uint32_t state = 0x9E3779B9u;
  double low = 0.0, band = 0.0;  // state-variable filter
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / Rate;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
    // The cap of 3675 Hz keeps f at or below 1, since this filter can blow up at larger values; a
    // 7000 Hz centre therefore runs at 3675.
    const double hz = std::min(Sweep(noise.hz, noise.hzEnd, t / noise.length), Rate / 6.0);
    const double f = 2.0 * std::sin(std::numbers::pi * hz / Rate);
    const double high = white - low - band / noise.q;
    band += f * high;
    low += f * band;
    Mix(wave, start, i, noise.gain * Envelope(t, noise.length, noise.attack, noise.decay) * band,
        wrap);
  }
}

void Normalize(Wave& wave, double peak) {
  double largest = 0.0;
  for (double s : wave) largest = std::max(largest, std::abs(s));
  // Silence has no peak to scale by, and dividing by zero would fill it with NaN.
  if (largest == 0.0) return;
  for (double& s : wave) s *= peak / largest;
}

std::vector<std::int16_t> Quantize(const Wave& wave) {
  std::vector<std::int16_t> out(wave.size());
  for (std::size_t i = 0; i < wave.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(wave[i], -1.0, 1.0) * 32767.0));
  return out;
}

}  // namespace soundgen
