// What a frame of drawing costs: a café of 300 meshes with blob shadows, world-space price tags
// and a full HUD. Measures the CPU time to gather and submit a frame, instanced and with one call
// per mesh (the comparison), and the whole llvmpipe frame at 720 x 1280 (submit plus
// rasterising, waited for), against the 16.7 ms of a 60 Hz frame; and our own part alone
// (gathering and batching, no GL). Counts heap allocations per frame (0 in steady state).
// `--png=FILE` writes the frame for a look.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/render/EglOffscreen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/World.h"
#include "platform/text/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/Allocations.h"
#include "support/Headline.h"
#include "support/Timing.h"

namespace {

using platform::Color;
using platform::MeshShape;
using platform::Node;

// Used for both the offscreen surface and the world's screen, so the HUD is laid out for exactly
// the pixels that are drawn.
constexpr int Width = 720, Height = 1280;

struct Figures {
  double buildMs = 0, submitMs = 0, submitFlatMs = 0, frameMs = 0, allocsPerFrame = 0;
  int calls = 0, callsFlat = 0, meshes = 0;
} gFigures;

// Takes 0xRRGGBB and returns an opaque colour: 0xB98A5E becomes 185, 138 and 94 over 255, about
// 0.73, 0.54 and 0.37.
Color Hex(unsigned rgb) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f};
}

// Builds the scene into a world it only refers to. The nodes are created in that world, so Bench
// can drop its Cafe as soon as Build returns.
class Cafe {
 public:
  explicit Cafe(platform::World& w) : world(w) {}

  // The position is relative to the parent; the money notes pass null and are placed without one.
  void Mesh(Node* parent, MeshShape shape, glm::vec3 at, glm::vec3 size, unsigned rgb,
            bool shadow = false) {
    Node* node = world.CreateNode("Mesh", parent);
    node->SetLocalPosition(at);
    auto* m = node->AddComponent<platform::MeshRenderer>();
    m->shape = shape, m->size = size, m->color = Hex(rgb), m->castShadow = shadow;
    // Build fills the scene up to 300 by this count, so meshes have to be added through this
    // method to be included.
    ++meshes;
  }
  Node* Group(glm::vec3 at) {
    Node* node = world.CreateNode("Model");
    node->SetPosition(at);
    return node;
  }

