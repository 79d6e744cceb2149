#pragma once
// Tests that walk every level of the build list take seconds per level under the sanitizers, and
// the list grows. Such a test is a parameterised test over shards instead of one case: shard k of
// n takes the k-th, (k+n)-th, ... level, so that ctest runs the shards side by side and each stays
// well inside its timeout however many levels come. Which levels a shard holds is read when it
// runs, so a new level of the build list is tested without any other change.
#include <string>
#include <vector>

namespace tiptoe::testing {

inline constexpr int kLevelShards = 4;

// The entries of `levels` at positions shard, shard + shards, ...
inline std::vector<std::string> LevelShard(const std::vector<std::string>& levels, int shard,
                                           int shards = kLevelShards) {
  std::vector<std::string> picked;
  for (size_t i = static_cast<size_t>(shard); i < levels.size(); i += static_cast<size_t>(shards))
    picked.push_back(levels[i]);
  return picked;
}

}  // namespace tiptoe::testing
