#include "tools/difficulty/difficulty_table.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace tiptoe {
namespace {

using Json = nlohmann::json;

// Larger inputs than these are not a campaign's.
constexpr size_t kMaxFileBytes = 16u << 20;
constexpr size_t kMaxLevels = 10'000;

std::optional<std::string> ReadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be opened";
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.size() > kMaxFileBytes) {
    *error = path + ": larger than 16 MiB";
    return std::nullopt;
  }
  return text;
}

std::optional<Json> ReadJson(const std::string& path, std::string* error) {
  std::optional<std::string> text = ReadFile(path, error);
  if (!text) return std::nullopt;
  Json doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    *error = path + ": not JSON";
    return std::nullopt;
  }
  return doc;
}

const std::set<std::string>& Building() {
  // A gift box is a bonus off the route, not something the route must get past.
  static const std::set<std::string> names{"LevelShell", "Floor", "Wall",     "StairGoal",
                                           "Stairs",     "Spy",   "KillZone", "GiftBox"};
  return names;
}
const std::set<std::string>& Guards() {
  static const std::set<std::string> names{"Guard", "SleepingGuard", "Boss"};
  return names;
}
// Triggers a level builds from components rather than from a prefab.
const std::set<std::string>& TriggerTypes() {
  static const std::set<std::string> names{"TimeTrigger", "ViewTrigger"};
  return names;
}

void Walk(const Json& object, SceneFacts& facts, std::set<std::string>& kinds) {
  if (!object.is_object()) return;
  if (auto it = object.find("prefab"); it != object.end() && it->is_string()) {
    std::string name = it->get<std::string>();
    if (size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (Guards().count(name)) ++facts.guards;
    if (!Building().count(name) && !Guards().count(name)) kinds.insert(name);
  }
  if (auto it = object.find("components"); it != object.end() && it->is_array())
    for (const Json& c : *it)
      if (c.is_object() && c.contains("type") && c["type"].is_string() && TriggerTypes().count(c["type"]))
        kinds.insert(c["type"].get<std::string>());
  for (const char* list : {"objects", "children"})
    if (auto it = object.find(list); it != object.end() && it->is_array())
      for (const Json& child : *it) Walk(child, facts, kinds);
}

std::string Fixed(double value, int digits) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(digits);
  s << value;
  return s.str();
}

}  // namespace

double DifficultyScore(const LevelDifficulty& l) {
  const double exactness = 0.5 * (16 - std::clamp(l.tightestSlack, 0, 16));
  return l.seconds + 4.0 * l.guards + 3.0 * (l.switches + l.cards) + 2.0 * l.waits +
         2.0 * static_cast<double>(l.mechanisms.size()) + exactness;
}

std::optional<SceneFacts> ReadSceneFacts(const std::string& sceneText, std::string* error) {
  Json doc = Json::parse(sceneText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    *error = "not a JSON object";
    return std::nullopt;
  }
  SceneFacts facts;
  std::set<std::string> kinds;
  Walk(doc, facts, kinds);
  facts.mechanisms.assign(kinds.begin(), kinds.end());
  return facts;
}