  // Adds the furniture, people and pads first and tops the scene up last: 4 for the room, 30 for
  // counters, 120 for tables, 56 for customers, 4 for the player and 12 for pads make 226, so 74
  // notes follow. Adding props leaves the total at 300 as long as they fit in that remainder.
  void Build() {
    Node* room = Group({0, 0, 0});
    Mesh(room, MeshShape::Plane, {0, 0, 0}, {24, 1, 20}, 0xB98A5E);
    Mesh(room, MeshShape::Box, {0, 1.5f, 10}, {24, 3, 0.4f}, 0xF1E3C8);
    Mesh(room, MeshShape::Box, {-12, 1.5f, 0}, {0.4f, 3, 20}, 0xEADBBE);
    Mesh(room, MeshShape::Box, {12, 1.5f, 0}, {0.4f, 3, 20}, 0xEADBBE);
    for (int i = 0; i < 5; ++i) {  // counters with machines and cups along the north wall
      Node* c = Group({-8.0f + 4.0f * i, 0, 8});
      Mesh(c, MeshShape::RoundedBox, {0, 0.5f, 0}, {3, 1, 1.2f}, 0x4A3428, true);
      Mesh(c, MeshShape::RoundedBox, {0, 1.35f, 0}, {0.9f, 0.7f, 0.7f}, 0xC9C4BE);
      for (int k = 0; k < 4; ++k)
        Mesh(c, MeshShape::Cylinder, {-1.2f + 0.8f * k, 1.12f, -0.3f}, {0.25f, 0.25f, 0.25f},
             0x6F4A2E);
    }
    for (int t = 0; t < 12; ++t) {  // tables with four chairs
      // t % 6 is the column and t / 6 the row: table 7 stands in column 1, row 1, at x -5.4 and z
      // 0.5.
      Node* table = Group({-9.0f + 3.6f * (t % 6), 0, -4.5f + 5.0f * (t / 6)});
      Mesh(table, MeshShape::Cylinder, {0, 0.75f, 0}, {1.4f, 0.08f, 1.4f}, 0xD6A86E, true);
      Mesh(table, MeshShape::Cylinder, {0, 0.37f, 0}, {0.15f, 0.75f, 0.15f}, 0x5A3E2B);
      for (int k = 0; k < 4; ++k) {
        // Quarter turns put the seats at 1 m from the table's centre; the backs use the same angle
        // at 1.25 m.
        const float a = glm::half_pi<float>() * k;
        Mesh(table, MeshShape::RoundedBox, {std::cos(a), 0.45f, std::sin(a)}, {0.5f, 0.12f, 0.5f},
             0x8C5A3A);
        Mesh(table, MeshShape::RoundedBox, {1.25f * std::cos(a), 0.75f, 1.25f * std::sin(a)},
             {0.12f, 0.6f, 0.5f}, 0x8C5A3A);
      }
    }
    const unsigned looks[] = {0xE07A5F, 0x3D85C6, 0x81B29A, 0xF2CC8F, 0x9A6FB0};
    for (int p = 0; p < 14; ++p) {  // customers
      // p % 3 staggers the customers over three depths, z -8.5, -7.8 and -7.1, while x runs from
      // -10 to 9.5.
      Node* person = Group({-10.0f + 1.5f * p, 0, -8.5f + (p % 3) * 0.7f});
      Mesh(person, MeshShape::Capsule, {0, 0.8f, 0}, {0.7f, 0.4f, 0.7f}, looks[p % 5], true);
      Mesh(person, MeshShape::Sphere, {0, 1.5f, 0}, {0.6f, 0.6f, 0.6f}, 0xF2C9A0);
      Mesh(person, MeshShape::Sphere, {-0.12f, 1.55f, -0.27f}, {0.08f, 0.08f, 0.08f}, 0x2B2B2B);
      Mesh(person, MeshShape::Sphere, {0.12f, 1.55f, -0.27f}, {0.08f, 0.08f, 0.08f}, 0x2B2B2B);
    }
    Node* player = Group({0, 0, 1});
    Mesh(player, MeshShape::Capsule, {0, 0.8f, 0}, {0.75f, 0.4f, 0.75f}, 0x2F6DB5, true);
    Mesh(player, MeshShape::Sphere, {0, 1.55f, 0}, {0.62f, 0.62f, 0.62f}, 0xF2C9A0);
    Mesh(player, MeshShape::Cylinder, {0, 1.82f, 0}, {0.64f, 0.14f, 0.64f}, 0xD94A3C);
    Mesh(player, MeshShape::Box, {0, 1.1f, -0.55f}, {0.9f, 0.06f, 0.6f}, 0x7A5230);
    for (int i = 0; i < 6; ++i) {  // pads with price tags
      Node* pad = Group({-7.5f + 3.0f * i, 0, 4});
      // The discs lie 2 and 3 cm above the floor; at equal heights their surfaces would fight for
      // the same depth values.
      Mesh(pad, MeshShape::Disc, {0, 0.02f, 0}, {1.6f, 1, 1.6f}, 0xFFFFFF);
      Mesh(pad, MeshShape::Disc, {0, 0.03f, 0}, {1.3f, 1, 1.3f}, 0x5C9E5A);
      PriceTag(pad, "$" + std::to_string(50 * (i + 1)));
    }
    while (meshes < 300) {  // goods on the floor: money notes
      // k is the running count, which Mesh raises, and that also ends the loop. The first note has
      // k = 226, column 6 and row 22 % 4 = 2, so x -2 and z -1.8. The pattern repeats every 40
      // notes.
      const int k = meshes;
      Mesh(nullptr, MeshShape::Box, {-5.0f + (k % 10) * 0.5f, 0.05f, -1.0f - (k / 10 % 4) * 0.4f},
           {0.4f, 0.08f, 0.25f}, 0x6BBF59);
    }
    Hud();
  }

