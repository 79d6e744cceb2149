#pragma once
// One run's --record and --replay. The run loop drives it frame by frame:
//
//   session.LeadIn(world)       once: the scene's first frame, so that its Start hooks have shown
//                               the first screen before frame 0 of the input
//   session.BeginFrame(world)   when replaying: starts the input frame and feeds the replay's events
//   (the UI input pass)         UIEventSystem::ProcessFrame, as the desktop shell does
//   session.CaptureFrame(world) the recorder takes the frame's input
//   world.Tick(...)
//   session.AfterTick(world)    false once the run is over: the ends expected reached (or one
//                               more), or the replay's inputs plus a settle time have run out
//   session.Finish(...)         writes the recording, judges the replay; the exit status
//
// Ends are read through the world's ReplayEndProbe; without one installed by the game, the default
// reads MyGameManager.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"
#include "engine/input/replay_events.h"

namespace tiptoe {

class World;

// Game time a replay keeps running after its inputs end, for the end to show: 5 s at 60 frames.
inline constexpr int64_t kReplaySettleFrames = 300;

// The build that writes recordings.
std::string ReplayBuildId();

class ReplaySession {
 public:
  // `replay`: the loaded --replay file (none: not replaying); `recordPath`: --record ("" for none)
  // with `recordHeader` holding the run's scene, seed and window size.
  ReplaySession(World& world, std::optional<Replay> replay, std::string replayName, std::string recordPath,
                Replay recordHeader);

  bool replaying() const { return replay_.has_value(); }
  void LeadIn(World& world);
  // False, with the frame and the path, when an event aims at a UI object that is not there.
  bool BeginFrame(World& world, std::string* error);
  void CaptureFrame(World& world);
  bool AfterTick(World& world);
  // `interrupted`: the run stopped early (signal, --frames, window closed). Prints the replay's
  // verdict line and returns the process status.
  int Finish(bool interrupted);
  // After a replay error: writes the recording so far, judges nothing.
  void Abandon();
  int64_t frame() const { return frame_; }
  // With a screenshot to take later (--frames with --screenshot), the run goes on past the ends it
  // expects, so that the shot shows what follows (the end-of-level screen); the verdict is still
  // taken on the ends reached first.
  void KeepRunningAfterEnd() { keepRunning_ = true; }

 private:
  // The ends the run must reach before "running" or the end of the run, and whether all of them
  // (and no more) have been reached.
  size_t EndsBeforeRunning() const;
  bool ReachedEveryEnd() const;
  // What the verdict compares with the replay's expect: the ends reached, then "running" when the
  // run stopped with the level in play (or never ended).
  std::vector<std::string> Reached() const;

  std::optional<Replay> replay_;
  std::string replayName_;
  std::string recordPath_;
  Replay record_;
  ReplayCaptureState capture_;
  bool recording_ = false;
  bool abandoned_ = false;
  std::string pressPath_[1 + 16];  // the mouse, then fingers 0..15: the target of the press held
  size_t nextEvent_ = 0, nextSample_ = 0;
  int64_t frame_ = 0;
  std::vector<std::string> ends_;  // each end reached, in order
  int64_t lastEndFrame_ = 0;
  bool inEnd_ = false;  // the probe reads an end now
  bool divergenceReported_ = false;
  bool keepRunning_ = false;
  Vector2 lastJoystick_;
};

}  // namespace tiptoe
