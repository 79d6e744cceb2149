// Level furniture: the turning obstacle, the top marker and the mouse orbit viewer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/mechanisms/auto_rotate.h"
#include "game/mechanisms/drag_object.h"
#include "game/mechanisms/top_keeper.h"
#include "tests/mechanisms/mechanism_world.h"

namespace tiptoe::testing {
namespace {

using Props = MechanismWorld;

// Checks the props by stepping the world and reading back transforms. The turning obstacle depends
// on the manager's game state, the top marker on a shared instance, and the orbit viewer on global
// mouse input that is fed in before each step. Yaw adds 360 before taking the remainder, so a
// heading of -90 reads as 270 and can be compared with a positive angle.
float Yaw(const Transform* t) { return std::fmod(t->eulerAngles().y + 360.0f, 360.0f); }

TEST_F(Props, AutoRotateTurnsOnlyWhileTheLevelIsInPlayAndResumesWhereItStopped) {
  GameObject* fan = Make("Turnstile");
  fan->AddComponent<AutoRotate>();
  Step(30);  // the title screen
  EXPECT_NEAR(Yaw(fan->transform()), 0, 1e-3f);
  manager->SetState(GameState::Running);
  Step(60);
  // Sixty steps give 30 degrees, or half a degree a step, so the 30 steps after the pause bring it
  // to 45. Had it kept turning while Finished, it would read 60 here and 75 at the end.
  EXPECT_NEAR(Yaw(fan->transform()), 30, 0.1f);
  manager->SetState(GameState::Finished);
  Step(60);
  EXPECT_NEAR(Yaw(fan->transform()), 30, 0.1f);
  manager->SetState(GameState::Running);
  Step(30);
  EXPECT_NEAR(Yaw(fan->transform()), 45, 0.1f);
}

TEST_F(Props, TheTopMarkerIsTheLatestOneCreatedAndTheCheckerWantsOnlyOne) {
  auto* first = Make("Top")->AddComponent<TopKeeper>();
  EXPECT_EQ(TopKeeper::Instance(), first);
  std::vector<std::string> problems;
  first->CheckWiring(world, problems);
  EXPECT_TRUE(problems.empty());
  auto* second = Make("Top2")->AddComponent<TopKeeper>();
  EXPECT_EQ(TopKeeper::Instance(), second);
  EXPECT_EQ(TopKeeperBase::Current(world), second);
  // Both markers are checked into the same list, yet one message is expected: the problem is
  // reported once for the level, not once for each marker.
  first->CheckWiring(world, problems);
  second->CheckWiring(world, problems);
  EXPECT_EQ(problems, (std::vector<std::string>{"TopKeeper: the level has 2 top markers; the spy moves only one"}));
  world.Destroy(second->gameObject());
  Step();
  // The first marker still exists, but the instance does not fall back to it when the latest one
  // is destroyed.
  EXPECT_EQ(TopKeeper::Instance(), nullptr);
}

// One turn at most is added or taken away. -370 becomes -10 and 400 becomes 40, but -725 only
// reaches -365 and is held at -20, where a full wrap would have given -5.
TEST(DragObjectClamp, AnglesAreWrappedOnceThenHeldInsideTheLimits) {
  struct Case {
    float angle, expected;
  } cases[] = {{10, 10}, {95, 80}, {-30, -20}, {-370, -10}, {400, 40}, {-725, -20}, {800, 80}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(DragObject::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
}

class OrbitViewer : public MechanismWorld {
 protected:
  // The target has to be set before the first frame, since that frame copies its position into
  // CameraTarget and places the viewer.
  void SetUp() override {
    Input::Reset();
    statue = Make("Statue");
    statue->transform()->set_position({0, 0, 4});
    viewer = Make("Viewer")->AddComponent<DragObject>();
    viewer->target = statue->transform();
    Frame();
  }
  // Input is global, so a button left down here would leak into the next test.
  void TearDown() override { Input::Reset(); }
  // One frame of input: `feed` reports the frame's events before the world runs it.
  template <class F>
  void Frame(F&& feed) {
    Input::state().BeginFrame();
    feed(Input::state());
    Step();
  }
  void Frame() {
    Frame([](InputState&) {});
  }
  // Measured from CameraTarget, the orbit centre, and not from the statue, which a middle drag can
  // move.
  float Distance() const { return (viewer->transform()->position() - viewer->CameraTarget).magnitude(); }

  GameObject* statue = nullptr;
  DragObject* viewer = nullptr;
};

TEST_F(OrbitViewer, TheFirstFrameSetsTheViewerUpLookingAtTheTarget) {
  EXPECT_EQ(viewer->CameraTarget, (Vector3{0, 0, 4}));
  // The point {0, 0, 1} is 3 short of the target at z 4. The 30 degree pitch turns it about the
  // world origin, not about the target, so on this frame the viewer is about 3.17 away; the
  // distance of 3 holds once dragging starts.
  const Vector3 expected = Quaternion::Euler(30, 0, 0) * Vector3{0, 0, 1};
  EXPECT_NEAR((viewer->transform()->position() - expected).magnitude(), 0, 1e-4f);
  const Vector3 toTarget = (viewer->CameraTarget - viewer->transform()->position()).normalized();
  EXPECT_NEAR(Vector3::Dot(viewer->transform()->forward(), toTarget), 1, 1e-4f);
}

TEST_F(OrbitViewer, RightDraggingOrbitsAtTheDistanceAndHoldsThePitchAtItsLimits) {
  Frame([](InputState& in) { in.MouseButtonDown(1); });
  Frame([](InputState& in) { in.MouseMove({100, -1000}); });  // far down: pitch up past the top
  EXPECT_FLOAT_EQ(viewer->y, 80);
  EXPECT_NEAR(Distance(), 3, 1e-3f);
  EXPECT_NEAR(viewer->transform()->eulerAngles().x, 80, 0.05f);
  Frame([](InputState& in) { in.MouseMove({100, 3000}); });
  EXPECT_FLOAT_EQ(viewer->y, -20);
  EXPECT_NEAR(Distance(), 3, 1e-3f);
  const float yaw = viewer->x;
  Frame([](InputState& in) { in.MouseMove({150, 3000}); });  // 50 pixels right: 5 axis units
  // Yaw gains 250 * 0.02 = 5 degrees per axis unit, so 5 units add 25. The difference is compared
  // because the earlier moves have already turned the viewer.
  EXPECT_NEAR(viewer->x - yaw, 5 * 250 * 0.02f, 1e-3f);
}

TEST_F(OrbitViewer, TheWheelZoomsBetweenOneAndFiveAndNoFurther) {
  // More notches than needed are sent, so the distance must stop exactly at the limit; one more
  // notch then shows that it stays there.
  for (int i = 0; i < 30; ++i) Frame([](InputState& in) { in.MouseWheel(-1); });  // pull back
  EXPECT_FLOAT_EQ(viewer->normalDistance, 5);
  EXPECT_NEAR(Distance(), 5, 1e-3f);
  Frame([](InputState& in) { in.MouseWheel(-1); });
  EXPECT_FLOAT_EQ(viewer->normalDistance, 5);
  for (int i = 0; i < 50; ++i) Frame([](InputState& in) { in.MouseWheel(1); });
  EXPECT_FLOAT_EQ(viewer->normalDistance, 1);
  EXPECT_NEAR(Distance(), 1, 1e-3f);
  Frame([](InputState& in) { in.MouseWheel(1); });
  EXPECT_FLOAT_EQ(viewer->normalDistance, 1);
}

TEST_F(OrbitViewer, WithoutMouseButtonsItOnlyKeepsLookingAtTheOrbitCentre) {
  // This spot is about 5.1 from the orbit centre, not 3, so recomputing the orbit would move the
  // viewer and fail the exact comparison below.
  viewer->transform()->set_position({3, 1, 0});
  Frame([](InputState& in) {
    in.TouchDown(0, {100, 100});
    in.MouseMove({300, 300});
  });
  Frame([](InputState& in) { in.TouchMove(0, {200, 150}); });
  EXPECT_EQ(viewer->transform()->position(), (Vector3{3, 1, 0}));
  const Vector3 toTarget = (viewer->CameraTarget - viewer->transform()->position()).normalized();
  EXPECT_NEAR(Vector3::Dot(viewer->transform()->forward(), toTarget), 1, 1e-4f);
  EXPECT_EQ(statue->transform()->position(), (Vector3{0, 0, 4}));
}

TEST_F(OrbitViewer, MiddleDraggingMovesTheTargetAcrossTheScreenPlaneWhereItWasGrabbed) {
  // The camera is made after SetUp has run the viewer's first frame, so the viewer must be able to
  // find it later than its own start.
  GameObject* eye = Make("Eye");
  eye->set_tag("MainCamera");
  eye->transform()->set_position({0, 0, -10});
  auto* camera = eye->AddComponent<Camera>();
  camera->SetPixelSize(800, 600);
  const Vector3 start = camera->WorldToScreenPoint(statue->transform()->position());
  // The pointer is brought into place before the button goes down, so this jump counts neither as
  // dragging nor in the pitch noted next.
  Frame([&](InputState& in) { in.MouseMove({start.x + 20, start.y}); });
  const float pitch = viewer->y;
  // Grabbed 20 pixels right of its centre, then dragged 100 pixels right and 50 down.
  Frame([](InputState& in) { in.MouseButtonDown(2); });
  // Pressing alone must not pull the statue's centre to the pointer; the 20 pixel offset is kept.
  EXPECT_NEAR(Vector3::Distance(statue->transform()->position(), {0, 0, 4}), 0, 1e-3f);
  Frame([&](InputState& in) { in.MouseMove({start.x + 120, start.y - 50}); });
  const Vector3 now = camera->WorldToScreenPoint(statue->transform()->position());
  // The pointer goes from 20 to 120 pixels right of the start, so the centre moves 100, not 120.
  EXPECT_NEAR(now.x - start.x, 100, 0.5f);
  EXPECT_NEAR(now.y - start.y, -50, 0.5f);
  // An unchanged depth shows that the drag stays in the plane parallel to the screen.
  EXPECT_NEAR(now.z, start.z, 1e-3f);
  // The same drag also tilts the viewer: 50 pixels down are -5 axis units, and -5 * 120 * -0.02
  // adds 12 degrees of pitch.
  EXPECT_NEAR(viewer->y - pitch, -5 * 120 * -0.02f, 1e-3f);
  // Releasing leaves it there.
  const Vector3 dropped = statue->transform()->position();
  Frame([](InputState& in) { in.MouseButtonUp(2); });
  Frame([&](InputState& in) { in.MouseMove({start.x - 300, start.y}); });
  EXPECT_EQ(statue->transform()->position(), dropped);
}

}  // namespace
}  // namespace tiptoe::testing
