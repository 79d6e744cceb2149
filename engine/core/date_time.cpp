/*
 * Turns calendar dates into ticks and back by way of a day number, using integer arithmetic on
 * 400-year eras. FromCivil and ToIso each go through one of the two day conversions; FromIso uses
 * both, so that it can check its own result. Now reads the system clock unless a pinned value,
 * shared by SetNow and ClearNow, takes its place.
 */
#include "engine/core/date_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tiptoe {
namespace {

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March here, so a leap day falls at the very end and needs no special
  // case.
  y -= m <= 2;
  // Division truncates toward zero, so the shift by 399 makes negative years round down instead.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, 1 March being 0. For 1 April the month index is 1 and (153 + 2) /
  // 5 gives 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysSince1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return daysSince1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

// Inverse of DaysFromCivil, by the same March-based eras. Day 0 becomes 306, the distance from 1
// March of year 0 to 0001-01-01.
void CivilFromDays(int64_t days, int64_t& y, unsigned& m, unsigned& d) {
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days before dividing. Day 1460 is a 29 February: without them it
  // would land in year 4, with them 1459 / 365 gives year 3.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

std::optional<DateTime>& Pinned() {
  static std::optional<DateTime> pinned;
  return pinned;
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return DateTime{days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond};
}

std::string DateTime::ToIso() const {
  int64_t y;
  unsigned m, d;
  CivilFromDays(ticks / kTicksPerDay, y, m, d);
  int64_t rest = ticks % kTicksPerDay;
  int64_t secs = rest / kTicksPerSecond;
  int64_t frac = rest % kTicksPerSecond;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%07lld", static_cast<long long>(y), m, d,
                static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                static_cast<long long>(secs % 60), static_cast<long long>(frac));
  return buf;
}

std::optional<DateTime> DateTime::FromIso(const std::string& text) {
  int y, mo, d, h, mi, s;
  long long frac = 0;
  int consumed = 0;
  // %n is not counted in the result, hence 7. The consumed count rules out trailing text, and the
  // length of 27 is what ToIso writes for a four-digit year.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%7lld%n", &y, &mo, &d, &h, &mi, &s, &frac, &consumed) != 7 ||
      static_cast<size_t>(consumed) != text.size() || text.size() != 27)
    return std::nullopt;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || frac < 0) return std::nullopt;
  DateTime t = FromCivil(y, mo, d, h, mi, s);
  int64_t yy;
  unsigned mm, dd;
  // FromCivil accepts a day the month lacks and runs on into the next one: 30 February 2023
  // becomes 2 March, which no longer matches the input.
  CivilFromDays(t.DayNumber(), yy, mm, dd);
  if (yy != y || static_cast<int>(mm) != mo || static_cast<int>(dd) != d) return std::nullopt;  // 31 February
  t.ticks += frac;
  return t;
}

DateTime DateTime::Now() {
  if (Pinned()) return *Pinned();
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  auto sub = duration_cast<nanoseconds>(now.time_since_epoch()) % seconds(1);
  // Before 1970 the remainder is negative; adding a second keeps the fraction counting forward.
  if (sub.count() < 0) sub += seconds(1);
  DateTime t =
      FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  // A tick is 100 nanoseconds, so 123456789 ns add 1234567 ticks.
  t.ticks += sub.count() / 100;
  return t;
}

void DateTime::SetNow(DateTime fixed) { Pinned() = fixed; }
void DateTime::ClearNow() { Pinned().reset(); }

}  // namespace tiptoe