  void PriceTag(Node* pad, const std::string& price) {
    Node* node = world.CreateNode("Tag", pad);
    node->SetLocalPosition({0, 0.6f, 0});
    node->SetLocalEulerAngles({45, 0, 0});
    // At 0.01 a UI unit is a centimetre, so the 160 x 70 tag is 1.6 m wide, like the pad under it.
    // Layout and font size can stay in the same range as on the HUD.
    node->SetLocalScale(glm::vec3(0.01f));
    node->AddComponent<platform::RectTransform>()->SetSizeOffset({160, 70});
    node->AddComponent<platform::Canvas>()->mode = platform::CanvasMode::WorldSpace;
    Element<platform::Image>(node, {0.5f, 0.5f}, {0, 0}, {160, 70})->color = {0.15f, 0.1f, 0.08f,
                                                                              0.8f};
    Label(node, price, {0.5f, 0.5f}, {0, 0}, {160, 70}, 48);
  }

  // Creates a node with a RectTransform and one graphic of type G, and returns the graphic so the
  // caller can colour it or hang children on its node. Both anchors get the same point, so the
  // size is the given one and doesn't stretch with the parent.
  template <class G>
  G* Element(Node* parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    Node* node = world.CreateNode("Element", parent);
    auto* rect = node->AddComponent<platform::RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeOffset(size);
    rect->SetAnchoredPosition(at);
    return node->AddComponent<G>();
  }
  platform::Text* Label(Node* parent, const std::string& text, glm::vec2 anchor, glm::vec2 at,
                        glm::vec2 size, float fontSize) {
    auto* label = Element<platform::Text>(parent, anchor, at, size);
    label->text = text;
    label->fontSize = fontSize;
    label->bestFit = true;
    return label;
  }

  // Anchors are fractions of the parent with y upwards: {0, 1} is the top left corner, so offsets
  // from the top edge are negative. Wallet, buttons, mission and stick have children of their own,
  // which gives the UI nested elements to lay out.
  void Hud() {
    Node* hud = world.CreateNode("Hud");
    hud->AddComponent<platform::Canvas>();
    const Color panel{0.2f, 0.13f, 0.09f, 0.75f}, cream{1.0f, 0.95f, 0.85f, 1.0f};
    auto* wallet = Element<platform::Image>(hud, {0, 1}, {230, -90}, {400, 110});
    wallet->color = panel;
    Element<platform::Image>(&wallet->GetNode(), {0, 0.5f}, {55, 0}, {80, 80})->color =
        Hex(0xF2B134);
    Label(&wallet->GetNode(), "12,450", {0.5f, 0.5f}, {40, 0}, {280, 90}, 64)->color = cream;
    for (int i = 0; i < 4; ++i) {  // side buttons: missions, sign-in, settings, magnet
      // Each button sits 170 units below the one before, at -110, -280, -450 and -620, which
      // leaves 30 between them.
      auto* button = Element<platform::Image>(hud, {1, 1}, {-90, -110.0f - 170.0f * i}, {140, 140});
      button->color = Hex(i % 2 ? 0xE07A5F : 0x81B29A);
      Element<platform::Image>(&button->GetNode(), {0.5f, 0.6f}, {0, 0}, {70, 70})->color = cream;
      Label(&button->GetNode(),
            i == 0   ? "Missions"
            : i == 1 ? "Sign in"
            : i == 2 ? "Settings"
                     : "Magnet",
            {0.5f, 0}, {0, 22}, {140, 40}, 30)
          ->color = cream;
    }
    auto* mission = Element<platform::Image>(hud, {0.5f, 1}, {0, -230}, {700, 90});
    mission->color = panel;
    auto* bar = Element<platform::Image>(&mission->GetNode(), {0.5f, 0.5f}, {0, -25}, {640, 22});
    bar->color = Hex(0x5C9E5A);
    bar->fillMethod = platform::FillMethod::Horizontal;
    // Matches the 6/10 in the label. The bar and the ring below are partly filled, one along a
    // line and one round a circle, so both kinds of fill are part of the measured frame.
    bar->SetFillAmount(0.6f);
    Label(&mission->GetNode(), "Serve 10 customers  6/10", {0.5f, 0.5f}, {0, 12}, {640, 50}, 40)
        ->color = cream;
    auto* ring = Element<platform::Image>(hud, {0.5f, 0}, {0, 700}, {160, 160});
    ring->color = {1.0f, 0.85f, 0.3f, 0.9f};
    ring->fillMethod = platform::FillMethod::Radial360;
    ring->fillOrigin = platform::FillOrigin::Top;
    ring->SetFillAmount(0.7f);
    auto* stick = Element<platform::Image>(hud, {0.5f, 0}, {0, 330}, {300, 300});
    stick->color = {1, 1, 1, 0.35f};
    Element<platform::Image>(&stick->GetNode(), {0.5f, 0.5f}, {40, 30}, {130, 130})->color = {
        1, 1, 1, 0.7f};
  }

