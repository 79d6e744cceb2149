// The visitor query under every raycast, the answers it takes, faulty rays, and the fan of rays
// checked against single raycasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "tests/physics/physics_fixture.h"

namespace tiptoe::testing {
namespace {

// Three boxes in a row along +z and a trigger volume in front of them.
class RayQueryTest : public PhysicsTest {
 protected:
  // The three solid boxes are 1 deep, so a ray from the origin along +z meets their front faces at
  // 1.5, 3.5 and 5.5. Volume spans z 0.75 to 1.25, ahead of them all. The distances and hit counts
  // in the tests below rest on these positions.
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Near", {0, 0, 2}, {1, 1, 1});
    Box("Middle", {0, 0, 4}, {1, 1, 1});
    Box("Far", {0, 0, 6}, {1, 1, 1});
    Box("Volume", {0, 0, 1}, {2, 2, 0.5f}, true);
  }

  // `names` and `distances` run in parallel and keep the order in which the visitor was called,
  // which need not be the order along the ray.
  struct Seen {
    std::vector<std::string> names;
    std::vector<float> distances;
    bool accepted = false;
  };
  // Casts along +z from the origin, answering each hit with `answer`.
  Seen Cast(const std::function<RayHitAction(const std::string&)>& answer,
            QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) {
    Seen seen;
    seen.accepted = Physics::CastRay(
        {0, 0, 0}, {0, 0, 1}, 100,
        [&](const RaycastHit& hit) {
          const std::string& name = hit.collider->gameObject()->name();
          seen.names.push_back(name);
          seen.distances.push_back(hit.distance);
          // The ray starts at the origin with a unit direction along z, so the hit point's z
          // equals the distance. The normal is -1 in z because the ray meets front faces only.
          EXPECT_NEAR(hit.point.z, hit.distance, 1e-5f);
          EXPECT_FLOAT_EQ(hit.normal.z, -1.0f);
          return answer(name);
        },
        Physics::AllLayers, triggers);
    return seen;
  }
};

// Takes a copy, so the caller's visiting order survives. Tests compare sorted names where the
// order of visits does not matter.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(RayQueryTest, ContinueReportsEveryHitOnce) {
  Seen seen = Cast([](const std::string&) { return RayHitAction::Continue; });
  EXPECT_EQ(Sorted(seen.names), (std::vector<std::string>{"Far", "Middle", "Near"}));
  EXPECT_TRUE(seen.accepted);
  for (size_t i = 0; i < seen.names.size(); ++i) {
    // A front face lies half a unit before the box's centre: Near at 2 - 0.5 = 1.5, Middle at 4 -
    // 0.5 = 3.5, Far at 6 - 0.5 = 5.5.
    float expected = seen.names[i] == "Near" ? 1.5f : seen.names[i] == "Middle" ? 3.5f : 5.5f;
    EXPECT_NEAR(seen.distances[i], expected, 1e-5f) << seen.names[i];
  }
}

TEST_F(RayQueryTest, FilterKeepsTheRayLong) {
  // A filtered hit neither shortens the ray nor counts as accepted, so all three boxes are still
  // visited while the result is false.
  Seen seen = Cast([](const std::string&) { return RayHitAction::Filter; });
  EXPECT_EQ(Sorted(seen.names), (std::vector<std::string>{"Far", "Middle", "Near"}));
  EXPECT_FALSE(seen.accepted) << "every hit was filtered";

  // Filtering the nearest and clipping the rest finds the nearest of the rest.
  std::string nearest;
  Physics::CastRay(
      {0, 0, 0}, {0, 0, 1}, 100,
      [&](const RaycastHit& hit) {
        if (hit.collider->gameObject()->name() == "Near") return RayHitAction::Filter;
        // Overwriting is enough to find the nearest, because a clip shortens the ray to that hit.
        // If Far comes first, Middle at 3.5 replaces it; if Middle comes first, Far at 5.5 is out
        // of reach.
        nearest = hit.collider->gameObject()->name();
        return RayHitAction::Clip;
      },
      Physics::AllLayers, QueryTriggerInteraction::Ignore);
  EXPECT_EQ(nearest, "Middle");
}

TEST_F(RayQueryTest, StopEndsTheQuery) {
  Seen seen = Cast([](const std::string&) { return RayHitAction::Stop; });
  // Only the number of hits is checked, since any of the three boxes may be the first one visited.
  EXPECT_EQ(seen.names.size(), 1u);
  EXPECT_TRUE(seen.accepted);
  // Stopping at the middle box still reports whatever came before it, never anything after.
  seen = Cast([](const std::string& name) { return name == "Middle" ? RayHitAction::Stop : RayHitAction::Continue; });
  ASSERT_FALSE(seen.names.empty());
  EXPECT_EQ(seen.names.back(), "Middle");
}

