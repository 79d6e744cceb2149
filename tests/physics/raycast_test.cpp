// Raycasts: masks, triggers, first hits, rays from inside, and seeded random rays checked against a
// brute-force reference that marches each ray along the shapes' exact distance functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "tests/physics/physics_fixture.h"

namespace tiptoe::testing {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  // Wall's front face is at z = 4.5 and its back at 5.5, reaching 5 to each side and 4 up and
  // down. The other four boxes span z 1.5 to 2.5, each in a lane of its own before the wall. A ray
  // along +z from z = 0 therefore meets its lane's box at 1.5, or the wall at 4.5 when that box is
  // left out.
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Wall", {0, 0, 5}, {10, 8, 1});
    Box("Volume", {0, 0, 2}, {2, 2, 1}, true);
    Box("Guard", {3, 0, 2}, {1, 2, 1}, false, "Police");
    Box("Marker", {-3, 0, 2}, {1, 2, 1}, false, "IgnoreIndicatorRaycast");
    Box("Hidden", {0, 3, 2}, {1, 1, 1}, false, "Ignore Raycast");
  }
  PhysicsWorld& physics() { return world.GetSystem<PhysicsWorld>(); }
};

struct RayCase {
  const char* name;
  Vector3 origin, direction;
  float maxDistance;
  int mask;  // 0: the default layers
  QueryTriggerInteraction triggers;
  const char* expected;  // "" for no hit
  float distance;
  bool faulty;  // one error line in the log, and no hit
};

class RaycastTable : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTable, FirstHitOnly) {
  const RayCase& c = GetParam();
  // Masks 0 and 1 are markers, not real masks, so a case cannot ask for an empty mask or for layer
  // 0 alone. Layer names are looked up here because the table is built before SetUp has loaded the
  // project settings.
  int mask = c.mask;
  if (mask == 0) mask = Physics::DefaultRaycastLayers;
  if (mask == 1) mask = ~LayerMask::GetMask({"Police", "IgnoreIndicatorRaycast"});
  RaycastHit hit;
  Log::StartCapture();
  bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, mask, c.triggers);
  std::vector<Log::Line> lines = Log::StopCapture();
  // An ASSERT, so that `lines[0]` exists when it is read below. Cases that are not faulty must log
  // nothing at all, even when they miss.
  ASSERT_EQ(lines.size(), c.faulty ? 1u : 0u);
  if (c.faulty) {
    EXPECT_TRUE(lines[0].error);
    EXPECT_NE(lines[0].text.find("Physics.Raycast"), std::string::npos) << lines[0].text;
  }
  if (std::string(c.expected).empty()) {
    // The collider's name is read only after a hit, because a miss has none to name.
    EXPECT_FALSE(got) << (got ? hit.collider->gameObject()->name() : "");
    return;
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
  // Dividing by the largest component first keeps the squared length in float range. The square of
  // 3e38 would overflow and that of 1e-30 would vanish; after the division both become 1. A zero
  // direction never gets here, since that case expects no hit and has returned.
  float largest = std::max({std::fabs(c.direction.x), std::fabs(c.direction.y), std::fabs(c.direction.z)});
  Vector3 d = (c.direction / largest).normalized();  // tiny and huge directions too
  EXPECT_NEAR((hit.point - (c.origin + d * c.distance)).magnitude(), 0.0f, 1e-5f);
  EXPECT_EQ(hit.transform, hit.collider->transform());
}

