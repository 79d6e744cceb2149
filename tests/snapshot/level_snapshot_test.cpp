// Every shipped level and try-out scene, saved after a few hundred frames of a fixed input, played
// on while tracing everything that can be seen (every object's pose and activity, every
// component's enabled flag and fields, the level's end), then restored and played the same way
// again; and restored once more after going elsewhere. Any state a snapshot forgets, in any
// component present or future, shows in the trace.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/solver/level_run.h"
#include "app/solver/solver.h"
#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace tiptoe {
namespace {

// References as the names of what they point at, assets as nothing: the trace compares values.
class TraceContext final : public FieldContext {
 public:
  Json SaveReference(const Object* target, const TypeInfo*) override { return target ? target->name() : ""; }
  bool LoadReference(const Json&, const TypeInfo*, std::function<void(Object*)>) override { return false; }
  std::shared_ptr<Object> LoadAsset(std::string_view, const Json&) override { return nullptr; }
  Json SaveAsset(const std::shared_ptr<Object>& asset) override { return asset ? asset->name() : ""; }
  void Fail(std::string) override {}
};

std::string Snapshot(World& world, bool fields) {
  std::ostringstream out;
  out.precision(9);
  TraceContext ctx;
  for (const auto& go : world.objects()) {
    if (go->isTemplate() || go->destroyed()) continue;
    const Vector3 p = go->transform()->position();
    const Quaternion q = go->transform()->rotation();
    out << go->name() << (go->activeInHierarchy() ? '+' : '-') << p.x << ',' << p.y << ',' << p.z << ' ' << q.x << ','
        << q.y << ',' << q.z << ',' << q.w;
    for (const auto& c : go->components()) {
      out << ' ' << c->Type().name() << (c->enabled() ? '+' : '-');
      if (fields)
        for (const FieldInfo* f : c->Type().AllFields()) out << f->save(*c, ctx).dump();
    }
    out << '\n';
  }
  return out.str();
}

struct Trace {
  std::vector<std::string> frames;
  std::string end;
};

Trace Play(LevelRun& run, const std::vector<ReplaySegment>& segments) {
  Trace trace;
  for (const ReplaySegment& s : segments)
    run.Play(s, [&](const RunView& v) {
      trace.frames.push_back(Snapshot(*run.world(), v.frame % 30 == 0) + v.end);
      return true;
    });
  trace.end = run.view().end;
  return trace;
}

ReplaySegment Stick(Vector2 v, int64_t frames) {
  ReplaySegment s;
  s.stick = v;
  s.frames = frames;
  return s;
}

// A walk that turns every 40 frames, and one that goes the other ways.
std::vector<ReplaySegment> Walk(int64_t frames, bool other) {
  const Vector2 ways[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.7f, 0.7f}};
  std::vector<ReplaySegment> out;
  for (int i = 0; frames > 0; ++i, frames -= 40) {
    Vector2 w = ways[i % 5];
    out.push_back(Stick(other ? Vector2{-w.y, w.x} : w, std::min<int64_t>(40, frames)));
  }
  return out;
}

void ExpectSame(const Trace& expected, const Trace& got, const std::string& what) {
  ASSERT_EQ(expected.frames.size(), got.frames.size()) << what;
  for (size_t i = 0; i < expected.frames.size(); ++i)
    ASSERT_EQ(expected.frames[i], got.frames[i]) << what << ", frame " << i << " after the save";
  EXPECT_EQ(expected.end, got.end) << what;
}

class LevelSnapshot : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { Application::SetResourcesPath(TIPTOE_RESOURCES_DIR); }
};

TEST_P(LevelSnapshot, RestoreReplaysTheSameFrames) {
  Log::Muted quiet;
  LevelRun run;
  std::vector<ReplaySegment> cut;
  // The longest lead of the fixed walk that leaves the level undecided (some levels catch the
  // walker early).
  for (int64_t leadFrames : {250, 120, 40, 0}) {
    std::string error;
    ASSERT_TRUE(run.Start(GetParam(), 1, &error)) << error;
    cut.clear();
    if (run.CanClick(kPlayButton)) {
      ReplaySegment play;
      play.clickPath = kPlayButton;
      play.frames = 2;
      cut.push_back(play);
    }
    for (const ReplaySegment& s : Walk(leadFrames, false)) cut.push_back(s);
    // The save lands inside a held stick, as the solver's saves do.
    cut.push_back(Stick({0, -1}, 20));
    for (const ReplaySegment& s : cut) run.Play(s, nullptr);
    if (run.view().end.empty()) break;
  }
  ASSERT_EQ(run.view().end, "") << "every lead ends the level before the save";
  auto saved = run.Save();
  const std::string atSave = Snapshot(*run.world(), true);
  const std::vector<ReplaySegment> on = Walk(240, true);

  const Trace first = Play(run, on);
  run.Restore(*saved, cut);
  EXPECT_EQ(atSave, Snapshot(*run.world(), true));
  ExpectSame(first, Play(run, on), "restored after going on");

  // Elsewhere first, further and another way, then back.
  for (const ReplaySegment& s : Walk(300, false)) run.Play(s, nullptr);
  run.Restore(*saved, cut);
  ExpectSame(first, Play(run, on), "restored after going elsewhere");
}

std::vector<std::string> Scenes() {
  std::vector<std::string> out;
  for (int i = 1; i <= 16; ++i) out.push_back("Stage" + std::to_string(i));
  for (const char* s : {"TryGuards", "TryMechanisms", "TryPlayer", "TryScreens", "TryAdverts"}) out.push_back(s);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelSnapshot, testing::ValuesIn(Scenes()),
                         [](const testing::TestParamInfo<std::string>& scene) { return scene.param; });

}  // namespace
}  // namespace tiptoe