TEST_F(RayQueryTest, ClipDropsHitsBeyondTheClip) {
  Seen seen =
      Cast([](const std::string& name) { return name == "Middle" ? RayHitAction::Clip : RayHitAction::Continue; });
  // Clipping at Middle cuts the ray to 3.5. A hit already handed to the visitor cannot be taken
  // back, so this also needs Middle to be visited before Far.
  EXPECT_EQ(Sorted(seen.names), (std::vector<std::string>{"Middle", "Near"})) << "Far lies beyond the clipped ray";
  // Clipping every hit leaves the nearest last, as Raycast finds it.
  seen = Cast([](const std::string&) { return RayHitAction::Clip; });
  ASSERT_FALSE(seen.names.empty());
  EXPECT_EQ(seen.names.back(), "Near");
  // With every hit clipping, the ray only gets shorter, so no distance may exceed the one before
  // it. Equal distances are allowed.
  for (size_t i = 1; i < seen.distances.size(); ++i) EXPECT_LE(seen.distances[i], seen.distances[i - 1]);
}

TEST_F(RayQueryTest, VisitorMayRunQueriesOfItsOwn) {
  Seen plain = Cast([](const std::string&) { return RayHitAction::Continue; });
  // The inner ray starts at x = -5 level with Middle and runs along +x, so it meets Middle's side
  // face at x = -0.5, 4.5 away and within its length of 10.
  Seen nested = Cast([](const std::string&) {
    RaycastHit sideways;
    EXPECT_TRUE(Physics::Raycast({-5, 0, 4}, {1, 0, 0}, sideways, 10));
    EXPECT_EQ(sideways.collider->gameObject()->name(), "Middle");
    return RayHitAction::Continue;
  });
  // Compared unsorted on purpose: a query run inside the visitor must not disturb the outer walk,
  // not even its order.
  EXPECT_EQ(nested.names, plain.names);
}

TEST_F(RayQueryTest, MaskAndTriggerRuleComeBeforeTheVisitor) {
  // The three solid boxes and Volume make four once triggers are let in.
  EXPECT_EQ(
      Cast([](const std::string&) { return RayHitAction::Continue; }, QueryTriggerInteraction::Collide).names.size(),
      4u);
  // Moving Middle to another layer after the scene is built must take effect in the very next
  // query, with no tick in between.
  world.Find("Middle")->set_layer(Layer("Police"));
  std::vector<std::string> names;
  Physics::CastRay(
      {0, 0, 0}, {0, 0, 1}, 100,
      [&](const RaycastHit& hit) {
        names.push_back(hit.collider->gameObject()->name());
        return RayHitAction::Continue;
      },
      ~LayerMask::GetMask({"Police"}), QueryTriggerInteraction::Ignore);
  EXPECT_EQ(Sorted(names), (std::vector<std::string>{"Far", "Near"}));
}