  platform::World& world;
  int meshes = 0;
};

// Everything the benchmarks share, built in the order the parts depend on each other: GL context,
// fonts, world with its systems, then the scene. Without a context, fonts or a working renderer
// there is nothing to measure, so the constructor ends the process.
struct Bench {
  Bench() {
    std::string error;
    context = platform::EglOffscreen::Create(Width, Height, &error);
    if (!context) {
      std::fprintf(stderr, "render_submit: %s\n", error.c_str());
      std::exit(1);
    }
    platform::ContentError fontError;
    const std::string assets = platform::FindAssetRoot();
    fonts = platform::FontSet::LoadDefault(assets, &fontError);
    world.GetScreen() = {Width, Height};
    ui = world.AddSystem<platform::UiSystem>();
    platform::RenderSettings settings;
    settings.assetsDir = assets;
    renderer = world.AddSystem<platform::Renderer>(world, fonts.get(), settings);
    // The fonts are tested only here, after the renderer was made with what may be a null pointer,
    // so one message can report both errors.
    if (!renderer->Error().empty() || !fonts) {
      std::fprintf(stderr, "render_submit: %s%s\n", renderer->Error().c_str(),
                   fontError.ToString().c_str());
      std::exit(1);
    }
    Cafe cafe(world);
    cafe.Build();
    world.Step(platform::Time::FixedStep);  // lays the UI out, draws once (atlas, buffers)
    // Waits for the first frame's rasterising, so it doesn't run into the first measurement.
    glFinish();
  }

  // Members are destroyed in reverse order: the world with its renderer goes first, while the
  // fonts and the GL context still exist. Keep the world below these two.
  std::unique_ptr<platform::EglOffscreen> context;
  std::unique_ptr<platform::FontSet> fonts;
  platform::World world;
  platform::UiSystem* ui = nullptr;
  platform::Renderer* renderer = nullptr;
};

// Built on the first call and reused after that, so the set-up is paid once. Changed renderer
// settings carry over to the next benchmark and have to be put back.
Bench& Shared() {
  static Bench bench;
  return bench;
}

// Our CPU side alone: gathering meshes and shadows, laying out and batching the canvases.
void Build(benchmark::State& state) {
  Bench& b = Shared();
  // Counted as a difference around the loop, so allocations made while building the scene are left
  // out.
  const std::uint64_t before = bench::AllocationCount();
  std::uint64_t frames = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    b.renderer->Prepare(b.world);
    ++frames;
  }
  // The clock runs over the whole loop and is divided by the frames, which keeps clock calls out
  // of such short work.
  gFigures.buildMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(frames);
  gFigures.allocsPerFrame =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["allocs/frame"] = gFigures.allocsPerFrame;
}
BENCHMARK(Build)->MinTime(1.0);

