// Writes every game sound as a 16-bit mono WAV into the folder given on the command line.
#include <cstdio>
#include <fstream>

#include "Sounds.h"
#include "platform/audio/AudioClip.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  for (const soundgen::Sound& sound : soundgen::AllSounds()) {
    platform::AudioClip clip;
    clip.sampleRate = soundgen::Rate;
    clip.samples = soundgen::Quantize(sound.make());
    const auto bytes = platform::EncodeWav(clip);
    const std::string path = std::string(argv[1]) + "/" + sound.name + ".wav";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
