#include "app/solver/plan_probe.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "app/solver/plan_frames.h"
#include "app/solver/plan_play.h"

// Why a fork. A variant is played on from the state the plan's run reached where the two part. The
// world snapshot could bring that state back in memory, but not bit for bit (Bullet's contact
// caches are rebuilt on save and restore), and the replay file is played from a fresh start; a
// check must agree with that play exactly. A forked child holds the very same process: world,
// physics, statics, generator, allocator. So it plays the variant's tail exactly as the fresh
// start would, and the parent's run goes on untouched. It is sound here because:
//  - the process has one thread (the game makes none), so the child lacks nothing it needs;
//  - the parent waits for each child before it goes on: still one line of work, and the same
//    answers in the same order on every run;
//  - the child says only won or not, in its exit status, and leaves with _exit: no destructor
//    runs, so it removes nothing (the run's temporary data folder stays the parent's), flushes
//    no buffer of the parent's (they are flushed before the fork) and no exit hook (a sanitizer's
//    leak report) runs twice. Its output goes to /dev/null;
//  - what it writes to the data folder while it plays (the record at the level's end) the parent
//    never reads: the game reads that folder when a level starts, and a start empties it first;
//  - a fork that fails (no memory, no process slot) or a child that does not say won or lost
//    (killed, a sanitizer's error) is answered by a fresh start, as before: slower, never wrong.

namespace tiptoe {
namespace {

constexpr int kWonStatus = 40;
constexpr int kLostStatus = 41;
constexpr int kBrokenStatus = 42;

// The child's output is not the parent's: whatever it would print goes nowhere.
void Silence() {
  const int null = ::open("/dev/null", O_WRONLY);
  if (null < 0) return;
  ::dup2(null, STDOUT_FILENO);
  ::dup2(null, STDERR_FILENO);
  ::close(null);
}

}  // namespace

PlanProbe::PlanProbe(std::string scene, uint32_t seed, Fork fork)
    : scene_(std::move(scene)), seed_(seed), fork_(std::move(fork)) {}

bool PlanProbe::Wins(const std::vector<ReplaySegment>& plan, const std::vector<ReplaySegment>& variant,
                     int64_t before) {
  if (started_ && ended_) {
    if (SharedFrames(along_, variant) >= decided_) return endedWon_;
    started_ = false;
  }
  // The run is of use while what it played is the beginning of the variant too.
  if (started_ && SharedFrames(along_, variant) < run_.frame()) started_ = false;
  if (!started_ && !Start()) return false;
  if (SharedFrames(along_, plan) >= run_.frame()) {
    const int64_t target = CutAtOrBefore(plan, std::min(SharedFrames(plan, variant), before));
    if (target > run_.frame() && !Reach(plan, target)) return endedWon_;
  }
  bool won = false;
  if (FromCopy(Slice(variant, run_.frame(), kAnyFrame), &won)) return won;
  return Afresh(variant);
}

bool PlanProbe::Start() {
  std::string error;
  started_ = run_.Start(scene_, seed_, &error);
  along_.clear();
  ended_ = false;
  return started_;
}

// Plays `plan` on to `frame`; false when the run ended (or failed) on the way.
bool PlanProbe::Reach(const std::vector<ReplaySegment>& plan, int64_t frame) {
  along_ = plan;
  for (const ReplaySegment& piece : Slice(plan, run_.frame(), frame)) {
    const int64_t at = run_.frame();
    std::string error;
    run_.Play(piece, nullptr, &error);
    if (!error.empty() || !run_.view().end.empty()) {
      ended_ = true;
      // A press that found no button fails the same for a variant that makes the same press.
      decided_ = error.empty() ? run_.frame() : at + piece.frames;
      endedWon_ = error.empty() && run_.view().end == "won";
      return false;
    }
  }
  return true;
}

// False when no child answered.
bool PlanProbe::FromCopy(const std::vector<ReplaySegment>& tail, bool* won) {
  std::fflush(nullptr);
  const pid_t child = fork_ ? fork_() : ::fork();
  if (child < 0) return false;
  if (child == 0) {
    int status = kBrokenStatus;
    try {
      Silence();
      // A catch, a shock or a fall decides the loss there and then (the search counts on it
      // too): the child need not play on through the jump and the settle to hear it.
      const PlanOutcome o = PlayRest(run_, tail, [](const RunView& v) { return !v.doomed(); });
      status = !o.stopped && o.end == "won" ? kWonStatus : kLostStatus;
    } catch (...) {
      // Unwinding would carry the child into the parent's work.
    }
    ::_exit(status);
  }
  ++forks_;
  tailFrames_ += PlanFrames(tail);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  if (!WIFEXITED(status)) return false;
  if (WEXITSTATUS(status) != kWonStatus && WEXITSTATUS(status) != kLostStatus) return false;
  *won = WEXITSTATUS(status) == kWonStatus;
  return true;
}

bool PlanProbe::Afresh(const std::vector<ReplaySegment>& variant) {
  ++fallbacks_;
  if (!Start()) return false;
  const bool won = PlayRest(run_, variant).end == "won";
  // The run went on into the variant and its settle: it is no beginning of anything else.
  started_ = false;
  return won;
}

}  // namespace tiptoe
