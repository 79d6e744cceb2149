#pragma once
// tiptoe --generate: drafts a level from the prefabs and keeps it only when it passes the level
// check, no straight or L-shaped walk or standing still wins it, and the solver does, by a plan
// that needs every trap the level has (it walks over each switch plate, and loses with the plates
// switched off). Drafts are
// drawn one after another from the seed's stream until one is kept, so the same seed (and the same
// mechanisms and effort) gives the same level and the same winning replay.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/generator/level_composer.h"
#include "app/replay/replay_file.h"

namespace tiptoe {

struct GenerateOptions {
  uint32_t seed = 1;
  Mechanisms mechanisms;
  std::string scene = "Stage13";  // the name the level is checked and replayed under
  int64_t frameBudget = 300'000;  // per draft's search
  int drafts = 12;                // drafts tried before giving up
};

struct GeneratedLevel {
  bool made = false;
  std::string levelText;              // the level file
  std::vector<ReplaySegment> plan;    // its winning plan
  int draft = 0;                      // which draft was kept (1 is the first)
  std::vector<std::string> rejected;  // why each earlier draft was not
  std::string error;                  // nothing could be tried
};

// Works in a copy of the game's resource folder, which stays untouched.
GeneratedLevel GenerateLevel(const GenerateOptions& options);

// What the level check says against the level scene `scene` of the resources the game reads
// ("" when it passes), as one line.
std::string CheckDraft(const std::string& scene);

// The plans a level must not be won by: standing still, a straight walk in any of eight
// directions, and an L of two straight walks at right angles.
std::vector<std::vector<ReplaySegment>> TrivialPlans();

}  // namespace tiptoe
