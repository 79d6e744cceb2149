#pragma once
// One play of a level as `tiptoe --headless --replay` plays it, fed segment by segment while it
// runs, so that a search can decide the next input after seeing where the last one led. The frame
// loop is the headless run loop's: input frame, the replay's events, the UI input pass, one fixed
// 1/60 s tick, the end probe. A plan played here and the replay file written from it are the same
// run.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"
#include "app/solver/mechanism_state.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/temporary_folder.h"

namespace tiptoe {

class World;
class WorldSnapshot;
class Police;
class KeyDoor;

// What a search reads off the level after a frame.
struct RunView {
  int64_t frame = 0;  // frames of input played (frame 0 is the first after the lead-in)
  Vector3 spy;
  bool hasKey = false, hasUniform = false, invisible = false, gun = false;
  bool caught = false;     // a guard has seen the spy: the loss follows
  bool down = false;       // shocked, falling or knocked out: the loss follows
  bool steppedOn = false;  // on the stairs: the win follows
  bool shocked = false, fell = false;
  int guardsDown = 0;  // guards stunned, struck, dropped or knocked out
  int doorsOpen = 0;
  uint64_t mechanisms = 0;  // the signature of the mechanisms' state (mechanism_state.h)
  int mechanismsUsed = 0;   // how many of the things it reads differ from the start
  std::string end;          // "" while the level is undecided, else the end word ("won", "caught" ...)
  bool lost() const { return !end.empty() && end != "won"; }
  // The loss is decided, even if the level has not said so yet.
  bool doomed() const { return lost() || (end.empty() && (caught || down)); }
  // The word for a doomed run's cause, before the level says it.
  std::string cause() const;
};

class LevelRun {
 public:
  LevelRun();
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  // Starts the level afresh, as a new process with a fresh data folder would: the scene opened
  // and its first frame run. False, with the reason, when the game or the scene cannot start.
  bool Start(const std::string& scene, uint32_t seed, std::string* error);
  // Plays `segment` frame by frame, calling `each` after every frame; stops early when `each`
  // returns false or the level reaches an end. The frames played (a click whose target is not
  // there plays none, and sets `error`).
  int64_t Play(const ReplaySegment& segment, const std::function<bool(const RunView&)>& each,
               std::string* error = nullptr);
  // The run as it stands, between frames (the world's snapshot, the frame, what was seen). The
  // holder may drop it at any time to free its memory; one still held when the run starts again
  // or ends is emptied then, since a snapshot must not outlive its world.
  struct Saved;
  std::shared_ptr<const Saved> Save();
  // Goes back to `saved`, which `plan` (the segments played from the start to it, the last one
  // cut where the save was taken) led to: the world comes back from its snapshot, the input
  // still to come from the plan. False for a save emptied by a new start.
  bool Restore(const Saved& saved, const std::vector<ReplaySegment>& plan);
  // The frame a save was taken at.
  static int64_t FrameOf(const Saved& saved);

  // Whether a click on `path` would land on an interactable button now.
  bool CanClick(const std::string& path);

  const RunView& view() const { return view_; }
  int64_t frame() const { return frame_; }
  // Frames ticked since this object was made, lead-ins included: the search's cost.
  int64_t ticks() const { return ticks_; }
  World* world() { return world_.get(); }
  const MechanismState& mechanisms() const { return mechanisms_; }

 private:
  bool Frame(std::string* error);
  void Look();
  void EmptySaves();

  std::optional<TemporaryFolder> data_;
  // Looked up once a run: a search over every object each frame would cost more than the frame.
  std::vector<Ref<Police>> guards_;
  std::vector<Ref<KeyDoor>> doors_;
  std::unique_ptr<World> world_;
  // Every save of this run, so that none outlives the world it holds objects of.
  std::vector<std::weak_ptr<Saved>> saves_;
  MechanismState mechanisms_;
  SegmentEvents writer_;
  std::vector<TimedReplayEvent> events_;
  size_t nextEvent_ = 0;
  int64_t frame_ = 0;
  int64_t ticks_ = 0;
  RunView view_;
};

}  // namespace tiptoe
