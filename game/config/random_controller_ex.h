#pragma once
// The weighted draw of the chest screen. Each candidate scores a uniform integer 1..99 times its
// weight and the highest score wins, so the odds are not proportional to the weights: a weight of
// 2 against a weight of 1 wins about 75 % of the draws. One object serves one draw.
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tiptoe {

class RandomControllerEx {
 public:
  // Without either list, or with lists of different lengths, an error line is written and the
  // object keeps no candidates (its draws give nothing).
  RandomControllerEx(std::optional<std::vector<int>> datas, std::optional<std::vector<int>> widgets);

  // The ids of the `count` best-scoring candidates, best first (at most as many as there are
  // candidates). Uses the engine's shared random generator.
  std::vector<int> GetDatas(int count) const;

  // The pairs sorted by value, highest first; empty for no map.
  static std::vector<std::pair<int, int>> SortByValue(const std::map<int, int>* values);

  const std::vector<int>& datas() const { return datas_; }
  const std::vector<int>& widgets() const { return widgets_; }

 private:
  std::vector<int> datas_;
  std::vector<int> widgets_;
};

}  // namespace tiptoe
