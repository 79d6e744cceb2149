#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe {
namespace {

class CameraTest : public testing::SceneFixture {
 protected:
  void SetUp() override { Screen::SetSize(540, 960); }
  void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
  Camera* MakeCamera(Vector3 position, Vector3 euler, float fov) {
    auto* cam = Make("Camera")->AddComponent<Camera>();
    cam->transform()->set_position(position);
    cam->transform()->set_eulerAngles(euler);
    cam->fieldOfView = fov;
    return cam;
  }
};

TEST_F(CameraTest, PointsAheadLandAtTheScreenCentreAndEdgesAtTheFieldOfView) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 90);
  Vector3 centre = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(centre.x, 270, 1e-3);
  EXPECT_NEAR(centre.y, 480, 1e-3);
  EXPECT_NEAR(centre.z, 5, 1e-5);
  // With a 90 degree vertical view, a point as high as it is far is on the top edge.
  Vector3 top = cam->WorldToScreenPoint({0, 5, 5});
  EXPECT_NEAR(top.y, 960, 1e-2);
  // Screen x grows to the right of the camera (+x for an unrotated camera).
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 5}).x, 270);
  // A point behind the camera reports a negative depth.
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -3}).z, 0);
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTripForManyPoses) {
  struct Case {
    Vector3 position, euler;
    float fov;
    int width, height;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 60, 540, 960},
      {{0, 12, -6}, {62, 0, 0}, 60.56f, 1080, 1920},  // the level camera looking down at the floor
      {{3, 4, 5}, {20, 135, 10}, 40, 800, 600},
      {{-7, 1, 2}, {-30, -80, 0}, 100, 960, 540},
  };
  const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 7}, {10, -2, -1}};
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    Camera* cam = MakeCamera(c.position, c.euler, c.fov);
    for (Vector3 p : points) {
      Vector3 s = cam->WorldToScreenPoint(p);
      if (s.z <= cam->nearClipPlane) continue;
      Vector3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(back.x, p.x, 1e-3) << "fov " << c.fov;
      EXPECT_NEAR(back.y, p.y, 1e-3) << "fov " << c.fov;
      EXPECT_NEAR(back.z, p.z, 1e-3) << "fov " << c.fov;
      // The ray through the screen point passes through the world point.
      Ray ray = cam->ScreenPointToRay(s);
      Vector3 onRay = ray.GetPoint(Vector3::Distance(ray.origin, p));
      EXPECT_NEAR(Vector3::Distance(onRay, p), 0, 1e-2);
      // The GL matrices agree with the projection: clip-space x, y map to the same pixel.
      Vector3 ndc = (cam->projectionMatrix() * cam->worldToCameraMatrix()).MultiplyPoint(p);
      EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * static_cast<float>(c.width), s.x, 0.05f);
      EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * static_cast<float>(c.height), s.y, 0.05f);
    }
  }
}

TEST_F(CameraTest, ScreenToWorldAtDepthZeroIsTheCameraPosition) {
  Camera* cam = MakeCamera({1, 2, 3}, {10, 20, 0}, 60);
  Vector3 p = cam->ScreenToWorldPoint({100, 200, 0});
  EXPECT_NEAR(Vector3::Distance(p, {1, 2, 3}), 0, 1e-4);
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneOnAnActiveObjectTaggedMainCamera) {
  EXPECT_EQ(Camera::main(world), nullptr);
  Camera* untagged = MakeCamera({}, {}, 60);
  EXPECT_EQ(Camera::main(world), nullptr);
  Camera* tagged = MakeCamera({}, {}, 60);
  tagged->gameObject()->set_tag("MainCamera");
  EXPECT_EQ(Camera::main(world), tagged);
  EXPECT_EQ(Camera::main(), tagged);  // the current world
  tagged->set_enabled(false);
  EXPECT_EQ(Camera::main(world), nullptr);
  tagged->set_enabled(true);
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(world), nullptr);
  untagged->gameObject()->set_tag("MainCamera");
  EXPECT_EQ(Camera::main(world), untagged);
}

}  // namespace
}  // namespace tiptoe
