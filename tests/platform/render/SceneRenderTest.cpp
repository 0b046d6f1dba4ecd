/*
 * Draws small scenes of coloured shapes and checks the result by sampling pixels and reading the
 * renderer's counters. Each test builds its meshes through the fixture, calls Frame, then looks at
 * world positions projected back onto the picture. Samples are compared by hue or by relative
 * brightness, because lighting changes the absolute values. Counters are read after the frame they
 * describe.
 */
#include "RenderFixture.h"
#include "platform/anim/BlendShapes.h"
#include "platform/camera/Camera.h"

namespace test {
namespace {

using platform::Color;
using platform::MeshShape;

const Color Wood{0.72f, 0.52f, 0.34f};
const Color Red{0.85f, 0.15f, 0.1f};

// A plain mean of the channels, enough to compare two samples of the same material under different
// light.
float Brightness(glm::vec3 c) { return (c.r + c.g + c.b) / 3.0f; }

class SceneRenderTest : public RenderTest {
 protected:
  void Floor() { Mesh("Floor", MeshShape::Plane, {0, 0, 0}, {20, 1, 20}, Wood); }
};

TEST_F(SceneRenderTest, LitBoxShowsItsTopBrighterThanItsFrontOverTheFloor) {
  Floor();
  Mesh("Box", MeshShape::Box, {0, 1, 0}, {2, 2, 2}, Red);
  Frame();
  const glm::vec3 top = PixelAt({0, 2, 0.3f});
  const glm::vec3 front = PixelAt({0, 1, -1});
  EXPECT_GT(top.r, top.g + 0.3f) << "the box's top is drawn in its colour";
  EXPECT_GT(front.r, front.g + 0.2f);
  // The light comes from above: a top face darker than the front means the back faces show.
  EXPECT_GT(Brightness(top), Brightness(front) + 0.05f);
  const glm::vec3 floor = PixelAt({-6, 0, -3});
  // The ratio of red to green cancels a common brightness factor: Wood gives about 1.38, whereas
  // Red gives about 5.67, far outside the tolerance.
  EXPECT_NEAR(floor.r / floor.g, Wood.r / Wood.g, 0.12f) << "the floor keeps its hue when lit";
  const glm::vec3 sky = Pixel(270, 955);  // beyond the far edge of the floor
  const Color& bg = renderer->Settings().background;
  EXPECT_NEAR(sky.r, bg.r, 0.01f);
  EXPECT_NEAR(sky.b, bg.b, 0.01f);
}

TEST_F(SceneRenderTest, ShadowDarkensTheFloorUnderACaster) {
  Floor();
  // The two balls mirror each other in x and match in height and size, so the caster flag and its
  // radius are what set the two floor samples apart.
  Mesh("Ball", MeshShape::Sphere, {4, 3, 0}, {1, 1, 1}, Red, true)->shadowRadius = 1.5f;
  Mesh("Other", MeshShape::Sphere, {-4, 3, 0}, {1, 1, 1}, Red, false);
  Frame();
  const float shaded = Brightness(PixelAt({4, 0, -0.3f}));
  const float open = Brightness(PixelAt({-4, 0, -0.3f}));
  EXPECT_LT(shaded, open - 0.08f);
  EXPECT_EQ(renderer->Stats().shadows, 1);
}

TEST_F(SceneRenderTest, EveryShapeDrawsAndHiddenRenderersDoNot) {
  Floor();
  const MeshShape shapes[] = {MeshShape::Box,    MeshShape::RoundedBox, MeshShape::Cylinder,
                              MeshShape::Sphere, MeshShape::Capsule,    MeshShape::Cone,
                              MeshShape::Disc};
  // Centres run from x = -6 to 6 in steps of 2, and shapes 1.2 wide leave gaps of 0.8, so no
  // neighbour covers another's centre.
  for (int i = 0; i < 7; ++i) {
    const float x = -6.0f + 2.0f * i;
    Mesh("Shape", shapes[i], {x, 1.2f, 0}, {1.2f, 1.2f, 1.2f}, Red);
  }
  auto* hidden = Mesh("Hidden", MeshShape::Box, {0, 1, -5}, {1.5f, 1.5f, 1.5f}, Red);
  hidden->visible = false;
  Frame();
  for (int i = 0; i < 7; ++i) {
    const glm::vec3 c = PixelAt({-6.0f + 2.0f * i, 1.2f, 0});
    EXPECT_GT(c.r, c.g + 0.2f) << "shape " << i << " is missing at its centre";
  }
  // The hidden box is centred on this point, so a wood hue here means the view went through it to
  // the floor.
  const glm::vec3 behind = PixelAt({0, 1, -5});
  EXPECT_NEAR(behind.r / behind.g, Wood.r / Wood.g, 0.12f) << "a hidden renderer drew";
}

TEST_F(SceneRenderTest, InstancingDrawsTheSamePictureInOneCallPerShape) {
  Floor();
  for (int i = 0; i < 6; ++i)
    Mesh("Box", MeshShape::Box, {i * 1.5f - 4, 0.5f, 0}, {1, 1, 1}, Red, true);
  for (int i = 0; i < 4; ++i)
    Mesh("Ball", MeshShape::Sphere, {i * 1.5f - 3, 0.5f, 3}, {1, 1, 1}, Wood);
  Frame();
  const platform::Picture instanced = picture;
  // One floor, six boxes and four balls make the 11 meshes; grouped by shape they take three
  // calls, and the shadows take the fourth.
  EXPECT_EQ(renderer->Stats().drawCalls, 4) << "floor, boxes, balls, shadows";
  EXPECT_EQ(renderer->Stats().meshes, 11);

  // Without instancing the 11 meshes take a call each and the shadows still add one, which gives
  // 12. The picture must match byte for byte.
  renderer->Settings().instancing = false;
  Frame();
  EXPECT_EQ(renderer->Stats().drawCalls, 12);
  EXPECT_EQ(picture.rgba, instanced.rgba);
}

TEST_F(SceneRenderTest, BlendShapeWeightFillsTheShapeFromItsBottom) {
  Floor();
  // The box spans y 0 to 2, so half weight fills it up to y = 1: the low probe at 0.5 is red and
  // the one at the full top, y = 2, is not.
  auto* drink = Mesh("Content", MeshShape::Box, {0, 1, 0}, {2, 2, 2}, Red);
  auto* fill = drink->GetNode().AddComponent<platform::BlendShapes>();
  const auto red = [&](glm::vec3 p) {
    const glm::vec3 c = PixelAt(p);
    return c.r > c.g + 0.3f;
  };
  struct Case {
    float weight;
    bool low, high;  // red low on the front face; red at the far edge of the full top face
  };
  // Weight 0 comes last so that the mesh count after the loop describes the empty fill, with the
  // floor as the one mesh left.
  for (const Case c : {Case{50, true, false}, Case{100, true, true}, Case{0, false, false}}) {
    fill->SetBlendShapeWeight(0, c.weight);
    Frame();
    // The probe sits 0.01 in front of the face at z = -1.
    EXPECT_EQ(red({0, 0.5f, -1.01f}), c.low) << "weight " << c.weight;
    EXPECT_EQ(red({0, 2.0f, 0.9f}), c.high) << "weight " << c.weight;
  }
  EXPECT_EQ(renderer->Stats().meshes, 1) << "an empty fill draws nothing";
}

TEST_F(SceneRenderTest, DrawsFromTheMainCamera) {
  Floor();
  Mesh("Box", MeshShape::Box, {5, 1, 5}, {2, 2, 2}, Red);
  platform::Node* eye = t->Node("Eye");
  eye->SetTag("MainCamera");
  eye->SetPosition({5, 12, -5});
  eye->LookAt({5, 1, 5});
  eye->AddComponent<platform::Camera>();
  Frame();
  // This is the middle of the default 540x960 frame.
  const glm::vec3 centre = Pixel(270, 480);
  EXPECT_GT(centre.r, centre.g + 0.3f) << "the camera looks at the box, so it fills the middle";
}

TEST_F(SceneRenderTest, RenderersDisabledOrDestroyedLeaveTheFrame) {
  Floor();
  auto* a = Mesh("A", MeshShape::Box, {-2, 1, 0}, {1, 1, 1}, Red);
  auto* b = Mesh("B", MeshShape::Box, {2, 1, 0}, {1, 1, 1}, Red);
  Mesh("C", MeshShape::Box, {0, 1, 2}, {1, 1, 1}, Red);
  Frame();
  // The floor counts too: 4 at first, 2 once A is inactive and B is gone, and 3 when A returns.
  EXPECT_EQ(renderer->Stats().meshes, 4);
  a->GetNode().SetActive(false);
  b->GetNode().Destroy();
  Frame();  // a destroyed node still shows in the frame it was destroyed in
  Frame();
  EXPECT_EQ(renderer->Stats().meshes, 2);
  a->GetNode().SetActive(true);
  Frame();
  EXPECT_EQ(renderer->Stats().meshes, 3);
}

}  // namespace
}  // namespace test
