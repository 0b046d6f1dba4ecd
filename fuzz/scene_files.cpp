// Scene and template files: whatever the text, reading it ends in a scene or in its problems,
// never in a crash, a hang or a sanitizer report. The input is read as a scene file (its
// templates are the shipped ones) and again as a template, which is copied.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "EveryField.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/KeyMover.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace {

using platform::Node;

void Register(platform::ComponentRegistry& r) {
  platform::RegisterCoreComponents(r);
  test::fields::RegisterEveryField(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  platform::World world;
  Register(world.Components());
  world.RegisterScene("Fuzz", [&text](platform::World& w) {
    return w.Files().BuildSceneText(text, "scenes/Fuzz");
  });
  (void)world.LoadScene("Fuzz");
  if (world.RootCount() > 0) (void)world.Files().SaveScene();
  if (auto copied = world.Files().LoadTemplateText(text, "Prefab/Fuzz")) {
    Node* copy = platform::MakeCopy(*copied);
    (void)platform::MakeCopy(*copy);
  }
  return 0;
}
