/*
 * Converts between WAV bytes and AudioClip samples. Decoding walks the chunks to find the format
 * and the sample data, checks them once the walk is over, and copies the samples into a new clip.
 * Encoding writes a fixed header followed by the samples. Both build on the same little-endian
 * helpers, so the result does not depend on the host's byte order.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

std::uint32_t Read32(const std::uint8_t* p) {
  // The top byte is widened to unsigned before the shift, because a value of 0x80 or more would
  // reach the sign bit of an int. Bytes 44 AC 00 00 give 0x44 + 0xAC00 = 44100.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Read16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

ClipPtr Fail(ContentError* error, const std::string& name, std::string message) {
  if (error) *error = ContentError{name, "", "", std::move(message)};
  return nullptr;
}

}  // namespace

std::uint64_t AudioClip::NextId() {
  // Atomic, so clips created on different threads still get distinct ids. Copying an AudioClip
  // copies its id too, and a backend that caches by id would then treat both as the same sound.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

ClipPtr DecodeWav(std::span<const std::uint8_t> bytes, std::string name, ContentError* error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(error, name, "not a WAV file");

  int channels = 0, rate = 0, bits = 0;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  // Chunks may come in any order and carry extras (LIST, fact); walk them all.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::size_t size = Read32(chunk + 4);
    // Cannot wrap below zero: the loop condition guarantees that the 8-byte chunk header fits.
    const std::size_t available = bytes.size() - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below end at chunk + 24, which is the header plus these 16 bytes.
      if (size < 16 || size > available) return Fail(error, name, "damaged format chunk");
      if (Read16(chunk + 8) != 1) return Fail(error, name, "only uncompressed PCM is supported");
      channels = Read16(chunk + 10);
      rate = static_cast<int>(Read32(chunk + 12));
      bits = Read16(chunk + 22);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = std::min(size, available);  // a truncated file keeps what arrived
    }
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes. A size
    // running past the end of the file ends the walk.
    at += 8 + size + (size & 1);
  }
  if (channels == 0) return Fail(error, name, "no format chunk");
  if (bits != 16) return Fail(error, name, "only 16-bit samples are supported");
  if (channels != 1 && channels != 2)
    return Fail(error, name, "only mono and stereo are supported");
  if (rate <= 0 || rate > 384000) return Fail(error, name, "bad sample rate");
  if (!data) return Fail(error, name, "no sample data");

  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = rate;
  clip->channels = channels;
  // Whole frames only: 10 bytes of stereo data give 10 / 4 = 2 frames, so 4 samples, and the last
  // 2 bytes are dropped.
  const std::size_t frames = dataSize / (2u * channels);
  clip->samples.resize(frames * channels);
  for (std::size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = static_cast<std::int16_t>(Read16(data + 2 * i));
  return clip;
}

ClipPtr LoadWav(const std::filesystem::path& path, ContentError* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, path.string(), "cannot open");
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return DecodeWav(bytes, path.string(), error);
}

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
  const auto dataSize = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const auto channels = static_cast<std::uint16_t>(clip.channels);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataSize);
  PutTag(out, "RIFF");
  // The RIFF size counts everything after this field: 4 for the WAVE tag, 24 for the format chunk,
  // 8 for the data header, then the samples.
  Put32(out, 36 + dataSize);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, channels);
  Put32(out, static_cast<std::uint32_t>(clip.sampleRate));
  // Bytes per second; 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
  Put32(out, static_cast<std::uint32_t>(clip.sampleRate) * channels * 2);
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataSize);
  for (std::int16_t s : clip.samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace platform
