// The fit of a box into a rectangle of the window: checked through the engine camera's own
// projection, so that the fit and the renderer agree on where a point shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/camera/level_framing.h"

namespace tiptoe {
namespace {

// One fit to try. The box, angles, window and area go to the fit, then a camera with the same
// settings projects the corners, and `what` labels the failures.
struct FitCase {
  const char* what;
  Vector3 pitchYaw;  // camera Euler angles
  int width, height;
  // In window pixels as x, y, width, height: {108, 80, 432, 725} covers x 108 to 540 and y 80 to
  // 805.
  Rect area;
  MeshBounds box;
  bool evenDepth;  // every corner at one depth: the picture is centred exactly
};

class BoxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(BoxFit, EveryCornerShowsInsideTheAreaAndTheBoxFillsItAlongOneSide) {
  const FitCase& c = GetParam();
  const Quaternion rotation = Quaternion::Euler(c.pitchYaw);
  const float fov = 60.56f;
  std::optional<Vector3> position = FramedPosition(c.box, rotation, fov, c.width, c.height, c.area);
  // A refused fit ends the case here, because the position is dereferenced below.
  ASSERT_TRUE(position) << c.what;

  World world;
  Camera* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
  camera->fieldOfView = fov;
  // The pixel size shapes the projection, so it must be the window size the fit was given, or the
  // corners would land elsewhere.
  camera->SetPixelSize(c.width, c.height);
  camera->transform()->SetPositionAndRotation(*position, rotation);
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  const Vector3 lo = c.box.min(), hi = c.box.max();
  // The low three bits of i pick the high or low side on x, y and z: i = 5 gives hi.x, lo.y, hi.z.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    Vector3 p = camera->WorldToScreenPoint(corner);
    // A point behind the camera can still project to x and y within the area, so depth is checked
    // on its own.
    EXPECT_GT(p.z, 0.3f) << c.what << ": a corner behind the camera";
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const float tolerance = 0.5f;  // pixels
  EXPECT_GE(x0, c.area.xMin() - tolerance) << c.what;
  EXPECT_LE(x1, c.area.xMax() + tolerance) << c.what;
  EXPECT_GE(y0, c.area.yMin() - tolerance) << c.what;
  EXPECT_LE(y1, c.area.yMax() + tolerance) << c.what;
  // As close as it fits: one side of the picture spans its side of the area.
  const float fill = std::max((x1 - x0) / c.area.width, (y1 - y0) / c.area.height);
  // A camera too far back would pass the four edge checks but fail here. For a 432 by 725 area the
  // picture must be over 427.68 pixels wide or 717.75 high.
  EXPECT_GT(fill, 0.99f) << c.what;
  // Perspective spreads near corners more than far ones, so a box of uneven depth may sit off
  // centre at its closest fit and is not held to this.
  if (c.evenDepth) {
    EXPECT_NEAR((x0 + x1) * 0.5f, c.area.center().x, 1.0f) << c.what;
    EXPECT_NEAR((y0 + y1) * 0.5f, c.area.center().y, 1.0f) << c.what;
  }
}

const MeshBounds kHall{{0, 0.5f, 0}, {8.3f, 1.4f, 14.3f}};
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxFit,
    ::testing::Values(
        FitCase{"the play view of a hall, right of the card strip",
                {58, 0, 0},
                540,
                960,
                {108, 80, 432, 725},
                kHall,
                false},
        FitCase{
            "the title view of a hall, a wide short band", {58, 0, 0}, 1080, 1920, {20, 800, 860, 670}, kHall, false},
        FitCase{"a wide box seen from the side, turned",
                {30, 45, 0},
                720,
                1280,
                {0, 0, 720, 1280},
                MeshBounds{{5, 1, -3}, {12, 2, 3}},
                false},
        FitCase{"a flat box straight below, off-centre area",
                {90, 0, 0},
                540,
                960,
                {300, 100, 200, 300},
                MeshBounds{{2, 0, 2}, {6, 0, 4}},
                true}));

TEST(BoxFitRefusals, AnAreaOutsideTheWindowOrAFlatFieldOfViewGivesNoPosition) {
  const Quaternion down = Quaternion::Euler(58, 0, 0);
  // The area starts at x 600, past the right edge of a window 540 wide.
  EXPECT_FALSE(FramedPosition(kHall, down, 60, 540, 960, {600, 0, 100, 100}));
  EXPECT_FALSE(FramedPosition(kHall, down, 60, 540, 960, {10, 10, 0, 300}));
  EXPECT_FALSE(FramedPosition(kHall, down, 0, 540, 960, {0, 0, 540, 960}));
  EXPECT_FALSE(FramedPosition(kHall, down, 60, 0, 960, {0, 0, 540, 960}));
}

}  // namespace
}  // namespace tiptoe