std::optional<std::vector<LevelDifficulty>> ReadDifficulty(const std::string& figuresPath, const std::string& resources,
                                                           std::string* error) {
  const std::string buildListPath = resources + "/Scenes/BuildList.json";
  std::optional<Json> buildList = ReadJson(buildListPath, error);
  if (!buildList) return std::nullopt;
  if (!buildList->is_array() || buildList->size() > kMaxLevels) {
    *error = buildListPath + ": not a list of scene names";
    return std::nullopt;
  }
  const std::string tablePath = resources + "/Data/Levels.json";
  std::optional<Json> table = ReadJson(tablePath, error);
  if (!table) return std::nullopt;
  std::map<int, bool> bossOf;
  if (table->contains("rewards") && (*table)["rewards"].is_array())
    for (const Json& row : (*table)["rewards"])
      if (row.is_object() && row.value("level", Json()).is_number_integer())
        bossOf[row["level"].get<int>()] = row.value("bossLevel", false);

  std::map<std::string, Json> figures;
  std::optional<std::string> text = ReadFile(figuresPath, error);
  if (!text) return std::nullopt;
  std::istringstream lines(*text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    Json f = Json::parse(line, nullptr, false);
    if (f.is_discarded() || !f.is_object() || !f.contains("scene") || !f["scene"].is_string()) {
      *error = figuresPath + ": line " + std::to_string(number) + ": not a figures line (a JSON object with a scene)";
      return std::nullopt;
    }
    const std::string scene = f["scene"].get<std::string>();
    figures[scene] = std::move(f);
  }

  std::vector<LevelDifficulty> levels;
  // Index 0 is the loading scene.
  for (size_t i = 1; i < buildList->size(); ++i) {
    const Json& name = (*buildList)[i];
    if (!name.is_string()) {
      *error = buildListPath + ": entry " + std::to_string(i) + " is not a scene name";
      return std::nullopt;
    }
    LevelDifficulty l;
    l.level = static_cast<int>(i);
    l.scene = name.get<std::string>();
    l.boss = bossOf.count(l.level) && bossOf[l.level];
    const std::string scenePath = resources + "/Scenes/" + l.scene + ".json";
    std::optional<std::string> sceneText = ReadFile(scenePath, error);
    if (!sceneText) return std::nullopt;
    std::optional<SceneFacts> facts = ReadSceneFacts(*sceneText, error);
    if (!facts) {
      *error = scenePath + ": " + *error;
      return std::nullopt;
    }
    l.guards = facts->guards;
    l.mechanisms = facts->mechanisms;
    if (auto it = figures.find(l.scene); it != figures.end() && it->second.value("won", false)) {
      const Json& f = it->second;
      auto number = [&](const char* key) { return f.contains(key) && f[key].is_number() ? f[key].get<double>() : 0.0; };
      l.solved = true;
      l.seconds = number("seconds");
      l.routeMetres = number("route_metres");
      l.switches = static_cast<int>(number("switches"));
      l.cards = static_cast<int>(number("cards"));
      l.waits = static_cast<int>(number("waits"));
      l.tightestSlack = static_cast<int>(number("tightest_slack"));
      l.score = DifficultyScore(l);
    }
    levels.push_back(std::move(l));
  }
  return levels;
}

std::string DifficultyMarkdown(const std::vector<LevelDifficulty>& levels, const std::string& plotFile) {
  std::string md = "# Difficulty by level\n\n";
  md += "Written by `scripts/difficulty` from each level's winning replay (`tiptoe --figures`) and its scene; ";
  md += "do not edit by hand.\n\n";
  md += "![difficulty by level](" + plotFile + ")\n\n";
  md += "Score: seconds to the win, 4 per guard (sleepers and the boss included), 3 per switch plate walked ";
  md += "over and per card used, 2 per wait and per kind of mechanism, and up to 8 more the more exact the ";
  md += "least forgiving move of the route must be (its slack in frames, 16 or more counting nothing).\n\n";
  md += "| level | scene | boss | seconds | route m | guards | switches | cards | waits | tightest slack | ";
  md += "mechanisms | score |\n";
  md += "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const LevelDifficulty& l : levels) {
    std::string kinds;
    for (const std::string& m : l.mechanisms) kinds += (kinds.empty() ? "" : ", ") + m;
    md += "| " + std::to_string(l.level) + " | " + l.scene + " | " + (l.boss ? "boss" : "") + " | ";
    if (l.solved) {
      md += Fixed(l.seconds, 1) + " | " + Fixed(l.routeMetres, 1) + " | " + std::to_string(l.guards) + " | " +
            std::to_string(l.switches) + " | " + std::to_string(l.cards) + " | " + std::to_string(l.waits) + " | " +
            std::to_string(l.tightestSlack) + " | " + kinds + " | " + Fixed(l.score, 1) + " |\n";
    } else {
      md += "not measured | | " + std::to_string(l.guards) + " | | | | | " + kinds + " | |\n";
    }
  }
  return md;
}

}  // namespace tiptoe
