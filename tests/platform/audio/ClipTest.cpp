/*
 * Makes small clips, encodes them to WAV bytes, damages or extends those bytes and checks what the
 * decoder returns. The edits rely on the encoder writing the plain 44-byte header, with the format
 * chunk at byte 12 and the data chunk at byte 36. A refused file must give no clip and an error
 * that carries the reason and the file name.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/AudioClip.h"

namespace {

using platform::AudioClip;

// Neighbouring samples differ by 97, so a lost, repeated or swapped sample shows up in a
// comparison. From i = 648 the value passes 32767 and the cast wraps it to -32680, which brings in
// both signs and large values.
AudioClip Ramp(int channels, int frames) {
  AudioClip clip;
  clip.sampleRate = 22050;
  clip.channels = channels;
  for (int i = 0; i < frames * channels; ++i)
    clip.samples.push_back(static_cast<std::int16_t>(i * 97 - 30000));
  return clip;
}

TEST(AudioClip, WavRoundTripKeepsEverySample) {
  for (int channels : {1, 2}) {
    const AudioClip original = Ramp(channels, 1001);
    const auto bytes = platform::EncodeWav(original);
    const auto decoded = platform::DecodeWav(bytes, "ramp");
    ASSERT_TRUE(decoded) << channels << " channels";
    EXPECT_EQ(decoded->channels, channels);
    EXPECT_EQ(decoded->sampleRate, 22050);
    EXPECT_EQ(decoded->Frames(), 1001u);
    EXPECT_EQ(decoded->samples, original.samples);
    EXPECT_NEAR(decoded->Length(), 1001.0f / 22050.0f, 1e-6f);
  }
}

TEST(AudioClip, SkipsUnknownChunksAndPadding) {
  auto bytes = platform::EncodeWav(Ramp(1, 10));
  // An odd-sized LIST chunk before the samples, as editors write them.
  const std::uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Byte 36 is where the data chunk starts: 12 bytes of RIFF header, 8 of chunk header and 16 of
  // format. The chunk declares 3 bytes but occupies 4, as RIFF pads to even sizes; a decoder that
  // skipped only 3 would misread the next header.
  bytes.insert(bytes.begin() + 36, std::begin(list), std::end(list));
  const auto decoded = platform::DecodeWav(bytes, "list");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Frames(), 10u);
}

TEST(AudioClip, TruncatedSamplesKeepWhatArrived) {
  auto bytes = platform::EncodeWav(Ramp(2, 100));
  // 100 stereo frames are 400 bytes; 393 remain, which is 98 whole frames of 4 bytes and one stray
  // byte to drop.
  bytes.erase(bytes.end() - 7, bytes.end());  // cut mid-frame
  const auto decoded = platform::DecodeWav(bytes, "cut");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Frames(), 98u);
}

TEST(AudioClip, BadFilesAreRefusedWithAReason) {
  const auto good = platform::EncodeWav(Ramp(1, 10));
  // Changes one byte in a copy of the good file, so each case has a single defect. The fields are
  // little-endian, and each offset used below is the low byte of its field.
  auto patched = [&](std::size_t at, std::uint8_t value) {
    auto b = good;
    b[at] = value;
    return b;
  };
  const struct {
    const char* why;
    std::vector<std::uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"empty", {}, "not a WAV"},
      {"wrong magic", patched(0, 'X'), "not a WAV"},
      {"compressed", patched(20, 3), "uncompressed"},
      {"8-bit", patched(34, 8), "16-bit"},
      {"five channels", patched(22, 5), "mono and stereo"},
      {"no data chunk", std::vector<std::uint8_t>(good.begin(), good.begin() + 36),
       "no sample data"},
      {"format chunk longer than the file", patched(16, 200), "damaged"},
  };
  for (const auto& c : cases) {
    platform::ContentError error;
    EXPECT_FALSE(platform::DecodeWav(c.bytes, "bad.wav", &error)) << c.why;
    EXPECT_NE(error.ToString().find(c.message), std::string::npos)
        << c.why << ": " << error.ToString();
    EXPECT_EQ(error.file, "bad.wav") << c.why;
  }
}

TEST(AudioClip, MissingFileIsAnError) {
  platform::ContentError error;
  EXPECT_FALSE(platform::LoadWav("/nonexistent/none.wav", &error));
  EXPECT_NE(error.message.find("cannot open"), std::string::npos);
}

}  // namespace
