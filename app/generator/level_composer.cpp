#include "app/generator/level_composer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include "app/generator/scene_json.h"
#include "app/generator/trap_parts.h"
#include "app/solver/search_random.h"

namespace tiptoe {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kHalfWidth = 4, kHalfDepth = 7;
// A doorway as wide as the locked door's frame.
constexpr double kDoorway = 2.3;

double Pick(SearchRandom& r, std::initializer_list<double> values) {
  return *(values.begin() + r.Below(static_cast<int>(values.size())));
}

Json WallPiece(const std::string& name, double x, double z, double sx, double sz, double height = 1.2) {
  return {{"prefab", "Prefabs/Wall"},
          {"name", name},
          {"transform", {{"position", Vec(x, height / 2, z)}, {"scale", Vec(sx, height, sz)}}}};
}

// A guard and the marks of its path. A loop starts at its post (the last point), which the guard
// adds to its path itself; a post walk starts at its first point and walks to the last.
Json Guard(const std::string& name, const std::string& route, const std::vector<std::pair<double, double>>& points,
           bool loop, double speed, double sight, SearchRandom& r) {
  Json marks = Json::array();
  Json path = Json::array();
  const size_t marked = loop ? points.size() - 1 : points.size();
  for (size_t i = 0; i < marked; ++i) {
    const std::string mark = "P" + std::to_string(i + 1);
    marks.push_back({{"name", mark}, {"transform", {{"position", Vec(points[i].first, 0, points[i].second)}}}});
    path.push_back(route + "/" + mark);
  }
  const auto start = loop ? points.back() : points.front();
  const auto next = loop ? points.front() : points[1];
  const double yaw = std::round(std::atan2(next.first - start.first, next.second - start.second) * 180 / M_PI);
  return Json::array({{{"name", route}, {"children", marks}},
                      {{"prefab", "Prefabs/Guard"},
                       {"name", name},
                       {"transform", {{"position", Vec(start.first, 0, start.second)}, {"rotation", Vec(0, yaw, 0)}}},
                       {"overrides",
                        {{{"path", ""},
                          {"component", "Police"},
                          {"fields",
                           {{"MoveMode", loop ? "Cycle" : "Dest"},
                            {"MoveSystem", r.Below(2) ? "Glide" : "Physic"},
                            {"MoveSpeed", speed},
                            {"CheckDistance", sight},
                            {"Path", path}}}}}}}});
}

}  // namespace

std::optional<Mechanisms> ParseMechanisms(const std::string& list, std::string* error) {
  Mechanisms m{false, false, false, false, false, false, false};
  std::stringstream in(list);
  std::string name;
  bool any = false;
  while (std::getline(in, name, ',')) {
    if (name == "guards")
      m.guards = true;
    else if (name == "keys")
      m.keys = true;
    else if (name == "gifts")
      m.gifts = true;
    else if (name == "uniforms")
      m.uniforms = true;
    else if (name == "grates")
      m.grates = true;
    else if (name == "trapdoors")
      m.trapdoors = true;
    else if (name == "pistons")
      m.pistons = true;
    else {
      *error = "--mechanisms expects a comma list of " + std::string(kMechanismNames) + ", got '" + name + "'";
      return std::nullopt;
    }
    any = true;
  }
  if (!any) {
    *error = "--mechanisms expects a comma list of " + std::string(kMechanismNames) + ", got nothing";
    return std::nullopt;
  }
  if (!m.guards && m.TrapsOnGuards() > 0) {
    *error =
        "--mechanisms: grates, trapdoors and pistons are laid on a guard's path, so the list needs guards too, got '" +
        list + "'";
    return std::nullopt;
  }
  return m;
}

namespace {

// The spots of the front room a switch plate may take: clear of the spy's start, the doorway, the
// cover, the pickups, the guard walking there and the traps, so that a plan walks onto a plate
// only to fire it.
struct PlateRoom {
  double divide, coverX, coverZ;
  std::optional<double> sentryZ;
  std::vector<FloorSpot> taken;

  bool Clear(FloorSpot p) const {
    if (std::fabs(p.x - coverX) < 2.0 && std::fabs(p.z - coverZ) < 0.9) return false;
    if (sentryZ && std::fabs(p.z - *sentryZ) < 1.3) return false;
    for (const FloorSpot& t : taken)
      if (std::hypot(p.x - t.x, p.z - t.z) < 1.6) return false;
    return true;
  }
  FloorSpot Take(SearchRandom& r) {
    std::vector<FloorSpot> clear;
    for (double x : {-3.2, -1.6, 0.0, 1.6, 3.2})
      for (double z : {-6.2, -4.6, -2.4, divide - 0.9})
        if (z <= divide - 0.9 && Clear({x, z})) clear.push_back({x, z});
    // A crowded draft still gets its plate, in the front corner on the cover's side, across the
    // room from the spy; the solver judges it.
    const FloorSpot spot = clear.empty() ? FloorSpot{coverX > 0 ? 3.2 : -3.2, -6.2}
                                         : clear[static_cast<size_t>(r.Below(static_cast<int>(clear.size())))];
    taken.push_back(spot);
    return spot;
  }
};

}  // namespace

