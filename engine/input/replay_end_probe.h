#pragma once
// How a replay reads the end a run has reached: a probe returns "" while the run is undecided and
// the end's word otherwise ("won", "lost", "caught", "shocked", "fell", "beam"). The game installs
// a finer probe with SetProbe (one call, any time before or during the run); without one the
// replay uses its default.
#include <functional>
#include <string>

#include "engine/core/world.h"

namespace tiptoe {

class ReplayEndProbe : public WorldSystem {
 public:
  using Probe = std::function<std::string(World&)>;
  explicit ReplayEndProbe(World&) {}
  void SetProbe(Probe probe) { probe_ = std::move(probe); }
  bool hasProbe() const { return static_cast<bool>(probe_); }
  std::string Read(World& world) const { return probe_ ? probe_(world) : std::string(); }

 private:
  Probe probe_;
};

}  // namespace tiptoe
