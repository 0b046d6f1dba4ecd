/*
 * Mixes OpenAL sound into memory instead of a sound card. Open looks up the extension's functions
 * at run time, passes the device and a fixed format to the AlAudio base, and returns an object
 * only when Ok() holds; Render then pulls samples through the stored function.
 */
#include "platform/audio/OpenAlLoopback.h"

#include <AL/alext.h>

namespace platform {

std::unique_ptr<LoopbackAudio> LoopbackAudio::Open(int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) return nullptr;
  ALCdevice* device = open(nullptr);
  if (!device) return nullptr;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_MONO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  std::unique_ptr<LoopbackAudio> audio(new LoopbackAudio(device, attributes, render, sampleRate));
  if (!audio->Ok()) return nullptr;
  return audio;
}

void LoopbackAudio::Render(std::span<std::int16_t> out) {
  // The call counts frames, and the span's size serves as that count because a mono 16-bit frame
  // is one element.
  render_(Device(), out.data(), static_cast<ALCsizei>(out.size()));
}

}  // namespace platform
