// A figure's centre of mass pinned to its marker: the marker's position in the figure's own frame,
// followed frame by frame, and left alone without a marker.
#include "game/player/fix_mass_center.h"

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

using FixMassCenterTest = SceneFixture;

TEST_F(FixMassCenterTest, TheMarkersLocalPositionIsTheCentreOfMassEveryFrame) {
  // Placed and turned away from the origin, so that a world position would not pass for the local one.
  GameObject* figure = Make("Figure");
  figure->transform()->set_position({3, 1, -2});
  figure->transform()->set_eulerAngles({0, 90, 0});
  auto* body = figure->AddComponent<Rigidbody>();
  body->useGravity = false;
  GameObject* marker = Make("Centre", figure);
  marker->transform()->set_localPosition({0, -0.4f, 0.2f});
  figure->AddComponent<FixMassCenter>()->missCenter = marker->transform();

  Step();
  EXPECT_LT(Vector3::Distance(body->centerOfMass(), {0, -0.4f, 0.2f}), 1e-5f);
  EXPECT_LT(Vector3::Distance(body->worldCenterOfMass(), marker->transform()->position()), 1e-4f);
  marker->transform()->set_localPosition({0, -0.9f, 0});
  Step();
  EXPECT_LT(Vector3::Distance(body->centerOfMass(), {0, -0.9f, 0}), 1e-5f);
}

TEST_F(FixMassCenterTest, WithoutAMarkerTheBodyKeepsItsOwnCentre) {
  GameObject* figure = Make("Figure");
  auto* body = figure->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->set_centerOfMass({0, 0.5f, 0});
  figure->AddComponent<FixMassCenter>();
  Step(2);
  EXPECT_LT(Vector3::Distance(body->centerOfMass(), {0, 0.5f, 0}), 1e-6f);
}

}  // namespace
}  // namespace tiptoe::testing
