#pragma once
// Drafts of new levels composed from the shipped prefabs, in the shape the hand-written levels have:
// an 8 x 14 building entered at the front, a dividing wall with a doorway (a locked door when the
// level has keys), the stairs at the back, guards walking rounds or posts, the traps laid on their
// paths with the plates that fire them, and the pickups asked for.
// A draft is only a proposal: the generator keeps it when the check passes and the solver wins it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tiptoe {

class SearchRandom;

// What --mechanisms names.
struct Mechanisms {
  bool guards = true, keys = true, gifts = false, uniforms = false;
  bool grates = false, trapdoors = false, pistons = false;
  // The traps that catch a guard on its path, each with its own switch plate.
  int TrapsOnGuards() const { return grates + trapdoors + pistons; }
};
// "guards,keys,gifts": none on an empty list or a name not known, with the reason.
std::optional<Mechanisms> ParseMechanisms(const std::string& list, std::string* error);
inline constexpr const char* kMechanismNames = "guards, keys, gifts, uniforms, grates, trapdoors, pistons";

// One draft, drawn from `random`.
nlohmann::ordered_json ComposeLevel(const Mechanisms& mechanisms, SearchRandom& random);

// The level file's text as a designer writes it: short objects and lists on one line, the rest
// indented by two.
std::string LevelText(const nlohmann::ordered_json& level);

}  // namespace tiptoe
