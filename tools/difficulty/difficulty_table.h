#pragma once
// The campaign's difficulty table: for every level of the build list, the figures of its winning
// run (tiptoe --figures or --solve, one JSON line each) with what its scene holds, and one score
// that orders the levels by how much they ask of a player.
#include <optional>
#include <string>
#include <vector>

namespace tiptoe {

struct LevelDifficulty {
  int level = 0;  // its place in the build list
  std::string scene;
  bool boss = false;    // the level table's boss flag
  bool solved = false;  // a winning run was measured
  double seconds = 0;   // to the win
  double routeMetres = 0;
  int guards = 0;  // guards, sleepers and the boss the level places
  std::vector<std::string> mechanisms;
  int switches = 0, cards = 0, waits = 0;
  int tightestSlack = 0;  // frames the least forgiving move may be off by (16: at least 16)
  double score = 0;
};

// The score: seconds to the win, 4 per guard, 3 per switch plate and per card, 2 per wait and
// per kind of mechanism, and up to 8 more the more exact the tightest move must be.
double DifficultyScore(const LevelDifficulty& level);

// The prefabs and triggers the scene file `sceneText` places, apart from the building itself
// (shell, floors, walls, the stairs, the spy, the fall under the floor, gift boxes) and the guards, which are
// counted on their own.
struct SceneFacts {
  int guards = 0;
  std::vector<std::string> mechanisms;  // sorted, each once
};
std::optional<SceneFacts> ReadSceneFacts(const std::string& sceneText, std::string* error);

// Reads the figures (one JSON line per level, for the scenes of the build list), the build list,
// the level table and each level's scene from `resources`. A level without figures is listed as
// not solved. Errors name the file and the line.
std::optional<std::vector<LevelDifficulty>> ReadDifficulty(const std::string& figuresPath, const std::string& resources,
                                                           std::string* error);

// The table as Markdown, one row per level, with what the score is made of.
std::string DifficultyMarkdown(const std::vector<LevelDifficulty>& levels, const std::string& plotFile);

}  // namespace tiptoe