INSTANTIATE_TEST_SUITE_P(
    Raycasts, RaycastTable,
    ::testing::Values(
        RayCase{"TriggerFirstByDefault",
                {0, 0, 0},
                {0, 0, 1},
                100,
                0,
                QueryTriggerInteraction::UseGlobal,
                "Volume",
                1.5f,
                false},
        RayCase{"TriggersIgnored", {0, 0, 0}, {0, 0, 1}, 100, 0, QueryTriggerInteraction::Ignore, "Wall", 4.5f, false},
        RayCase{"TooShort", {0, 0, 0}, {0, 0, 1}, 1.4f, 0, QueryTriggerInteraction::UseGlobal, "", 0, false},
        RayCase{"ExactlyLongEnough",
                {0, 0, 0},
                {0, 0, 1},
                1.5f,
                0,
                QueryTriggerInteraction::UseGlobal,
                "Volume",
                1.5f,
                false},
        RayCase{"UnnormalisedDirection",
                {0, 0, 0},
                {0, 0, 7},
                100,
                0,
                QueryTriggerInteraction::Ignore,
                "Wall",
                4.5f,
                false},
        RayCase{"GuardSeenByDefault",
                {3, 0, 0},
                {0, 0, 1},
                100,
                0,
                QueryTriggerInteraction::UseGlobal,
                "Guard",
                1.5f,
                false},
        RayCase{"GuardIgnoredBySectorMask",
                {3, 0, 0},
                {0, 0, 1},
                100,
                1,
                QueryTriggerInteraction::UseGlobal,
                "Wall",
                4.5f,
                false},
        RayCase{"MarkerIgnoredBySectorMask",
                {-3, 0, 0},
                {0, 0, 1},
                100,
                1,
                QueryTriggerInteraction::UseGlobal,
                "Wall",
                4.5f,
                false},
        RayCase{"IgnoreRaycastLayerSkipped",
                {0, 3, 0},
                {0, 0, 1},
                100,
                0,
                QueryTriggerInteraction::UseGlobal,
                "Wall",
                4.5f,
                false},
        RayCase{"IgnoreRaycastLayerWhenAsked",
                {0, 3, 0},
                {0, 0, 1},
                100,
                ~0,
                QueryTriggerInteraction::UseGlobal,
                "Hidden",
                1.5f,
                false},
        RayCase{"Away", {0, 0, 0}, {0, 0, -1}, 100, 0, QueryTriggerInteraction::UseGlobal, "", 0, false},
        RayCase{"FromInsideTheVolume",
                {0, 0, 2},
                {0, 0, 1},
                100,
                0,
                QueryTriggerInteraction::UseGlobal,
                "Wall",
                2.5f,
                false},
        RayCase{"FromTheVolumeSurfaceInwards",
                {0, 0, 1.5f},
                {0, 0, 1},
                100,
                0,
                QueryTriggerInteraction::UseGlobal,
                "Volume",
                0,
                false},
        RayCase{"FromTheWallSurfaceOutwards",
                {0, 0, 5.5f},
                {0, 0, 1},
                100,
                0,
                QueryTriggerInteraction::UseGlobal,
                "",
                0,
                false},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 100, 0, QueryTriggerInteraction::UseGlobal, "", 0, false},
        RayCase{"NegativeLength", {0, 0, 0}, {0, 0, 1}, -1, 0, QueryTriggerInteraction::UseGlobal, "", 0, false},
        RayCase{"NotANumber", {0, NAN, 0}, {0, 0, 1}, 100, 0, QueryTriggerInteraction::UseGlobal, "", 0, true},
        RayCase{
            "InfiniteOrigin", {0, 0, -INFINITY}, {0, 0, 1}, 100, 0, QueryTriggerInteraction::UseGlobal, "", 0, true},
        RayCase{
            "InfiniteDirection", {0, 0, 0}, {0, 0, INFINITY}, 100, 0, QueryTriggerInteraction::UseGlobal, "", 0, true},
        RayCase{"NotANumberLength", {0, 0, 0}, {0, 0, 1}, NAN, 0, QueryTriggerInteraction::UseGlobal, "", 0, true},
        RayCase{"NoLimit", {0, 0, 0}, {0, 0, 1}, INFINITY, 0, QueryTriggerInteraction::Ignore, "Wall", 4.5f, false},
        RayCase{
            "TinyDirection", {0, 0, 0}, {0, 0, 1e-30f}, 100, 0, QueryTriggerInteraction::Ignore, "Wall", 4.5f, false},
        RayCase{
            "HugeDirection", {0, 0, 0}, {0, 0, 3e38f}, 100, 0, QueryTriggerInteraction::Ignore, "Wall", 4.5f, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers);
  // The other boxes lie off the axis, so only Volume at 1.5 and Wall at 4.5 are met, and the
  // trigger is listed along with the solid one.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject()->name(), "Volume");
  EXPECT_EQ(hits[1].collider->gameObject()->name(), "Wall");
  EXPECT_FLOAT_EQ(hits[1].normal.z, -1.0f);
}

