/*
 * Plays one level headless, frame by frame, from plan segments turned into input events, and can
 * jump back to a saved moment to try another continuation. Start builds the World, Play feeds a
 * segment through Frame, and Look then refreshes the view that callers judge the run by. Save and
 * Restore pair a world snapshot with the frame number and the view, while the event queue is
 * rebuilt from the plan. Input, the player and the progress record are reached through statics, so
 * two runs alive at once would disturb each other.
 */
#include "app/solver/level_run.h"

#include <system_error>

#include "app/replay/ui_targets.h"
#include "app/setup/fresh_start.h"
#include "app/setup/lasting_services.h"
#include "app/setup/registration.h"
#include "app/solver/game_statics_keeper.h"
#include "engine/core/application.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/core/world_snapshot.h"
#include "engine/input/input.h"
#include "engine/input/input_keeper.h"
#include "engine/input/replay_end_probe.h"
#include "engine/ui/ui_event_system.h"
#include "game/guards/police.h"
#include "game/mechanisms/key_door.h"
#include "game/player/player.h"
#include "game/services/desktop_ad_network.h"
#include "game/services/desktop_store.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {
namespace {

// The fixed step keeps a run independent of the machine's speed; 600 frames are always 10 seconds
// of play.
constexpr float kFrame = 1.0f / 60.0f;

// The guard states that Look counts in guardsDown. A guard that leaves them is no longer counted,
// so the number can fall again.
bool Down(PoliceState s) {
  return s == PoliceState::Dizziness || s == PoliceState::Shock || s == PoliceState::Strike ||
         s == PoliceState::Death || s == PoliceState::Drop;
}

}  // namespace

// The snapshot is optional so that EmptySaves can drop it while a caller still holds the save; the
// frame and the view stay readable.
struct LevelRun::Saved {
  std::optional<WorldSnapshot> world;
  int64_t frame;
  RunView view;
};

LevelRun::LevelRun() = default;

LevelRun::~LevelRun() {
  // Snapshots hold objects of the world: they go first.
  EmptySaves();
  world_.reset();
  // The records of the last run would otherwise be read from a folder that is gone.
  ForgetPreviousRun(0);
}

// Callers may keep their saves longer than the World lives. The list holds them weakly and empties
// those still held, after which Restore refuses them.
void LevelRun::EmptySaves() {
  for (const std::weak_ptr<Saved>& weak : saves_)
    if (std::shared_ptr<Saved> saved = weak.lock()) saved->world.reset();
  saves_.clear();
}

// May be called again on the same object. The old saves and World go first, since the folder and
// the records they used are cleared next.
bool LevelRun::Start(const std::string& scene, uint32_t seed, std::string* error) {
  EmptySaves();
  world_.reset();
  // One temporary folder serves all starts of this object; its contents are deleted each time, so
  // no progress carries over from one run to the next.
  if (!data_) {
    std::optional<TemporaryFolder> made = TemporaryFolder::Make("tiptoe-solve", error);
    if (!made) return false;
    data_.emplace(std::move(*made));
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(data_->path(), ec))
    std::filesystem::remove_all(entry.path(), ec);
  Application::SetPersistentDataPath(data_->path());
  ForgetPreviousRun(seed);
  writer_ = SegmentEvents{};
  events_.clear();
  nextEvent_ = 0;
  frame_ = 0;
  view_ = RunView{};
  world_ = std::make_unique<World>();
  if (!PrepareWorld(*world_, error)) return false;
  // Asked for only so that the World has them before the first Save: they make snapshots take
  // along the input state and the game's statics.
  world_->GetSystem<InputKeeper>();
  world_->GetSystem<GameStaticsKeeper>();
  // What a headless or replayed run answers adverts and purchases with.
  SDKManager::Install(std::make_unique<DesktopAdNetwork>(AdFill::instant));
  world_->GetSystem<StoreSettings>().answer = StoreAnswer::approve;
  if (!OpenFirstScene(*world_, scene, error)) return false;
  // The replay's lead-in: the scene's first frame shows its first screen before frame 0.
  Input::state().BeginFrame();
  UIEventSystem::ProcessFrame(*world_);
  // This tick counts as work in ticks_ but not in frame_, so the plan's first event still falls on
  // frame 0.
  world_->Tick(kFrame);
  ++ticks_;
  // Gathered once, after the scene's first tick; guards or doors created later are not counted in
  // the view.
  guards_.clear();
  doors_.clear();
  for (Police* guard : world_->FindObjectsOfType<Police>()) guards_.emplace_back(guard);
  for (KeyDoor* door : world_->FindObjectsOfType<KeyDoor>()) doors_.emplace_back(door);
  mechanisms_.Watch(*world_);
  Look();
  return true;
}

// The most specific reason wins. `down` covers shock, drop and lose, and the first two are named
// above it, so "lost" is left for the lose state. Empty while nothing has gone wrong.
std::string RunView::cause() const {
  if (lost()) return end;
  if (caught) return "caught";
  if (shocked) return "shocked";
  if (fell) return "fell";
  return down ? "lost" : "";
}

