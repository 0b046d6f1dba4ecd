/*
 * Builds a scene from JSON text and checks that the authored audio fields reach the components and
 * that the looping source is playing as soon as the load returns. The component types and the
 * audio system go into the world before the scene is loaded, because the text names the type and
 * play-on-enable needs a system to play through. The clip itself comes from the assets folder, so
 * the music file must exist there.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

TEST(AudioScene, MusicAuthoredInASceneLoopsFromTheStart) {
  const char* assets = std::getenv("CORTADO_ASSETS");
  test::TestWorld t;
  RegisterAudioComponents(t.world.Components());
  t.world.AddSystem<Audio>(nullptr, ResourceClipLoader(Resources(assets ? assets : "assets")));
  const char* scene = R"({"roots": [
    {"name": "AudioManager", "children": [
      {"name": "Background", "components": [
        {"type": "AudioSource", "clip": "Audio/Music", "volume": 0.4, "loop": true, "playOnEnable": true}]},
      {"name": "Effects", "components": [{"type": "AudioSource", "pitch": 1.5}]}]}
  ]})";
  t.world.RegisterScene("S",
                        [scene](World& w) { return w.Files().BuildSceneText(scene, "scenes/S"); });
  ASSERT_TRUE(t.world.LoadScene("S").empty());

  auto* music = t.world.Find("AudioManager/Background")->GetComponent<AudioSource>();
  ASSERT_TRUE(music);
  EXPECT_FLOAT_EQ(music->volume, 0.4f);
  EXPECT_TRUE(music->IsPlaying()) << "plays as the scene appears";
  ASSERT_TRUE(music->clip);
  const float length = music->clip->Length();
  // Runs one second past the end: a looping source wraps to (length + 1) - length = 1 s, where a
  // one-shot would have stopped.
  t.Step(length + 1.0);
  EXPECT_TRUE(music->IsPlaying()) << "loops";
  EXPECT_NEAR(music->GetTime(), 1.0f, 0.05f);

  auto* effects = t.world.Find("AudioManager/Effects")->GetComponent<AudioSource>();
  EXPECT_FLOAT_EQ(effects->pitch, 1.5f);
  EXPECT_FALSE(effects->IsPlaying()) << "no clip, no play-on-enable";
}

}  // namespace