TEST_F(RaycastTest, HitsOnBodiesNameTheBodyAndMoveWithIt) {
  GameObject* crate = Box("Crate", {0, 0, -3}, {1, 1, 1});
  Rigidbody* rb = Body(crate);
  // Body leaves gravity off by default, so the crate moves along z only and stays in the ray's
  // path.
  rb->set_velocity({0, 0, -1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
  Steps(50);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
  // Fifty ticks of 0.02 s at speed 1 move the crate by 1, so its near face goes from 2.5 to 3.5.
  // The wider tolerance leaves room for rounding over the fifty steps.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  crate->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit)) << "an inactive collider is not hit";
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingColliders) {
  // The sphere reaches from z 1.85 to 4.55, so it overlaps Wall's face at 4.5 by only 0.05. Guard,
  // Marker and Hidden are about 2.6 from its centre, out of reach of 1.35.
  auto found = Physics::OverlapSphere({0, 0, 3.2f}, 1.35f);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject()->name());
  // The order is part of the check: Wall comes first although Volume is nearer, so the result is
  // not sorted by distance.
  EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Volume"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3.2f}, 1.35f, ~0, QueryTriggerInteraction::Ignore).size() == 1);
}

// --- random rays against a brute-force reference --------------------------------------------------

struct D3 {
  // The reference works in doubles, so its own rounding stays far below the tolerance of about
  // 1e-4 used against the engine's floats.
  double x = 0, y = 0, z = 0;
};
D3 operator+(D3 a, D3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator-(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator*(D3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Len(D3 a) { return std::sqrt(Dot(a, a)); }
D3 D(Vector3 v) { return {v.x, v.y, v.z}; }

// A collider as the reference sees it: world pose and scaled sizes, and its exact distance function.
struct RefShape {
  // Borrowed from the world, which must outlive the shape. It also ties a reference hit to the
  // collider the engine reports.
  Collider* collider;
  ColliderShape shape;
  D3 centre;
  double rot[9];  // rows of world-from-local
  D3 half;        // box
  double radius = 0, halfSegment = 0;
  int axis = 1;
  double bound = 0;  // radius of a sphere around the shape

  // Multiplies by the transpose of `rot`, which for a rotation is the inverse. Scale is not undone
  // here, because the sizes are stored already scaled.
  D3 Local(D3 p) const {
    D3 r = p - centre;
    return {rot[0] * r.x + rot[3] * r.y + rot[6] * r.z, rot[1] * r.x + rot[4] * r.y + rot[7] * r.z,
            rot[2] * r.x + rot[5] * r.y + rot[8] * r.z};
  }
  // Signed distance from p to the surface: negative inside, zero on it. A positive `grow` moves
  // the surface outwards, a negative one inwards.
  double Distance(D3 p, double grow = 0) const {
    D3 q = Local(p);
    switch (shape) {
      case ColliderShape::Box: {
        // Each part of `d` is how far the point lies beyond a pair of faces. Outside, the positive
        // parts give the distance; inside, the largest negative part does. For a half size of 1 on
        // each axis, the point (2, 0, 0) gives 1 and (0.5, 0, 0) gives -0.5.
        D3 d{std::fabs(q.x) - half.x - grow, std::fabs(q.y) - half.y - grow, std::fabs(q.z) - half.z - grow};
        D3 out{std::max(d.x, 0.0), std::max(d.y, 0.0), std::max(d.z, 0.0)};
        return Len(out) + std::min(std::max({d.x, d.y, d.z}), 0.0);
      }
      case ColliderShape::Sphere:
        return Len(q) - radius - grow;
      case ColliderShape::Capsule: {
        // Taking the clamped value off the axis component leaves the vector from the nearest point
        // of the inner segment. With a half segment of 1, a component of 3 becomes 2 and one of
        // 0.5 becomes 0.
        double* c = axis == 0 ? &q.x : axis == 1 ? &q.y : &q.z;
        *c -= std::clamp(*c, -halfSegment, halfSegment);
        return Len(q) - radius - grow;
      }
      case ColliderShape::Mesh:
        break;
    }
    // Meshes have no distance function here. The huge value carries the march past any length, so
    // a mesh would count as a miss; the random scene creates none.
    return 1e9;
  }
};

// Marches the ray to the shape grown by `grow`. Returns the entry distance or -1.
double March(const RefShape& s, D3 o, D3 d, double maxT, double grow) {
  // Callers only test for a result of at least 0, so -2 counts as a miss just like -1.
  if (s.Distance(o, grow) < 0) return -2;  // starts inside
  double t = 0;
  // Each step goes as far as the nearest surface point in any direction, so it cannot jump over
  // the shape. This needs `d` to have unit length. The cap on steps ends rays that creep along a
  // surface.
  for (int i = 0; i < 100000 && t <= maxT; ++i) {
    double dist = s.Distance(o + d * t, grow);
    if (dist < 1e-9) return t;
    t += dist;
  }
  return -1;
}

// With no hit, `index` stays -1 and `t` holds the ray's length. `ambiguous` means that rounding
// could change the answer, so the caller must not compare this ray.
struct RefHit {
  int index = -1;
  double t = 0;
  bool ambiguous = false;
};

// Finds the nearest eligible shape by marching to each one that the ray comes near. `eligible`
// runs parallel to `shapes`, and `d` must have unit length.
RefHit Reference(const std::vector<RefShape>& shapes, const std::vector<bool>& eligible, D3 o, D3 d, double maxT) {
  RefHit best;
  best.t = maxT;
  std::vector<std::pair<double, int>> hits;
  const double eps = 2e-4;
  for (size_t i = 0; i < shapes.size(); ++i) {
    if (!eligible[i]) continue;
    const RefShape& s = shapes[i];
    D3 toCentre = s.centre - o;
    // The point of the ray nearest the shape's centre, kept within the ray's ends. If even that
    // lies outside the bounding sphere, the shape cannot be hit. The margin of 0.01 leaves room
    // for the shape grown by `eps`.
    double along = std::clamp(Dot(toCentre, d), 0.0, maxT);
    if (Len(toCentre - d * along) > s.bound + 1e-2) continue;
    double start = s.Distance(o);
    if (std::fabs(start) < eps) best.ambiguous = true;  // starts on the surface
    // A ray that starts inside a shape does not hit it, the same rule that the table above checks
    // on the engine.
    if (start < 0) continue;
    double shrunk = March(s, o, d, maxT, -eps);
    double grown = March(s, o, d, maxT + eps, eps);
    double exact = March(s, o, d, maxT, 0);
    // The ray grazes if it meets only one of the two variants, or meets them more than 20 * eps =
    // 0.004 apart. Head-on, a flat face gives 2 * eps = 0.0004, so the limit is passed when the
    // ray runs within about 6 degrees of the face.
    if ((shrunk >= 0) != (grown >= 0) || (grown >= 0 && (shrunk < 0 || shrunk - grown > 20 * eps)))
      best.ambiguous = true;  // grazing
    if (exact >= 0) hits.emplace_back(exact, static_cast<int>(i));
  }
  std::sort(hits.begin(), hits.end());
  if (!hits.empty()) {
    best.index = hits[0].second;
    best.t = hits[0].first;
    // Two shapes less than 0.001 apart could swap places in float precision, and a hit that close
    // to the ray's end could be lost.
    if (hits.size() > 1 && hits[1].first - hits[0].first < 1e-3) best.ambiguous = true;
    if (maxT - best.t < 1e-3) best.ambiguous = true;
  }
  return best;
}

TEST(RaycastReference, ThousandsOfRandomRaysMatchTheExactReference) {
  PhysicsSettings::ReloadProject();
  World world;
  std::mt19937 rng(20261222);
  auto uni = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const int layers[] = {0, 2, LayerMask::NameToLayer("Police"), LayerMask::NameToLayer("Wall")};

  std::vector<GameObject*> objects;
  for (int i = 0; i < 80; ++i) {
    GameObject* go = world.CreateGameObject("Shape" + std::to_string(i));
    go->set_layer(layers[pick(4)]);
    go->transform()->set_position(
        {static_cast<float>(uni(-8, 8)), static_cast<float>(uni(-3, 3)), static_cast<float>(uni(-8, 8))});
    go->transform()->set_rotation(Quaternion::Euler(static_cast<float>(uni(0, 360)), static_cast<float>(uni(0, 360)),
                                                    static_cast<float>(uni(0, 360))));
    go->transform()->set_localScale(
        {static_cast<float>(uni(0.5, 2)), static_cast<float>(uni(0.5, 2)), static_cast<float>(uni(0.5, 2))});
    Vector3 centre{static_cast<float>(uni(-0.5, 0.5)), static_cast<float>(uni(-0.5, 0.5)),
                   static_cast<float>(uni(-0.5, 0.5))};
    Collider* c = nullptr;
    switch (pick(3)) {
      case 0: {
        auto* b = go->AddComponent<BoxCollider>();
        b->center = centre;
        b->size = {static_cast<float>(uni(0.2, 3)), static_cast<float>(uni(0.2, 3)), static_cast<float>(uni(0.2, 3))};
        c = b;
        break;
      }
      case 1: {
        auto* s = go->AddComponent<SphereCollider>();
        s->center = centre;
        s->radius = static_cast<float>(uni(0.2, 1.2));
        c = s;
        break;
      }
      default: {
        auto* k = go->AddComponent<CapsuleCollider>();
        k->center = centre;
        k->radius = static_cast<float>(uni(0.2, 0.8));
        k->height = static_cast<float>(uni(0.2, 4));
        // An axis index from 0 to 2, the same numbering that RefShape::axis uses for x, y and z.
        k->direction = pick(3);
        c = k;
        break;
      }
    }
    c->isTrigger = pick(4) == 0;
    objects.push_back(go);
  }
  // Half of them move with bodies (kinematic, so that they stay put) to cover compound children.
  for (size_t i = 0; i < objects.size(); i += 2) objects[i]->AddComponent<Rigidbody>()->isKinematic = true;
  world.Tick(0.02f);

  // The reference builds its shapes from the transforms, by the documented scaling rules.
  std::vector<RefShape> shapes;
  for (GameObject* go : objects) {
    Collider* c = go->GetComponent<Collider>();
    ColliderGeometry g = c->geometry();
    Transform* t = go->transform();
    Vector3 s = t->lossyScale();
    // The values follow the order of RefShape's fields, so a field added there must be added here
    // too. TransformPoint already applies position, rotation and scale to the collider's centre.
    RefShape r{c, g.shape, D(t->TransformPoint(g.center)), {}, {}, 0, 0, g.direction, 0};
    Quaternion q = t->rotation();
    Vector3 ax[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
    // The rotated local axes become the columns of `rot`. Local then projects a point onto each of
    // them.
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) r.rot[row * 3 + col] = ax[col][row];
    // Absolute values, so a mirrored scale would still give positive sizes.
    double sx = std::fabs(s.x), sy = std::fabs(s.y), sz = std::fabs(s.z);
    if (g.shape == ColliderShape::Box) {
      r.half = {g.size.x * sx / 2, g.size.y * sy / 2, g.size.z * sz / 2};
      r.bound = Len(r.half);
    } else if (g.shape == ColliderShape::Sphere) {
      // A sphere stays a sphere under uneven scale: the largest of the three factors sets its
      // radius.
      r.radius = g.radius * std::max({sx, sy, sz});
      r.bound = r.radius;
    } else {
      double scales[3] = {sx, sy, sz};
      // The radius takes the larger scale across the axis, the height the scale along it. Radius
      // 0.5 and height 2 along y with scale (1, 2, 1.5) give a radius of 0.75 and a half segment
      // of 2 - 0.75 = 1.25. A capsule shorter than its own width gets a half segment of 0 and
      // becomes a sphere.
      double across = g.direction == 0 ? std::max(sy, sz) : g.direction == 1 ? std::max(sx, sz) : std::max(sx, sy);
      r.radius = g.radius * across;
      r.halfSegment = std::max(0.0, g.height * scales[g.direction] / 2 - r.radius);
      r.bound = r.radius + r.halfSegment;
    }
    shapes.push_back(r);
  }

  PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
  int checked = 0, hitsSeen = 0, skipped = 0;
  for (int i = 0; i < 4000; ++i) {
    D3 o{uni(-10, 10), uni(-4, 4), uni(-10, 10)};
    D3 d{uni(-1, 1), uni(-0.5, 0.5), uni(-1, 1)};
    // Very short directions are dropped before the division below, which makes the unit length
    // that March relies on.
    if (Len(d) < 0.1) continue;
    d = d * (1 / Len(d));
    double maxT = uni(1, 12);
    int mask = pick(3) == 0 ? ~0 : Physics::DefaultRaycastLayers;
    bool triggers = pick(2) == 0;
    // Applies the same trigger rule and layer mask that the engine is given below, so both sides
    // choose among the same shapes.
    std::vector<bool> eligible;
    for (const RefShape& s : shapes)
      eligible.push_back((!s.collider->isTrigger || triggers) && ((mask >> s.collider->gameObject()->layer()) & 1));
    RefHit ref = Reference(shapes, eligible, o, d, maxT);
    if (ref.ambiguous) {
      ++skipped;
      continue;
    }
    RaycastHit hit;
    // Rounding to float shifts the ray slightly. That is why rays whose answer hangs on such a
    // shift were skipped above.
    Vector3 of{static_cast<float>(o.x), static_cast<float>(o.y), static_cast<float>(o.z)};
    Vector3 df{static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z)};
    bool got = physics.Raycast(of, df, hit, static_cast<float>(maxT), mask,
                               triggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore);
    ++checked;
    // Stops at the first mismatch, so once past the check for a miss, `ref.index` is a valid index
    // into `shapes`.
    ASSERT_EQ(got, ref.index >= 0) << "ray " << i << " engine " << (got ? hit.collider->gameObject()->name() : "-")
                                   << " at " << (got ? hit.distance : 0.0f) << ", reference "
                                   << (ref.index >= 0
                                           ? shapes[static_cast<size_t>(ref.index)].collider->gameObject()->name()
                                           : "-")
                                   << " at " << ref.t << " of " << maxT;
    if (!got) continue;
    ++hitsSeen;
    ASSERT_EQ(hit.collider, shapes[static_cast<size_t>(ref.index)].collider) << "ray " << i;
    // The tolerance grows with distance, as float error does: 2e-4 for a hit 10 away.
    EXPECT_NEAR(hit.distance, ref.t, 1e-4 + 1e-5 * ref.t)
        << "ray " << i << " on " << hit.collider->gameObject()->name() << " shape "
        << static_cast<int>(shapes[static_cast<size_t>(ref.index)].shape) << " body " << (hit.rigidbody != nullptr);
    // The normal must lead straight out of the surface at the hit point.
    const RefShape& s = shapes[static_cast<size_t>(ref.index)];
    D3 p = o + d * ref.t;
    // A step of 0.001 along the right normal must raise the distance by the same amount. On a flat
    // face, the tolerance of a tenth allows a tilt of up to about 26 degrees.
    EXPECT_NEAR(s.Distance(p + D(hit.normal) * 1e-3), 1e-3, 1e-4)
        << "ray " << i << " on " << hit.collider->gameObject()->name() << " normal " << hit.normal.x << ","
        << hit.normal.y << "," << hit.normal.z << " shape " << static_cast<int>(s.shape) << " t " << ref.t;
    EXPECT_NEAR(hit.normal.magnitude(), 1.0f, 1e-4f);
  }
  // These bounds keep the test from passing on too little: of 4000 rays, more than 3500 must be
  // compared and more than 800 must hit. Widening the rules for skipping rays can break them.
  EXPECT_GT(checked, 3500);
  EXPECT_GT(hitsSeen, 800);
  EXPECT_LT(skipped, 300);
  std::cout << checked << " rays checked, " << hitsSeen << " hits, " << skipped << " grazing or tied rays skipped\n";
}

}  // namespace
}  // namespace tiptoe::testing
