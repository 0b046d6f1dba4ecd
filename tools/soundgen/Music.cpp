#include "Sounds.h"

namespace soundgen {
namespace {

constexpr double Beat = 0.5;  // 120 beats a minute
constexpr double Bar = 4 * Beat;

Tone Piano(int note, double gain) {
  return {.hz = Note(note),
          .length = 1.6,
          .attack = 0.004,
          .decay = 0.55,
          .gain = gain,
          .fmRatio = 1.0,
          .fmIndex = 1.1,
          .fmDecay = 0.25};
}

Tone Bass(int note) {
  return {.hz = Note(note),
          .length = 0.5,
          .attack = 0.004,
          .decay = 0.22,
          .gain = 0.55,
          .fmRatio = 1.0,
          .fmIndex = 1.8,
          .fmDecay = 0.06};
}

Tone Marimba(int note) {
  return {.hz = Note(note),
          .length = 0.6,
          .attack = 0.002,
          .decay = 0.2,
          .gain = 0.42,
          .fmRatio = 4.0,
          .fmIndex = 1.4,
          .fmDecay = 0.02};
}

}  // namespace

// Four bars, C - Am - F - G, with a pentatonic marimba tune; tails wrap so it loops seamlessly.
Wave Music() {
  Wave w = Silence(4 * Bar);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int roots[4] = {48, 45, 41, 43};  // high enough for a phone's speaker
  // Eighth notes per bar; 0 is a rest.
  const int tune[4][8] = {{76, 0, 79, 0, 81, 79, 76, 0},
                          {72, 0, 76, 0, 74, 72, 69, 0},
                          {69, 0, 72, 0, 74, 76, 74, 72},
                          {74, 0, 67, 0, 71, 0, 74, 0}};
  for (int bar = 0; bar < 4; ++bar) {
    const double at = bar * Bar;
    for (double stab : {0.0, 1.5 * Beat, 3.0 * Beat})
      for (int note : chords[bar]) Add(w, at + stab, Piano(note, stab == 0.0 ? 0.22 : 0.15), true);
    Add(w, at, Bass(roots[bar]), true);
    Add(w, at + 2 * Beat, Bass(roots[bar]), true);
    Add(w, at + 3.5 * Beat, Bass(roots[bar] + 7), true);
    for (int i = 0; i < 8; ++i)
      if (tune[bar][i]) Add(w, at + i * Beat / 2, Marimba(tune[bar][i]), true);
    for (int beat = 0; beat < 4; ++beat) {
      // Soft kick on 1 and 3, shaker on the off-beats.
      if (beat % 2 == 0)
        Add(w, at + beat * Beat,
            Tone{
                .hz = 120, .hzEnd = 45, .length = 0.2, .attack = 0.002, .decay = 0.07, .gain = 0.5},
            true);
      Add(w, at + (beat + 0.5) * Beat,
          Noise{
              .hz = 7000, .q = 1.5, .length = 0.06, .attack = 0.004, .decay = 0.018, .gain = 0.25},
          true);
    }
  }
  Normalize(w, 0.55);
  return w;
}

}  // namespace soundgen
