/*
 * Plays a replay into the game's input, records a run, or does both at once, and judges the end
 * reached. In each frame BeginFrame feeds the events that are due, CaptureFrame copies the input
 * into the recording, and AfterTick samples the joystick, notes a new end and tells whether to go
 * on. They share `frame_`, which only AfterTick advances, so they must run in that order. Finish
 * then writes the recording and prints the verdict.
 */
#include "app/replay/replay_session.h"

#include <algorithm>
#include <cstdio>

#include "app/replay/default_end_probe.h"
#include "app/replay/ui_targets.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/replay_end_probe.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_event_system.h"

#ifndef TIPTOE_BUILD_ID
#define TIPTOE_BUILD_ID "unknown"
#endif

namespace tiptoe {
namespace {

// The kinds that may carry a UI path, the same ones for which the replay reader accepts it.
bool IsPointer(ReplayEventKind k) {
  using K = ReplayEventKind;
  return k == K::PointerMove || k == K::PointerDown || k == K::PointerUp || k == K::TouchDown || k == K::TouchMove ||
         k == K::TouchUp || k == K::TouchCancel;
}

std::string Pair(Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

}  // namespace

std::string ReplayBuildId() { return TIPTOE_BUILD_ID; }

ReplaySession::ReplaySession(World& world, std::optional<Replay> replay, std::string replayName, std::string recordPath,
                             Replay recordHeader)
    : replay_(std::move(replay)),
      replayName_(std::move(replayName)),
      recordPath_(std::move(recordPath)),
      record_(std::move(recordHeader)),
      recording_(!recordPath_.empty()) {
  // A probe that is already set is kept; the default only fills the gap.
  auto& probe = world.GetSystem<ReplayEndProbe>();
  if (!probe.hasProbe()) probe.SetProbe(DefaultEndProbe);
  record_.build = ReplayBuildId();
  if (replay_ && !replay_->build.empty() && replay_->build != record_.build)
    Log::Info("replay " + replayName_ + " was recorded by build \"" + replay_->build + "\"");
}

// Plays one frame without feeding events or advancing `frame_`, so the replay's frame 0 is the one
// after it.
void ReplaySession::LeadIn(World& world) {
  Input::state().BeginFrame();
  UIEventSystem::ProcessFrame(world);
  world.Tick(1.0f / 60.0f);
}

bool ReplaySession::BeginFrame(World& world, std::string* error) {
  InputState& input = Input::state();
  input.BeginFrame();
  if (!replay_) return true;
  const auto& events = replay_->events;
  // Relies on events being sorted by frame. `nextEvent_` carries over between calls, so each event
  // is fed once.
  for (; nextEvent_ < events.size() && events[nextEvent_].frame <= frame_; ++nextEvent_) {
    ReplayEvent e = events[nextEvent_].event;
    if (!e.path.empty() && IsPointer(e.kind)) {
      // Looked up when the event is due, since the object may not be active earlier. The new point
      // goes into the copy, not into the replay.
      auto centre = UITargetCentre(world, e.path);
      if (!centre) {
        *error =
            "replay " + replayName_ + ": frame " + std::to_string(frame_) + ": no active UI object at '" + e.path + "'";
        return false;
      }
      e.at = *centre;
    }
    FeedReplayEvent(input, e);
  }
  return true;
}

void ReplaySession::CaptureFrame(World& world) {
  if (!recording_) return;
  // A recording made while replaying covers the replay's inputs, so that it holds the same stream.
  if (replay_ && frame_ >= replay_->frames) return;
  const InputState& input = Input::state();
  for (ReplayEvent& e : CaptureReplayEvents(input, capture_)) {
    using K = ReplayEventKind;
    bool mouse = e.kind == K::PointerDown || e.kind == K::PointerUp || e.kind == K::PointerMove;
    // Slot 0 is the mouse and slots 1 to 16 are fingers 0 to 15. Finger 16 and above get -1 and
    // are recorded without a path.
    int slot = mouse ? 0 : (e.code >= 0 && e.code < 16 ? e.code + 1 : -1);
    if (IsPointer(e.kind) && slot >= 0 && (!mouse || e.code == 0 || e.kind == K::PointerMove)) {
      std::string& held = pressPath_[slot];
      // The object found at the press is kept until the release, so a drag that leaves a button
      // still names it. The slot is cleared only after the release has taken its path.
      if (e.kind == K::PointerDown || e.kind == K::TouchDown) held = UITargetAt(world, e.at);
      e.path = held;
      if (e.kind == K::PointerUp || e.kind == K::TouchUp || e.kind == K::TouchCancel) held.clear();
    }
    if (record_.events.size() < kMaxReplayEvents) record_.events.push_back({frame_, std::move(e)});
  }
}

bool ReplaySession::AfterTick(World& world) {
  Joystick* joystick = Joystick::Instance();
  Vector2 value = joystick ? joystick->Direction() : Vector2{};
  bool capturing = recording_ && (!replay_ || frame_ < replay_->frames);
  // Stores changes only, measured from a centred stick at the start: 0, 0, 1, 1, 0 on one axis
  // gives samples at frames 2 and 4.
  if (capturing && (record_.joystick.empty() ? !(value == Vector2{}) : !(value == lastJoystick_)) &&
      record_.joystick.size() < kMaxReplayEvents)
    record_.joystick.push_back({frame_, value});
  lastJoystick_ = value;
  if (capturing) record_.frames = frame_ + 1;
  if (replay_ && !replay_->joystick.empty() && frame_ < replay_->frames && !divergenceReported_) {
    const auto& samples = replay_->joystick;
    while (nextSample_ + 1 < samples.size() && samples[nextSample_ + 1].frame <= frame_) ++nextSample_;
    // Before the first sample the stick counts as centred, because the recorder leaves leading
    // zeros out.
    Vector2 expected = samples[nextSample_].frame <= frame_ ? samples[nextSample_].value : Vector2{};
    if (!(expected == value)) {
      divergenceReported_ = true;
      Log::Info("replay " + replayName_ + " diverges at frame " + std::to_string(frame_) + ": joystick " + Pair(value) +
                ", recorded " + Pair(expected));
    }
  }
  ++frame_;
  // An end counts when it begins: the level stays finished until a new scene (the next level, or
  // the same one retried) is in play again.
  const std::string end = world.GetSystem<ReplayEndProbe>().Read(world);
  if (!end.empty() && !inEnd_ && ends_.size() < kMaxReplayEnds) {
    ends_.push_back(end);
    lastEndFrame_ = frame_;
  }
  inEnd_ = !end.empty();
  if (!replay_) return true;
  // One end too many settles the verdict too: when only "running" is expected, the first end gives
  // 1 > 0.
  if (ReachedEveryEnd() || ends_.size() > EndsBeforeRunning()) return keepRunning_;  // --frames ends the run
  return frame_ < replay_->frames + kReplaySettleFrames;
}

size_t ReplaySession::EndsBeforeRunning() const {
  const std::vector<std::string>& expect = replay_->expect;
  return !expect.empty() && expect.back() == "running" ? expect.size() - 1 : expect.size();
}

// False whenever "running" is expected last, as only time running out can show that. Just the
// number of ends counts here; Finish compares the words.
bool ReplaySession::ReachedEveryEnd() const {
  const size_t wanted = EndsBeforeRunning();
  return wanted == replay_->expect.size() && ends_.size() == wanted;
}

std::vector<std::string> ReplaySession::Reached() const {
  std::vector<std::string> reached = ends_;
  // With the run kept going past its ends, later ones are not judged.
  const size_t judged = replay_ ? std::max<size_t>(replay_->expect.size(), 1) : reached.size();
  if (reached.size() > judged) reached.resize(judged);
  // Expecting caught and then running, a retried level gives both, but one still showing its end
  // gives caught alone and does not match.
  if (reached.size() < judged && !inEnd_) reached.push_back("running");
  return reached;
}

void ReplaySession::Abandon() {
  // Set before Finish, which then still writes the recording but gives no verdict.
  abandoned_ = true;
  Finish(true);
}

int ReplaySession::Finish(bool interrupted) {
  int status = 0;
  if (recording_) {
    record_.expect = ends_;
    // Also keeps the list from being empty, which the reader would refuse.
    if (ends_.empty() || !inEnd_) record_.expect.push_back("running");
    std::string error;
    if (!WriteFileAtomically(recordPath_, ReplayToJson(record_), &error)) {
      std::fprintf(stderr, "tiptoe: --record: %s\n", error.c_str());
      status = 1;
    }
  }
  if (!replay_ || abandoned_) return status;
  const std::vector<std::string> reached = Reached();
  const std::string expected = JoinReplayEnds(replay_->expect);
  const bool running = !reached.empty() && reached.back() == "running";
  int64_t at = running || ends_.empty() ? frame_ : lastEndFrame_;
  // Stopped early, neither past the ends expected nor beyond them: nothing can be said of the run.
  bool cut = interrupted && !ReachedEveryEnd() && ends_.size() <= EndsBeforeRunning();
  std::string line = "replay " + replayName_ + ": frame " + std::to_string(at) + ": ";
  if (cut) {
    line += "stopped while running, before the replay ended (expected " + expected + ")";
  } else if (reached == replay_->expect) {
    line += "reached " + JoinReplayEnds(reached) + ", as expected";
  } else {
    line += "reached " + JoinReplayEnds(reached) + ", expected " + expected;
  }
  bool ok = !cut && reached == replay_->expect;
  std::fprintf(ok ? stdout : stderr, "tiptoe: %s\n", line.c_str());
  // A run that ended as expected still returns 1 if its recording could not be written.
  return ok ? status : 1;
}

}  // namespace tiptoe