// Building plus issuing the GL calls (llvmpipe processes vertices while they are issued); the
// rasteriser's work is waited for off the clock.
// Instanced and with one call per mesh in turns, a frame at a time.
void Submit(benchmark::State& state) {
  Bench& b = Shared();
  // Prepares one side's turn: switches the mode, draws a frame in it so the buffers fit, waits for
  // the rasteriser and notes the draw calls.
  auto drawWith = [&](bool instancing) {
    b.renderer->Settings().instancing = instancing;
    b.renderer->Draw(b.world);
    glFinish();
    (instancing ? gFigures.calls : gFigures.callsFlat) = b.renderer->Stats().drawCalls;
  };
  // The two timed functions are the same; only the instancing setting made by drawWith tells them
  // apart. Side 0 is ours, instanced, and side 1 the reference with one call per mesh.
  bench::TimedPair timed;
  for (auto _ : state)
    timed = bench::TimeInTurns(
        300, 1, [&] { b.renderer->Draw(b.world); }, [&] { b.renderer->Draw(b.world); },
        [&](int side) { drawWith(side == 0); });  // the last frame's raster work off the clock
  glFinish();
  gFigures.submitMs = timed.ours.nsPerIteration / 1e6;
  gFigures.submitFlatMs = timed.reference.nsPerIteration / 1e6;
  gFigures.meshes = b.renderer->Stats().meshes;
  state.counters["draw_calls"] = gFigures.calls;
  state.counters["draw_calls_flat"] = gFigures.callsFlat;
  state.counters["meshes"] = gFigures.meshes;
  // The bench is shared, and the reference side may have left instancing off for the Frame
  // benchmark.
  b.renderer->Settings().instancing = true;
}
BENCHMARK(Submit)->Iterations(1);

// The whole frame on llvmpipe: submit, rasterise, wait.
void Frame(benchmark::State& state) {
  Bench& b = Shared();
  double ns = 0;
  std::uint64_t frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    b.renderer->Draw(b.world);
    // Draw only issues the commands; the wait brings the rasterising inside the measured time and
    // leaves no work over for the next frame.
    glFinish();
    ns +=
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ++frames;
  }
  // Google Benchmark may call this function several times until MinTime is reached; the last call,
  // with the most frames, sets the figure.
  gFigures.frameMs = ns / 1e6 / static_cast<double>(frames);
  state.counters["draw_calls"] = b.renderer->Stats().drawCalls;
}
BENCHMARK(Frame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Read before Initialize, which removes the arguments it knows from argv. The 6 is the length of
  // "--png=", so the rest is the file name, and the last such argument wins.
  std::string png;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--png=", 6) == 0) png = argv[i] + 6;
  benchmark::Initialize(&argc, argv);
  // This is the first use of Shared when a picture is asked for. The pixels are read right after
  // the draw, and a failed write is only reported, so the benchmarks still run.
  if (!png.empty()) {
    Bench& b = Shared();
    b.renderer->Draw(b.world);
    std::string error;
    if (!platform::WritePng(png, b.context->ReadPixels(), &error))
      std::fprintf(stderr, "%s\n", error.c_str());
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The figures are complete only after the benchmarks have run; one that was filtered out leaves
  // its zeros here.
  const Figures& f = gFigures;
  std::printf(
      "render_submit: %d meshes; %d draw calls instanced, %d with one call per mesh; "
      "build %.3f ms, %.2f allocations per frame\n",
      f.meshes, f.calls, f.callsFlat, f.buildMs, f.allocsPerFrame);
  bench::BudgetHeadline("render_submit", f.submitMs, bench::FrameBudgetMs, "ms");
  bench::BudgetHeadline("render_build", f.buildMs, bench::FrameBudgetMs, "ms");
  // The same instanced time as in render_submit above, here set against one call per mesh instead
  // of the frame budget.
  bench::Headline("render_submit_instanced", f.submitMs, f.submitFlatMs, "ms");
  bench::BudgetHeadline("render_frame_llvmpipe_720x1280", f.frameMs, bench::FrameBudgetMs, "ms");
  return 0;
}
