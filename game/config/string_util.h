#pragma once
// Short forms of gold amounts and counts for labels: 123456 shows as 123K.
#include <cstdint>
#include <string>

namespace tiptoe {

class StringUtil {
 public:
  static constexpr int64_t TRILLION = 1000000000000;
  static constexpr int64_t BILLION = 1000000000;
  static constexpr int64_t MILLION = 1000000;
  static constexpr int64_t THOUSAND = 1000;

  // Shortened only from 101 units on, so that at least three digits remain: 100000 stays
  // 100000, 100001 is 100K. Negative amounts are never shortened.
  static std::string GetGoldString(int64_t gold);
};

}  // namespace tiptoe
