// The level camera: its field of view from the screen's shape, the opening move on the first
// press (not restarted by later presses) and the return move after the back button.
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "tests/player/spy_world.h"

namespace tiptoe::testing {
namespace {

TEST(CameraFieldOfView, FollowsTheScreenShapeAndNeverGoesBelow53) {
  struct Case {
    int width, height;
    float degrees;
  } cases[] = {{1080, 1920, 60.5556f}, {1080, 1440, 53.0f}, {1920, 1080, 53.0f}, {540, 960, 60.5556f}, {1, 1, 53.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(CameraMgr::FieldOfViewFor(c.width, c.height), c.degrees, 1e-3f) << c.width << "x" << c.height;
}

class CameraMgrTest : public SpyWorld {
 protected:
  const Vector3 kTitlePos{0, 20, -10};
  const Vector3 kPlayPos{0, 12, -6};

  void MakeCamera() {
    GameObject* cam = Make("LevelCamera");
    cam->transform()->set_position(kPlayPos);
    cam->transform()->set_eulerAngles({60, 0, 0});
    GameObject* title = Make("TitlePose", cam);
    title->transform()->set_position(kTitlePos);
    title->transform()->set_eulerAngles({40, 0, 0});
    camera = cam->AddComponent<Camera>();
    // Fields are set before Awake in a scene file; here the component is made first, so run the
    // creation step again the way the loader would.
    mgr = cam->AddComponent<CameraMgr>();
    mgr->PrepairTrans = title->transform();
    mgr->Cam = camera;
    mgr->Awake();
  }
  ~CameraMgrTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

  Camera* camera = nullptr;
  CameraMgr* mgr = nullptr;
};

TEST_F(CameraMgrTest, CreationSetsTheFieldOfViewAndTheFirstFrameShowsTheTitlePose) {
  Screen::SetSize(1080, 1440);
  MakeCamera();
  EXPECT_NEAR(camera->fieldOfView, 53.0f, 1e-4f);
  EXPECT_EQ(CameraMgr::Instance(), mgr);
  Step();
  EXPECT_NEAR(Vector3::Distance(mgr->transform()->position(), kTitlePos), 0, 1e-4f);
}

TEST_F(CameraMgrTest, TheFirstPressGlidesToThePlayPoseAndASecondPressDoesNotRestartIt) {
  MakeCamera();
  Step();
  Stick(1, 0);
  StepSeconds(0.6f);
  const Vector3 halfway = mgr->transform()->position();
  EXPECT_GT(Vector3::Distance(halfway, kTitlePos), 0.5f);
  Release();
  Stick(0, 1);  // a second press while the move runs
  StepSeconds(0.5f);
  EXPECT_NEAR(Vector3::Distance(mgr->transform()->position(), kPlayPos), 0, 1e-3f);
  EXPECT_NEAR(mgr->transform()->eulerAngles().x, 60, 0.01f);
}

TEST_F(CameraMgrTest, AfterTheBackButtonTheNextCameraStartsAtPlayAndGlidesBackOnce) {
  CameraMgr::s_bReturnFlag = true;
  MakeCamera();
  Step();
  EXPECT_FALSE(CameraMgr::s_bReturnFlag);
  EXPECT_LT(Vector3::Distance(mgr->transform()->position(), kPlayPos), 0.5f);
  StepSeconds(1.1f);
  EXPECT_NEAR(Vector3::Distance(mgr->transform()->position(), kTitlePos), 0, 1e-3f);
  EXPECT_NEAR(mgr->transform()->eulerAngles().x, 40, 0.01f);
}

}  // namespace
}  // namespace tiptoe::testing
