/*
 * Draws distinct candidates by random score and offers a separate sort of map entries by value.
 * The constructor pairs ids and weights by index, and GetDatas scores them afresh on each call.
 */
#include "game/config/random_controller_ex.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace tiptoe {

// Both checks come before either move, so a rejected input leaves both lists empty and GetDatas
// can index them together.
RandomControllerEx::RandomControllerEx(std::optional<std::vector<int>> datas, std::optional<std::vector<int>> widgets) {
  if (!datas || !widgets) {
    Log::Error("datas or widgets is null");
    return;
  }
  if (datas->size() != widgets->size()) {
    Log::Error("must has same count");
    return;
  }
  datas_ = std::move(*datas);
  widgets_ = std::move(*widgets);
}

std::vector<int> RandomControllerEx::GetDatas(int count) const {
  struct Scored {
    int id;
    int64_t score;  // wide, so that a huge weight cannot overflow the product
  };
  std::vector<Scored> scored;
  scored.reserve(datas_.size());
  for (size_t i = 0; i < datas_.size(); ++i) {
    const int r = Random::Range(1, 100);
    scored.push_back({datas_[i], int64_t{r} * widgets_[i]});
  }
  // Equal scores keep the order in which the candidates were given.
  std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
  // A negative count is caught before the cast, which would turn it into a huge size.
  const size_t wanted = count <= 0 ? 0 : std::min(static_cast<size_t>(count), scored.size());
  std::vector<int> ids;
  ids.reserve(wanted);
  for (size_t i = 0; i < wanted; ++i) ids.push_back(scored[i].id);
  return ids;
}

std::vector<std::pair<int, int>> RandomControllerEx::SortByValue(const std::map<int, int>* values) {
  if (!values) return {};
  std::vector<std::pair<int, int>> pairs(values->begin(), values->end());
  // The map yields ascending keys, so equal values stay ordered by key.
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return pairs;
}

}  // namespace tiptoe