Json ComposeLevel(const Mechanisms& m, SearchRandom& r) {
  // The floor plan: a dividing wall across the building, its doorway somewhere along it.
  const double divide = Pick(r, {-1.5, -0.5, 0.5, 1.5});
  const double door = Pick(r, {-2.2, -1.2, 0, 1.2, 2.2});
  const double leftEnd = door - kDoorway / 2, rightEnd = door + kDoorway / 2;
  const double spyX = Pick(r, {-2.6, 0, 2.6});
  const double stairsX = Pick(r, {-2.9, 2.9});
  Json walls = Json::array({WallPiece("Back", 0, kHalfDepth, 2 * kHalfWidth + 0.3, 0.3),
                            WallPiece("Front", 0, -kHalfDepth, 2 * kHalfWidth + 0.3, 0.3, 0.6),
                            WallPiece("Left", -kHalfWidth, 0, 0.3, 2 * kHalfDepth),
                            WallPiece("Right", kHalfWidth, 0, 0.3, 2 * kHalfDepth)});
  if (leftEnd > -kHalfWidth + 0.2)
    walls.push_back(WallPiece("DividerLeft", (-kHalfWidth + leftEnd) / 2, divide, leftEnd + kHalfWidth, 0.3));
  if (rightEnd < kHalfWidth - 0.2)
    walls.push_back(WallPiece("DividerRight", (rightEnd + kHalfWidth) / 2, divide, kHalfWidth - rightEnd, 0.3));
  // Cover in the front room: a short wall to hide behind, off the spy's straight line.
  const double coverX = spyX > 0 ? -1.2 : 1.2;
  const double coverZ = Pick(r, {-3.6, -3.0});
  walls.push_back(WallPiece("Cover", coverX, coverZ, 2.4, 0.3));
  PlateRoom room{divide, coverX, coverZ, std::nullopt, {{spyX, -6}, {door, divide - 0.9}}};

  // Written in the order the hand-written levels keep: the shell, the floor plan, doors and
  // traps, guards, pickups, the stairs, the spy.
  Json objects = Json::array();
  objects.push_back({{"prefab", "Prefabs/LevelShell"}});
  objects.push_back(
      {{"name", "Level"},
       {"children",
        {{{"prefab", "Prefabs/Floor"},
          {"name", "Floor"},
          {"transform", {{"position", Vec(0, -0.1, 0)}, {"scale", Vec(2 * kHalfWidth, 0.2, 2 * kHalfDepth)}}}},
         {{"name", "Wall"}, {"children", walls}}}}});
  Json guards = Json::array(), pickups = Json::array();
  if (m.keys) {
    objects.push_back({{"prefab", "Prefabs/KeyDoor"},
                       {"transform", {{"position", Vec(door, 0, divide)}, {"rotation", Vec(0, -90, 0)}}}});
    const FloorSpot key{Pick(r, {-3.2, 3.2}), Pick(r, {-5.8, -2.4, divide - 1.0})};
    pickups.push_back(Placed("Prefabs/Key", key.x, key.z));
    room.taken.push_back(key);
  }
  if (m.gifts) {
    const FloorSpot gift{Pick(r, {-2.8, 2.8}), Pick(r, {-1.5, 3.5})};
    pickups.push_back(Placed("Prefabs/GiftBox", gift.x, gift.z));
    room.taken.push_back(gift);
  }
  // The uniform lies across the front room from the spy.
  if (m.uniforms) {
    const FloorSpot uniform{spyX > 0 ? -3.2 : 3.2, -5.4};
    pickups.push_back(Placed("Prefabs/Uniform", uniform.x, uniform.z));
    room.taken.push_back(uniform);
  }
  if (m.guards) {
    // The back room's guard: a round between the doorway and the stairs, or a post walked to.
    const double speed = Pick(r, {0.7, 0.9, 1.2}), sight = Pick(r, {3, 3.5, 4});
    const double top = Pick(r, {4.4, 5.6}), low = divide + 1.2, middle = (low + top) / 2;
    std::vector<std::pair<double, double>> round;
    std::vector<FloorSpot> spots;  // where a grate or trapdoor catches a guard, in the order taken
    if (r.Below(2)) {
      round = {{-2.4, low}, {2.4, low}, {2.4, top}, {-2.4, top}};
      if (r.Below(2)) std::reverse(round.begin(), round.end());
      spots = {{0, low}, {0, top}};
      if (r.Below(2)) std::swap(spots[0], spots[1]);
    } else {
      const double x = Pick(r, {-1.5, 0, 1.5});
      round = {{x - 2.0, middle}, {x + 2.0, middle}};
      // First the post it walks to and keeps, then the middle of its walk; a trap is kept off the
      // side wall.
      spots = {{std::min(x + 2.0, 2.9), middle}, {x, middle}};
    }
    for (Json& part : Guard("Warden", "WardenRound", round, round.size() > 2, speed, sight, r)) guards.push_back(part);

    // The front room's guard walks across it, between the spy and the doorway: the guard a piston
    // in the dividing wall strikes, and the one a second grate or trapdoor catches (a lone one
    // catches either guard).
    const int floorTraps = m.grates + m.trapdoors;
    const bool sentry = r.Below(2) || m.pistons || floorTraps > 1;
    const double sentryZ = Pick(r, {-1.8, divide - 1.4});
    const double walkZ = m.pistons ? divide - 1.4 : sentryZ;
    const bool floorOnSentry = sentry && !m.pistons && (floorTraps > 1 || (floorTraps == 1 && r.Below(2)));
    if (floorOnSentry) spots.insert(spots.begin(), FloorSpot{Pick(r, {-1.4, 1.4}), walkZ});
    const bool sentryTrapped = floorOnSentry || m.pistons;
    if (sentry) {
      room.sentryZ = walkZ;
      // A guard carrying a trap walks to and fro over it; the other walks across once.
      for (Json& part : Guard("Sentry", "SentryWalk",
                              sentryTrapped ? std::vector<std::pair<double, double>>{{3.0, walkZ}, {-3.0, walkZ}}
                                            : std::vector<std::pair<double, double>>{{-3.0, walkZ}, {3.0, walkZ}},
                              sentryTrapped, Pick(r, {0.7, 1.0}), 3, r))
        guards.push_back(part);
    }
    size_t next = 0;
    for (const FloorSpot& s : spots) room.taken.push_back(s);
    if (m.grates)
      for (Json& part : GrateWithSwitch(spots[next++], room.Take(r))) objects.push_back(part);
    if (m.trapdoors)
      for (Json& part : TrapdoorWithSwitch(spots[next++], room.Take(r))) objects.push_back(part);
    if (m.pistons) {
      // Set in the longer piece of the dividing wall, its face flush with the wall, pushing across
      // the sentry's walk towards the front.
      const bool left = leftEnd + kHalfWidth > kHalfWidth - rightEnd;
      const double x = left ? (leftEnd - kHalfWidth) / 2 : (rightEnd + kHalfWidth) / 2;
      objects.push_back(PistonWithPlate({x, divide - 0.35}, 90, room.Take(r)));
    }
  }
  for (Json& part : guards) objects.push_back(part);
  for (Json& part : pickups) objects.push_back(part);
  objects.push_back(Placed("Prefabs/StairGoal", stairsX, 5.2));
  // What falls through a trapdoor ends in the kill zone below.
  if (m.guards && m.trapdoors) objects.push_back({{"prefab", "Prefabs/KillZone"}});
  objects.push_back(Placed("Prefabs/Spy", spyX, -6));
  return {{"objects", objects}};
}

