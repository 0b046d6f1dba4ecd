#include "Sounds.h"

#include <algorithm>

namespace soundgen {
namespace {

// A small bell: FM with an inharmonic ratio that fades to a pure tone.
Tone Bell(int note, double decay, double gain = 1.0) {
  return {.hz = Note(note),
          .length = decay * 5,
          .attack = 0.002,
          .decay = decay,
          .gain = gain,
          .fmRatio = 3.5,
          .fmIndex = 1.6,
          .fmDecay = decay * 0.4};
}

// A bright metallic clink, the coin in most effects.
Tone Clink(double hz, double gain = 1.0) {
  return {.hz = hz,
          .length = 0.3,
          .attack = 0.001,
          .decay = 0.06,
          .gain = gain,
          .fmRatio = 2.76,
          .fmIndex = 2.0,
          .fmDecay = 0.03};
}

// Every one-shot ends with a short fade so a cut tail never clicks.
Wave Finish(Wave w, double peak = 0.8) {
  const std::size_t fade = std::min<std::size_t>(w.size(), Rate / 40);
  for (std::size_t i = 0; i < fade; ++i) w[w.size() - 1 - i] *= static_cast<double>(i) / fade;
  Normalize(w, peak);
  return w;
}

// Interface click: a quick bubbly pop.
Wave Check() {
  Wave w = Silence(0.09);
  Add(w, 0.0, Tone{.hz = 1100, .hzEnd = 650, .length = 0.07, .attack = 0.001, .decay = 0.025});
  Add(w, 0.0, Tone{.hz = 2200, .length = 0.03, .attack = 0.0005, .decay = 0.006, .gain = 0.25});
  return Finish(w, 0.7);
}

// A burst of reward coins starts: a rising sparkle of bells.
Wave LotReward() {
  Wave w = Silence(0.9);
  const int notes[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i) Add(w, i * 0.06, Bell(notes[i], 0.12, 1.0 - i * 0.1));
  Add(w, 0.0,
      Noise{.hz = 6000,
            .hzEnd = 9000,
            .q = 2,
            .length = 0.5,
            .attack = 0.1,
            .decay = 0.15,
            .gain = 0.3});
  return Finish(w);
}

// A sign-in day claimed: a warm rising chime over a soft low note.
Wave SignIn() {
  Wave w = Silence(1.3);
  Add(w, 0.0,
      Tone{.hz = Note(67),
           .length = 1.2,
           .attack = 0.02,
           .decay = 0.5,
           .gain = 0.4,
           .fmRatio = 1,
           .fmIndex = 0.6,
           .fmDecay = 0.3});
  const int notes[] = {79, 83, 86, 91};
  for (int i = 0; i < 4; ++i) Add(w, 0.08 * i, Bell(notes[i], 0.22, 0.8));
  return Finish(w);
}

// Reward coins land: one clink and a quieter echo.
Wave Money() {
  Wave w = Silence(0.3);
  Add(w, 0.0, Clink(2637));
  Add(w, 0.0, Clink(3951, 0.4));
  Add(w, 0.045, Clink(3136, 0.45));
  return Finish(w, 0.7);
}

// Staff hired or upgraded: a rising sweep into a major chord.
Wave Upgrade() {
  Wave w = Silence(1.1);
  Add(w, 0.0,
      Tone{.hz = 300,
           .hzEnd = 1200,
           .length = 0.24,
           .attack = 0.01,
           .decay = 1.0,
           .gain = 0.35,
           .fmRatio = 1,
           .fmIndex = 1.2,
           .fmDecay = 1});
  for (int note : {84, 88, 91}) Add(w, 0.22, Bell(note, 0.18, 0.6));
  Add(w, 0.34, Bell(96, 0.15, 0.5));
  return Finish(w);
}

// A bonus object appears: a magic twinkle over a whoosh.
Wave RandomEvent() {
  Wave w = Silence(0.9);
  Add(w, 0.0,
      Noise{.hz = 500,
            .hzEnd = 6000,
            .q = 1.5,
            .length = 0.45,
            .attack = 0.25,
            .decay = 0.1,
            .gain = 0.5});
  const int notes[] = {88, 91, 93, 96, 98, 100, 103, 105};
  for (int i = 0; i < 8; ++i) {
    Tone t = Bell(notes[i], 0.08, 0.5 + 0.05 * i);
    t.vibratoHz = 9;
    t.vibratoDepth = 0.01;
    Add(w, 0.05 + 0.045 * i, t);
  }
  return Finish(w);
}

// An item lands on the tray: a soft wooden tock (the game raises its pitch with the stack).
Wave Stack() {
  Wave w = Silence(0.12);
  Add(w, 0.0,
      Tone{.hz = 560,
           .hzEnd = 400,
           .length = 0.1,
           .attack = 0.001,
           .decay = 0.03,
           .fmRatio = 1.5,
           .fmIndex = 1.2,
           .fmDecay = 0.015});
  Add(w, 0.0,
      Noise{.hz = 2500, .q = 2, .length = 0.02, .attack = 0.0005, .decay = 0.004, .gain = 0.5});
  return Finish(w, 0.7);
}

// Paying into a building: a steady trickle of coin ticks, seamless as a loop.
Wave Unlock() {
  Wave w = Silence(1.0);
  for (int i = 0; i < 12; ++i) {
    Tone t = Clink(i % 2 ? 2400 : 2000, i % 3 ? 0.7 : 1.0);
    t.decay = 0.014;
    t.length = 0.07;
    Add(w, i / 12.0, t, true);
  }
  return Finish(w, 0.6);
}

// An item handed over or beans put in: a short whoosh ending in a pop.
Wave PutIn() {
  Wave w = Silence(0.3);
  Add(w, 0.0,
      Noise{.hz = 700,
            .hzEnd = 3000,
            .q = 1.2,
            .length = 0.18,
            .attack = 0.08,
            .decay = 0.06,
            .gain = 0.6});
  Add(w, 0.14, Tone{.hz = 950, .hzEnd = 520, .length = 0.08, .attack = 0.001, .decay = 0.03});
  return Finish(w, 0.7);
}

// Money picked up: a two-note "ka-ching".
Wave GetMoney() {
  Wave w = Silence(0.6);
  Add(w, 0.0, Clink(Note(83), 0.7));
  Add(w, 0.07, Bell(88, 0.12));
  Add(w, 0.07, Clink(Note(100), 0.35));
  return Finish(w);
}

// A building pops in: a soft thump, a bright chord and a sparkle.
Wave BuildDone() {
  Wave w = Silence(1.4);
  Add(w, 0.0,
      Tone{.hz = 220, .hzEnd = 70, .length = 0.18, .attack = 0.002, .decay = 0.07, .gain = 0.9});
  Add(w, 0.0,
      Noise{.hz = 1200,
            .hzEnd = 400,
            .q = 0.8,
            .length = 0.15,
            .attack = 0.002,
            .decay = 0.04,
            .gain = 0.6});
  const int chord[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) Add(w, 0.03 * i, Bell(chord[i], 0.25, 0.6));
  Add(w, 0.25, Bell(96, 0.1, 0.35));
  Add(w, 0.32, Bell(103, 0.1, 0.3));
  return Finish(w);
}

// Magnets granted: a small fanfare ending on a held, shimmering note.
Wave GetReward() {
  Wave w = Silence(1.6);
  const int notes[] = {79, 84, 88, 91};
  for (int i = 0; i < 4; ++i) Add(w, 0.09 * i, Bell(notes[i], 0.12, 0.7));
  Tone top = Bell(96, 0.3);
  top.vibratoHz = 6;
  top.vibratoDepth = 0.006;
  Add(w, 0.36, top);
  return Finish(w);
}

constexpr Sound Sounds[] = {
    {"Check", Check},       {"LotReward", LotReward}, {"SignIn", SignIn},
    {"Money", Money},       {"Upgrade", Upgrade},     {"RandomEvent", RandomEvent},
    {"Stack", Stack},       {"Unlock", Unlock},       {"PutIn", PutIn},
    {"GetMoney", GetMoney}, {"BuildDone", BuildDone}, {"GetReward", GetReward},
    {"Music", Music},
};

}  // namespace

std::span<const Sound> AllSounds() { return Sounds; }

}  // namespace soundgen
