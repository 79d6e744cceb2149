/*
 * Reads the kernel's clocks and the process's own stat record to tell how long ago the process
 * began, and formats that with the raw monotonic reading into one log line.
 */
#include "app/start_time.h"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tiptoe {

double MonotonicSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::optional<double> SecondsSinceProcessStart() {
  // Field 22 of /proc/self/stat is the start in clock ticks since boot; the command name (field 2)
  // may hold spaces and parentheses, so fields are counted from its closing parenthesis.
  std::ifstream file("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  // Where the file can't be read the text is empty, so no parenthesis is found and the answer is
  // none.
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  unsigned long long startTicks = 0;
  // The first word after the parenthesis is field 3, so counting starts there.
  for (int index = 3; fields >> field; ++index)
    if (index == 22) {
      std::from_chars(field.data(), field.data() + field.size(), startTicks);
      break;
    }
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  timespec boot{};
  // A start of 0 also means field 22 was missing or not a number.
  if (startTicks == 0 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return std::nullopt;
  const double now = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
  // Both times count from boot, suspend included: 5000 ticks at 100 per second is 50 s, so a clock
  // at 52.5 s gives 2.5 s.
  return now - static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond);
}

std::string FirstFrameLine() {
  char line[160];
  const double now = MonotonicSeconds();
  if (auto since = SecondsSinceProcessStart())
    std::snprintf(line, sizeof line, "first frame shown %.2f s after start (monotonic clock %.6f s)", *since, now);
  else
    std::snprintf(line, sizeof line, "first frame shown (monotonic clock %.6f s)", now);
  return line;
}

}  // namespace tiptoe