// A guard's vision as game code writes it: its own colliders and fragments do not block it.
TEST_F(RayQueryTest, VisionSkipsOwnCollidersAndFragments) {
  GameObject* guard = world.CreateGameObject("Guard");
  // GuardBody spans z -0.1 to 0.5 and Shard 0.6 to 0.8. From z = -1 the ray therefore meets
  // GuardBody at 0.9, Shard at 1.6 and Near at 2.5, so both have to be filtered for Near to be the
  // answer.
  GameObject* body = Box("GuardBody", {0, 0, 0.2f}, {0.6f, 0.6f, 0.6f});
  body->transform()->SetParent(guard->transform());
  Box("Shard", {0, 0, 0.7f}, {0.2f, 0.2f, 0.2f})->set_tag("Fragment");
  auto vision = [&](const RaycastHit& hit) {
    GameObject* go = hit.collider->gameObject();
    // Only the direct parent is compared, so a collider nested deeper under the guard would still
    // block the view.
    if (go->CompareTag("Fragment") || go->transform()->parent() == guard->transform()) return RayHitAction::Filter;
    return RayHitAction::Clip;
  };
  std::string seen;
  bool blocked = Physics::CastRay(
      {0, 0, -1}, {0, 0, 1}, 10,
      [&](const RaycastHit& hit) {
        RayHitAction action = vision(hit);
        // Each clip overwrites the name, and since clips only shorten the ray, the last one left
        // is the nearest blocker.
        if (action == RayHitAction::Clip) seen = hit.collider->gameObject()->name();
        return action;
      },
      Physics::AllLayers, QueryTriggerInteraction::Ignore);
  EXPECT_TRUE(blocked);
  EXPECT_EQ(seen, "Near");
  RaycastHit plain;
  ASSERT_TRUE(Physics::Raycast({0, 0, -1}, {0, 0, 1}, plain, 10, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(plain.collider->gameObject()->name(), "GuardBody") << "without the visitor the guard's own body blocks";
}

// Every query answers a faulty ray with one error line and nothing found.
TEST_F(RayQueryTest, FaultyRaysAreOneErrorLineAndNoHit) {
  struct Faulty {
    const char* name;
    Vector3 origin, direction;
    float length;
  };
  // Plus infinity is not among the faulty lengths, because it stands for a ray without limit; the
  // fan test below uses it that way.
  const Faulty rays[] = {
      {"NotANumberOrigin", {NAN, 0, 0}, {0, 0, 1}, 100},    {"InfiniteOrigin", {0, INFINITY, 0}, {0, 0, 1}, 100},
      {"NotANumberDirection", {0, 0, 0}, {0, 0, NAN}, 100}, {"InfiniteDirection", {0, 0, 0}, {0, -INFINITY, 1}, 100},
      {"NotANumberLength", {0, 0, 0}, {0, 0, 1}, NAN},      {"MinusInfiniteLength", {0, 0, 0}, {0, 0, 1}, -INFINITY},
  };
  for (const Faulty& r : rays) {
    SCOPED_TRACE(r.name);
    // StopCapture ends the capture, so StartCapture must come before each query. The ASSERT leaves
    // only this lambda, yet it keeps `lines[0]` from being read when nothing was logged.
    auto oneErrorLine = [](const char* query) {
      std::vector<Log::Line> lines = Log::StopCapture();
      ASSERT_EQ(lines.size(), 1u) << query;
      EXPECT_TRUE(lines[0].error);
      EXPECT_NE(lines[0].text.find(query), std::string::npos) << lines[0].text;
    };
    RaycastHit hit;
    Log::StartCapture();
    EXPECT_FALSE(Physics::Raycast(r.origin, r.direction, hit, r.length, Physics::AllLayers));
    oneErrorLine("Physics.Raycast");
    Log::StartCapture();
    EXPECT_TRUE(Physics::RaycastAll(r.origin, r.direction, r.length, Physics::AllLayers).empty());
    oneErrorLine("Physics.RaycastAll");
    Log::StartCapture();
    // The result alone would not show that the visitor was called, so a flag checks that a faulty
    // ray never reaches it.
    bool visited = false;
    EXPECT_FALSE(Physics::CastRay(r.origin, r.direction, r.length, [&](const RaycastHit&) {
      visited = true;
      return RayHitAction::Continue;
    }));
    EXPECT_FALSE(visited);
    oneErrorLine("Physics.CastRay");
    // A fan with the faulty ray among good ones: one line for the fan, the good rays still hit.
    const Vector3 good{0, 0, 1};
    const Vector3 directions[] = {good, r.direction, good, r.direction};
    std::vector<RaycastHit> hits;
    Log::StartCapture();
    int count = Physics::RaycastFan(r.origin, directions, hits, r.length, Physics::AllLayers);
    oneErrorLine("Physics.RaycastFan");
    // The fan gives one entry per direction, with a null collider for a miss, so indices match
    // `directions` even when rays fail.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[1].collider, nullptr);
    EXPECT_EQ(hits[3].collider, nullptr);
    // True only for the two cases with a faulty direction. Then entries 0 and 2 still hit and the
    // count is 2. With a faulty origin or length, `r.direction` equals `good`, all four rays share
    // the fault and the count is 0.
    bool rayFault = r.direction.x != good.x || r.direction.y != good.y || !(r.direction.z == good.z);
    EXPECT_EQ(count, rayFault ? 2 : 0);
    EXPECT_EQ(hits[0].collider != nullptr, rayFault);
  }
}

TEST_F(RayQueryTest, ZeroDirectionAndNegativeLengthQuietlyFindNothing) {
  const Vector3 directions[] = {{0, 0, 1}, {0, 0, 0}};
  std::vector<RaycastHit> hits;
  // One capture covers all three queries, and the last line needs it empty: these inputs are plain
  // misses, not errors.
  Log::StartCapture();
  EXPECT_EQ(Physics::RaycastFan({0, 0, 0}, directions, hits, 100), 1);
  EXPECT_EQ(hits[1].collider, nullptr);
  EXPECT_EQ(Physics::RaycastFan({0, 0, 0}, directions, hits, -1), 0);
  EXPECT_FALSE(Physics::CastRay({0, 0, 0}, {0, 0, 0}, 100, [](const RaycastHit&) { return RayHitAction::Continue; }));
  EXPECT_TRUE(Log::StopCapture().empty());
}

// --- the fan against single rays --------------------------------------------------------------------

TEST(RayFan, GivesTheHitsOfSingleRaycasts) {
  // This test does not use the fixture, so it loads the project settings itself before asking for
  // layers by name.
  PhysicsSettings::ReloadProject();
  World world;
  std::mt19937 rng(9);
  auto uni = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  for (int i = 0; i < 120; ++i) {
    GameObject* go = world.CreateGameObject("Shape" + std::to_string(i));
    go->transform()->set_position({uni(-12, 12), uni(-1, 2), uni(-12, 12)});
    go->transform()->set_rotation(Quaternion::Euler(uni(0, 360), uni(0, 360), uni(0, 360)));
    Collider* c = nullptr;
    // Shape, trigger, layer and body follow i modulo 3, 7, 5 and 4. No two of these share a
    // factor, so any two traits meet within 35 shapes, well inside the 120.
    switch (i % 3) {
      case 0:
        c = go->AddComponent<BoxCollider>();
        static_cast<BoxCollider*>(c)->size = {uni(0.3f, 2), 1, uni(0.3f, 2)};
        break;
      case 1:
        c = go->AddComponent<SphereCollider>();
        static_cast<SphereCollider*>(c)->radius = uni(0.2f, 1);
        break;
      default:
        c = go->AddComponent<CapsuleCollider>();
        static_cast<CapsuleCollider*>(c)->radius = uni(0.2f, 0.6f);
        break;
    }
    c->isTrigger = i % 7 == 0;
    if (i % 5 == 0) go->set_layer(Layer("Police"));
    if (i % 4 == 0) go->AddComponent<Rigidbody>()->isKinematic = true;
  }
  // Twins: two boxes in the same place, where only the order of coming into play decides the hit.
  for (const char* name : {"TwinA", "TwinB"}) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->set_position({3, 0.5f, 3});
    go->AddComponent<BoxCollider>();
  }
  world.Tick(0.02f);

  const int mask = ~LayerMask::GetMask({"IgnoreIndicatorRaycast", "Police"});
  int hitsSeen = 0, rays = 0;
  // Short fans share their few leaves; unlimited ones take in every leaf and go ray by ray.
  for (float length : {7.5f, 2.0f, Physics::Infinity}) {
    for (int g = 0; g < 12; ++g) {
      Vector3 origin = g == 0 ? Vector3{3, 2, 1} : Vector3{uni(-12, 12), uni(0, 2), uni(-12, 12)};
      std::vector<Vector3> directions;
      for (int i = 0; i < 98; ++i) {
        // The direction is 7.5 long on the level and drops by 0.5 to 2, about 4 to 15 degrees
        // downwards. It is left unnormalised; the ray's reach comes from `length` alone.
        float yaw = 1.2f * static_cast<float>(i) - 60 + uni(0, 360);
        directions.push_back((Quaternion::Euler(0, yaw, 0) * Vector3::forward() * 7.5f - Vector3{0, uni(0.5f, 2), 0}));
      }
      if (g == 0) directions[0] = {0, -1.5f, 2};  // onto the twins' top
      for (auto triggers : {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide}) {
        std::vector<RaycastHit> fan;
        int count = Physics::RaycastFan(origin, directions, fan, length, mask, triggers);
        ASSERT_EQ(fan.size(), directions.size());
        int singles = 0;
        for (size_t i = 0; i < directions.size(); ++i) {
          RaycastHit one;
          bool got = Physics::Raycast(origin, directions[i], one, length, mask, triggers);
          singles += got;
          ++rays;
          // The collider is compared first and stops the test on a mismatch. The fields after it
          // must be exactly equal, not just near, so the fan and the single ray have to reach the
          // same floating-point results.
          ASSERT_EQ(fan[i].collider, got ? one.collider : nullptr)
              << "fan " << g << " ray " << i << " length " << length;
          if (!got) continue;
          ++hitsSeen;
          EXPECT_EQ(fan[i].distance, one.distance);
          EXPECT_EQ(fan[i].point, one.point);
          EXPECT_EQ(fan[i].normal, one.normal);
          EXPECT_EQ(fan[i].rigidbody, one.rigidbody);
          EXPECT_EQ(fan[i].transform, one.transform);
        }
        EXPECT_EQ(count, singles);
        // Checked for lengths 7.5 and infinity only. TwinA was created first and must win the tie.
        // No random shape may stand in the way, so changing the seed or the number of random draws
        // can break this check.
        if (g == 0 && length > 2) {
          ASSERT_NE(fan[0].collider, nullptr);
          EXPECT_EQ(fan[0].collider->gameObject()->name(), "TwinA");
        }
      }
    }
  }
  // There are 3 lengths, 12 fans, 2 trigger rules and 98 rays, 7056 in all, so more than 1764 must
  // hit.
  EXPECT_GT(hitsSeen, rays / 4) << "the scene must be dense enough for the comparison to mean something";
}

}  // namespace
}  // namespace tiptoe::testing