namespace {

// One line, spaced as people write it: {"position": [0, -0.1, 0]}; whole numbers without ".0".
std::string Inline(const Json& j) {
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (d == std::trunc(d) && std::fabs(d) < 1e9) return std::to_string(static_cast<int64_t>(d));
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", d);
    return text;
  }
  if (j.is_object() || j.is_array()) {
    std::string out = j.is_object() ? "{" : "[";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      if (i) out += ", ";
      if (j.is_object()) out += Json(it.key()).dump() + ": ";
      out += Inline(*it);
    }
    return out + (j.is_object() ? "}" : "]");
  }
  return j.dump();
}

// The hand-written levels keep an object on one line up to about this width.
constexpr size_t kLineWidth = 140;

void Write(const Json& j, int indent, std::string& out) {
  const std::string flat = Inline(j);
  if (flat.size() + static_cast<size_t>(indent) <= kLineWidth || (!j.is_object() && !j.is_array())) {
    out += flat;
    return;
  }
  const bool object = j.is_object();
  out += object ? "{\n" : "[\n";
  size_t i = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) {
    out += std::string(static_cast<size_t>(indent + 2), ' ');
    if (object) out += Json(it.key()).dump() + ": ";
    Write(*it, indent + 2, out);
    out += i + 1 < j.size() ? ",\n" : "\n";
  }
  out += std::string(static_cast<size_t>(indent), ' ') + (object ? "}" : "]");
}

}  // namespace

std::string LevelText(const Json& level) {
  std::string out;
  Write(level, 0, out);
  return out + "\n";
}

}  // namespace tiptoe