std::shared_ptr<const LevelRun::Saved> LevelRun::Save() {
  if (!world_) return nullptr;
  auto saved = std::shared_ptr<Saved>(new Saved{WorldSnapshot(*world_), frame_, view_});
  // The list keeps only the saves still held, so a long search that drops its saves keeps it short.
  if (saves_.size() >= 64 && saves_.size() % 64 == 0)
    std::erase_if(saves_, [](const std::weak_ptr<Saved>& weak) { return weak.expired(); });
  saves_.push_back(saved);
  return saved;
}

int64_t LevelRun::FrameOf(const Saved& saved) { return saved.frame; }

// `plan` must run from frame 0 and agree with what was played up to the save, because its events
// are rebuilt from the start and the past ones skipped. Saved at frame 120, frames 0 to 119 are
// done and an event of frame 120 is still due, hence the strict comparison. ticks_ is not set
// back: it counts all the work done.
bool LevelRun::Restore(const Saved& saved, const std::vector<ReplaySegment>& plan) {
  if (!saved.world) return false;
  saved.world->Restore();
  frame_ = saved.frame;
  view_ = saved.view;
  writer_ = SegmentEvents{};
  events_.clear();
  for (const ReplaySegment& s : plan) writer_.Append(s, events_);
  nextEvent_ = 0;
  while (nextEvent_ < events_.size() && events_[nextEvent_].frame < frame_) ++nextEvent_;
  return true;
}

bool LevelRun::CanClick(const std::string& path) {
  if (!world_) return false;
  std::optional<Vector2> centre = UITargetCentre(*world_, path);
  // The press must land on this button, not on something drawn over it.
  return centre && UITargetAt(*world_, *centre) == path;
}

// Returns the frames really played, which can be fewer than the segment asks for. The frame on
// which the level ends or `each` says stop is included, one that failed in Frame is not. A level
// already ended plays nothing and returns 0 without an error.
int64_t LevelRun::Play(const ReplaySegment& segment, const std::function<bool(const RunView&)>& each,
                       std::string* error) {
  if (!world_ || !view_.end.empty()) return 0;
  if (segment.click() && !segment.clickPath.empty() && !CanClick(segment.clickPath)) {
    if (error) *error = "no button to click at '" + segment.clickPath + "'";
    return 0;
  }
  writer_.Append(segment, events_);
  const int64_t first = frame_;
  for (int64_t i = 0; i < segment.frames; ++i) {
    if (!Frame(error)) break;
    if (!view_.end.empty() || (each && !each(view_))) break;
  }
  return frame_ - first;
}

// Keeps the order of the lead-in in Start: input first, then the UI, then the World's tick.
bool LevelRun::Frame(std::string* error) {
  InputState& input = Input::state();
  input.BeginFrame();
  for (; nextEvent_ < events_.size() && events_[nextEvent_].frame <= frame_; ++nextEvent_) {
    ReplayEvent e = events_[nextEvent_].event;
    if (!e.path.empty()) {
      // The path is looked up on the frame the event is fed, so a button that has moved since the
      // segment began is still hit. When it is gone, the frame is neither ticked nor counted.
      std::optional<Vector2> centre = UITargetCentre(*world_, e.path);
      if (!centre) {
        if (error) *error = "frame " + std::to_string(frame_) + ": no active UI object at '" + e.path + "'";
        return false;
      }
      e.at = *centre;
    }
    FeedReplayEvent(input, e);
  }
  UIEventSystem::ProcessFrame(*world_);
  world_->Tick(kFrame);
  ++ticks_;
  // Counted before Look, so view_.frame is the number of frames played: 1 after the first.
  ++frame_;
  Look();
  return true;
}

void LevelRun::Look() {
  view_.frame = frame_;
  view_.end = world_->GetSystem<ReplayEndProbe>().Read(*world_);
  // Without a player in the scene these fields keep their last values, while the end and the
  // counts are still refreshed.
  if (Player* spy = Player::Instance()) {
    view_.spy = spy->transform()->position();
    view_.hasKey = spy->HasKey;
    view_.hasUniform = spy->HasUniform;
    view_.invisible = spy->IsInvisiable;
    view_.gun = spy->IsEquipGun;
    view_.caught = spy->IsCatched;
    view_.down = spy->State == PlayerState::Shock || spy->State == PlayerState::Drop || spy->State == PlayerState::Lose;
    view_.shocked = spy->State == PlayerState::Shock;
    view_.fell = spy->State == PlayerState::Drop;
    view_.steppedOn = spy->State == PlayerState::Step;
  }
  view_.guardsDown = 0;
  // A guard that no longer exists gives null here and is passed over, as are doors below.
  for (const Ref<Police>& guard : guards_)
    if (Police* g = guard.get()) view_.guardsDown += Down(g->State) ? 1 : 0;
  view_.doorsOpen = 0;
  for (const Ref<KeyDoor>& door : doors_)
    if (KeyDoor* d = door.get()) view_.doorsOpen += d->IsOpened ? 1 : 0;
  // Must come before the two reads, or the view would describe the mechanisms as they were a frame
  // ago.
  mechanisms_.Update();
  view_.mechanisms = mechanisms_.signature();
  view_.mechanismsUsed = mechanisms_.changes();
}

}  // namespace tiptoe
