/*
 * Feeds a replay's events into the input state, records a run's input and joystick values, and
 * judges the end reached against the one expected. frame_ ties the steps together: BeginFrame,
 * CaptureFrame and AfterTick must run in that order, because AfterTick advances the count that the
 * other two use. Finish turns the collected state into a recording, a verdict line and an exit
 * status.
 */
#include "app/replay/replay_session.h"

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

bool IsPointer(ReplayEventKind k) {
  using K = ReplayEventKind;
  return k == K::PointerMove || k == K::PointerDown || k == K::PointerUp || k == K::TouchDown || k == K::TouchMove ||
         k == K::TouchUp || k == K::TouchCancel;
}

std::string Pair(Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

}  // namespace

std::string ReplayBuildId() { return TIPTOE_BUILD_ID; }

// recording_ is set from the member recordPath_, since the parameter has been moved from by then;
// this relies on recordPath_ being declared before recording_. A probe already set on the world is
// kept.
ReplaySession::ReplaySession(World& world, std::optional<Replay> replay, std::string replayName, std::string recordPath,
                             Replay recordHeader)
    : replay_(std::move(replay)),
      replayName_(std::move(replayName)),
      recordPath_(std::move(recordPath)),
      record_(std::move(recordHeader)),
      recording_(!recordPath_.empty()) {
  auto& probe = world.GetSystem<ReplayEndProbe>();
  if (!probe.hasProbe()) probe.SetProbe(DefaultEndProbe);
  record_.build = ReplayBuildId();
  if (replay_ && !replay_->build.empty() && replay_->build != record_.build)
    Log::Info("replay " + replayName_ + " was recorded by build \"" + replay_->build + "\"");
}

// Ticks once without advancing frame_, so the next BeginFrame still plays the events of frame 0.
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
  // Stops at the first event with a later frame, so the list must be sorted by frame.
  for (; nextEvent_ < events.size() && events[nextEvent_].frame <= frame_; ++nextEvent_) {
    ReplayEvent e = events[nextEvent_].event;
    if (!e.path.empty() && IsPointer(e.kind)) {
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
    // Slot 0 is the mouse and finger n takes slot n + 1, so finger 3 uses slot 4. A finger outside
    // 0..15 gets -1, which keeps it from indexing pressPath_; its event is still recorded.
    int slot = mouse ? 0 : (e.code >= 0 && e.code < 16 ? e.code + 1 : -1);
    if (IsPointer(e.kind) && slot >= 0 && (!mouse || e.code == 0 || e.kind == K::PointerMove)) {
      std::string& held = pressPath_[slot];
      // The target is looked up at the press and reused until the release, so a drag that leaves
      // the button still names it.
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
  // A sample is stored when the value changes. Before the first sample the value counts as zero,
  // so a stick at rest from the start adds none.
  if (capturing && (record_.joystick.empty() ? !(value == Vector2{}) : !(value == lastJoystick_)) &&
      record_.joystick.size() < kMaxReplayEvents)
    record_.joystick.push_back({frame_, value});
  lastJoystick_ = value;
  if (capturing) record_.frames = frame_ + 1;
  if (replay_ && !replay_->joystick.empty() && frame_ < replay_->frames && !divergenceReported_) {
    const auto& samples = replay_->joystick;
    while (nextSample_ + 1 < samples.size() && samples[nextSample_ + 1].frame <= frame_) ++nextSample_;
    // With samples at frames 10 and 15, frame 12 expects the value from frame 10 and frame 5
    // expects zero. A mismatch is logged once and does not change the verdict.
    Vector2 expected = samples[nextSample_].frame <= frame_ ? samples[nextSample_].value : Vector2{};
    if (!(expected == value)) {
      divergenceReported_ = true;
      Log::Info("replay " + replayName_ + " diverges at frame " + std::to_string(frame_) + ": joystick " + Pair(value) +
                ", recorded " + Pair(expected));
    }
  }
  // Counted before the end is read, so an end seen after the tick of frame 0 gives endFrame_ 1.
  ++frame_;
  if (end_.empty()) {
    end_ = world.GetSystem<ReplayEndProbe>().Read(world);
    if (!end_.empty()) endFrame_ = frame_;
  }
  if (replay_ && keepRunning_ && !end_.empty()) return true;  // --frames ends the run
  // A replay of 600 frames that reaches no end stops once frame_ is 900.
  if (replay_) return end_.empty() && frame_ < replay_->frames + kReplaySettleFrames;
  return true;
}

void ReplaySession::Abandon() {
  abandoned_ = true;
  Finish(true);
}

int ReplaySession::Finish(bool interrupted) {
  int status = 0;
  if (recording_) {
    record_.expect = end_.empty() ? "running" : end_;
    std::string error;
    if (!WriteFileAtomically(recordPath_, ReplayToJson(record_), &error)) {
      std::fprintf(stderr, "tiptoe: --record: %s\n", error.c_str());
      status = 1;
    }
  }
  if (!replay_ || abandoned_) return status;
  std::string reached = end_.empty() ? "running" : end_;
  int64_t at = end_.empty() ? frame_ : endFrame_;
  // Stopping early with no end reached fails even a replay that expects "running", as its time was
  // not played out. An end already reached is still judged.
  bool cut = end_.empty() && interrupted;
  std::string line = "replay " + replayName_ + ": frame " + std::to_string(at) + ": ";
  if (cut) {
    line += "stopped while running, before the replay ended (expected " + replay_->expect + ")";
  } else if (reached == replay_->expect) {
    line += "reached " + reached + ", as expected";
  } else {
    line += "reached " + reached + ", expected " + replay_->expect;
  }
  bool ok = !cut && reached == replay_->expect;
  std::fprintf(ok ? stdout : stderr, "tiptoe: %s\n", line.c_str());
  // A matching end returns status, so a recording that could not be written still gives 1.
  return ok ? status : 1;
}

}  // namespace tiptoe
