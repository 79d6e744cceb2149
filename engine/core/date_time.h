#pragma once
// Local wall-clock date-times with 100-nanosecond ticks counted from 0001-01-01 00:00, as the save
// file stores them. Ticks 0 means "never".
#include <cstdint>
#include <optional>
#include <string>

namespace tiptoe {

struct DateTime {
  int64_t ticks = 0;

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

  bool IsNever() const { return ticks == 0; }
  // Whole days since 0001-01-01: two times are on the same calendar day when these are equal.
  int64_t DayNumber() const { return ticks / kTicksPerDay; }
  double SecondsSince(DateTime earlier) const {
    return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(kTicksPerSecond);
  }

  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // "2026-12-22T23:10:05.1234567": exact, readable, and what ToIso reads back.
  std::string ToIso() const;
  static std::optional<DateTime> FromIso(const std::string& text);

  // The local time now. Tests may pin it with SetNow and release it with ClearNow.
  static DateTime Now();
  static void SetNow(DateTime fixed);
  static void ClearNow();

  friend bool operator==(DateTime, DateTime) = default;
};

}  // namespace tiptoe
