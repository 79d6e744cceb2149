#pragma once
// The level solver: searches the inputs of the headless simulation for a run that wins.
//
// The method is Go-Explore. An archive keeps, for each cell (the spy's square of floor, what it
// holds, the doors open, the guards down, a two-second slice of the level's clock, and the state
// of the level's mechanisms: switches, traps, beams, pickups; see mechanism_state.h), the
// shortest plan of segments found that reaches it. Each round picks a cell, weighted towards cells
// seldom picked and towards progress (held items, open doors, guards down, mechanisms used,
// nearness to the stairs), brings the world back to it from an in-memory snapshot
// (engine/core/world_snapshot.h: the cell's own, saved the first time it is picked, or else the
// nearest one held on the way there and the segments played since), then explores from there.
// Its moves are walks along the floor's way to a target (the stairs, a pickup, a prison cell, a
// switch plate; search_targets.h) for a span, waits, random stick macro-actions (eight directions
// or still, held for 10 to 60 frames, going on in the same direction half of the time), and the
// clicks the level offers (Play, a card's popup or button). Every cell met on the way enters the
// archive with the plan that got there. The clock slice in the cell keeps a later arrival at the
// same square apart from an earlier one, so waiting for a guard to pass is found too. Every
// outcome is the game's own: a walk is only stick input, and the search only reads where the spy
// is, what it and the level's mechanisms hold and how the level ended. A win counts once its plan
// also wins played from a fresh start, as its replay file plays.
//
// Memory. Snapshots are the search's bulk; at most `maxSaves` are held. Past that the saves of
// the cells least likely to be picked again are dropped, and such a cell is reached again from
// the nearest save held on its way and the segments since.
//
// Determinism: the search draws from its own generator, seeded from the options, and is bounded
// by simulated frames, never by wall time, so the same options give the same plan on every
// machine whose build computes the simulation alike (IEEE floats without fast-math, the same
// Bullet; see README).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"
#include "app/solver/plan_play.h"

namespace tiptoe {

class LevelRun;
struct RunView;

struct SolveOptions {
  std::string scene;
  uint32_t seed = 1;  // the game's random generator, as --seed
  // Frames the search may simulate in all (the checks of wins played afresh included).
  int64_t frameBudget = 900'000;
  uint64_t searchSeed = 1;
  // A plan longer than this is not explored further (two minutes of play).
  int64_t maxPlanFrames = 7200;
  // World snapshots held at once (0: no bound); one is about a megabyte.
  size_t maxSaves = 400;
};

struct SolveResult {
  bool won = false;
  std::vector<ReplaySegment> plan;  // the winning plan, when won
  int64_t winFrame = 0;             // the frame the level is won at
  int64_t framesSimulated = 0;
  int64_t rounds = 0;
  size_t cells = 0;
  int64_t savesDropped = 0;             // snapshots dropped to keep within SolveOptions::maxSaves
  double bestDistance = -1;             // closest the spy came to the stairs, metres (-1: no stairs)
  std::map<std::string, int64_t> ends;  // how explorations ended: "caught", "shocked" ...
  std::string error;                    // the level could not be played at all
  // The cause seen most often ("" for none).
  std::string MostCommonEnd() const;
};

// Searches, then simplifies the plan found.
SolveResult Solve(const SolveOptions& options);

}  // namespace tiptoe
