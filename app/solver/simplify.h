#pragma once
// Making a winning plan read like a hand-written one.
#include <cstdint>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"

namespace tiptoe {

// Makes a winning plan read like a hand-written one: alike neighbours merged, presses the win does
// not need turned into waits, and every segment the win does not need left out (each change kept
// only when the plan still wins). Returns the frames simulated to find out.
int64_t Simplify(const std::string& scene, uint32_t seed, std::vector<ReplaySegment>& plan);

}  // namespace tiptoe
