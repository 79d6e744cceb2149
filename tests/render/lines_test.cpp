/*
 * Covers how line and trail renderers turn their points into a ribbon. BakeRibbon produces
 * world-space points with a width each, and BuildRibbon spreads every point into two edges turned
 * towards the viewer. Lines get their points from the caller, while a trail collects them from its
 * object's movement as the world steps and drops them with age.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe {
namespace {

using LinesTest = testing::SceneFixture;

TEST_F(LinesTest, WidthsRunFromStartToEndAndRibbonsAreThatWideAcrossTheView) {
  auto* line = Make("Beam")->AddComponent<LineRenderer>();
  line->startWidth = 0.1f;
  line->endWidth = 0.5f;
  line->positions = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
  EXPECT_FLOAT_EQ(line->WidthAt(0), 0.1f);
  // Halfway from 0.1 to 0.5 is 0.3, which is also the width of the middle point below. Positions
  // past the end are clamped, so 7 reads like 1.
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.3f);
  EXPECT_FLOAT_EQ(line->WidthAt(1), 0.5f);
  EXPECT_FLOAT_EQ(line->WidthAt(7), 0.5f);

  std::vector<RibbonPoint> points;
  line->BakeRibbon(points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_FLOAT_EQ(points[1].width, 0.3f);

  std::vector<Vector3> edges;
  const Vector3 viewer{2, 10, 0};  // straight above
  BuildRibbon(points, viewer, edges);
  ASSERT_EQ(edges.size(), 6u);
  for (size_t i = 0; i < points.size(); ++i) {
    // Edges come in pairs, 2i and 2i + 1 for point i. The line runs along x and the viewer is
    // above it, so the pair may differ only in z.
    Vector3 across = edges[2 * i + 1] - edges[2 * i];
    EXPECT_NEAR(across.magnitude(), points[i].width, 1e-5);
    // Flat towards the viewer: across the line, in the floor plane.
    EXPECT_NEAR(across.y, 0, 1e-5);
    EXPECT_NEAR(across.x, 0, 1e-5);
  }
}

TEST_F(LinesTest, LocalLinesFollowTheirObjectAndLoopsClose) {
  auto* line = Make("Local")->AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->loop = true;
  line->transform()->set_position({0, 5, 0});
  line->positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
  std::vector<RibbonPoint> points;
  line->BakeRibbon(points);
  // Closing the loop repeats the first point at the end, so three positions give four ribbon
  // points. Baking also adds the object's position: (1, 0, 0) becomes (1, 5, 0).
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[1].position, (Vector3{1, 5, 0}));
  EXPECT_EQ(points[3].position, points[0].position);
}

TEST_F(LinesTest, SetPositionOutOfRangeIsAnErrorLineAndChangesNothing) {
  auto* line = Make("Beam")->AddComponent<LineRenderer>();
  // A new line has two points, so scripts may set both ends straight away.
  EXPECT_EQ(line->positionCount(), 2);
  line->SetPosition(1, {3, 0, 0});
  EXPECT_EQ(line->GetPosition(1), (Vector3{3, 0, 0}));
  Log::StartCapture();
  // With two points the valid indexes are 0 and 1. Index 2 logs one line and does not make the
  // line longer.
  line->SetPosition(2, {9, 9, 9});
  auto lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(line->positionCount(), 2);
  // A negative count is treated as 0.
  line->set_positionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LinesTest, TrailsRecordMovementForgetOldPointsAndClear) {
  auto* trail = Make("Bullet")->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  // Each move of 1 unit is well over the 0.1 minimum, so each step records a point. The ten steps
  // must take less than the 0.5 second lifetime, or the first points would already be gone.
  for (int i = 0; i < 10; ++i) {
    trail->transform()->set_position({static_cast<float>(i), 0, 0});
    Step();
  }
  EXPECT_EQ(trail->positionCount(), 10);
  // Standing still adds nothing.
  Step(3);
  EXPECT_EQ(trail->positionCount(), 10);
  // After `time` seconds the points behind are gone; one stays where the object stands.
  StepSeconds(0.6f);
  EXPECT_EQ(trail->positionCount(), 1);
  EXPECT_EQ(trail->GetPosition(0), (Vector3{9, 0, 0}));
  trail->transform()->set_position({20, 0, 0});
  Step();
  trail->transform()->set_position({21, 0, 0});
  Step();
  // The point left at x = 9 plus the new ones at 20 and 21 make three.
  EXPECT_EQ(trail->positionCount(), 3);
  // Clear drops even the point that ageing would keep, and baking an empty trail gives an empty
  // ribbon.
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  std::vector<RibbonPoint> ribbon;
  trail->BakeRibbon(ribbon);
  EXPECT_TRUE(ribbon.empty());
}

}  // namespace
}  // namespace tiptoe
