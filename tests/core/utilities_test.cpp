/*
 * Checks the engine's small services against real files and fixed values: resource look-up by
 * name, the settings store, atomic file writing with the clean-up after it, calendar time and
 * random numbers. The file tests each work in a folder of their own. The resource path, cached
 * settings, set clock and random seed are shared by the whole process, so a test that changes the
 * path or the clock puts it back, and the settings tests reload around their work.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/settings.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

TEST(Resources, NamesThatLeaveTheResourceFolderAreRefused) {
  TempDataFolder folder;  // reused as a resource folder here
  auto previous = Application::resourcesPath();
  Application::SetResourcesPath(folder.path() / "res");
  std::filesystem::create_directories(folder.path() / "res" / "Data");
  std::ofstream(folder.path() / "res" / "Data" / "Table.json") << "{}";
  std::ofstream(folder.path() / "secret.json") << "{}";
  // The link itself lies inside the resource folder and its name looks harmless; only following it
  // shows that the text is outside.
  std::filesystem::create_symlink(folder.path() / "secret.json", folder.path() / "res" / "Data" / "Link.json");

  std::string error;
  EXPECT_TRUE(Resources::LoadText("Data/Table", &error)) << error;
  // Both "../secret" and "Data/../../secret" lead to the secret.json written above, so a refusal
  // cannot be put down to a missing file.
  for (const char* bad : {"../secret", "/etc/passwd", "Data/../../secret", "Data/Link", "", "Data\\Table"}) {
    error.clear();
    EXPECT_FALSE(Resources::LoadText(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  Application::SetResourcesPath(previous);
}

TEST(Settings, ValuesPersistAcrossReloads) {
  TempDataFolder folder;
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("tokenCODE_NEW"));
  PlayerPrefs::SetString("tokenPLAYNAME", "玩家");
  PlayerPrefs::SetInt("tokenCODE_NEW", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Drops the values in memory, so the checks below read what Save wrote.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("tokenPLAYNAME"), "玩家");
  EXPECT_EQ(PlayerPrefs::GetInt("tokenCODE_NEW"), 1);
  // A text that is no number yields the caller's default.
  EXPECT_EQ(PlayerPrefs::GetInt("tokenPLAYNAME", -1), -1);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
}

TEST(Settings, ABrokenFileIsKeptAsideAndTheStoreStartsEmpty) {
  // In turn: no JSON at all, a key given twice, an array where an object is needed, and a number
  // beyond the range of a double.
  for (const char* broken : {"{not json", R"({"a": "1", "a": "2"})", R"(["a"])", R"({"big": 1e400})"}) {
    SCOPED_TRACE(broken);
    TempDataFolder folder;
    std::ofstream(folder.path() / "settings.json") << broken;
    PlayerPrefs::Reload();
    // Capture can start after Reload because the file is read only at the next access: HasKey
    // below triggers the load and its one log line.
    Log::StartCapture();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    const auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("moved it to settings.json.broken-"), std::string::npos) << lines[0].text;
    PlayerPrefs::SetString("sound", "0");
    ASSERT_TRUE(PlayerPrefs::Save());
    std::vector<std::string> kept;
    for (auto& e : std::filesystem::directory_iterator(folder.path()))
      if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    std::string error;
    // The kept copy must still hold the broken text byte for byte, even after Save has written a
    // new settings.json.
    EXPECT_EQ(*ReadWholeFile(kept[0], 100, &error), broken);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("sound"), "0");
    PlayerPrefs::Reload();
  }
}

TEST(AtomicFile, OnlyStaleTemporariesOfOurOwnAreRemoved) {
  TempDataFolder folder;
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  auto put = [&](const std::string& name, bool aged) {
    // The unnamed stream closes at the semicolon. A named one would flush at the end of the lambda
    // and make an aged file new again.
    std::ofstream(folder.path() / name) << "half";
    if (aged) std::filesystem::last_write_time(folder.path() / name, old);
  };
  put("SAVE.tmp-Ab3xZ9", true);           // left by a kill: removed
  put("settings.json.tmp-q1w2e3", true);  // likewise
  put("SAVE.tmp-Zz9Yy8", true);           // still being written (locked below): kept
  put("SAVE.tmp-k4k4k4", false);          // just made, maybe not locked yet: kept
  // Only two characters follow the dash instead of six; the next name has six, but one is a '$'.
  put("SAVE.tmp-ab", true);               // not our pattern: kept
  put("notes.tmp-abc$12", true);          // likewise
  put("SAVE", true);
  std::filesystem::create_directory(folder.path() / "dir.tmp-abcdef");
  std::filesystem::last_write_time(folder.path() / "dir.tmp-abcdef", old);
  int writer = ::open((folder.path() / "SAVE.tmp-Zz9Yy8").c_str(), O_RDONLY);
  ASSERT_GE(writer, 0);
  // A flock belongs to the open file, not the process, so this one holds against the clean-up's
  // own descriptor as another program's would.
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);

  EXPECT_EQ(RemoveStaleTemporaries(folder.path()),
            (std::vector<std::string>{"SAVE.tmp-Ab3xZ9", "settings.json.tmp-q1w2e3"}));
  ::close(writer);
  std::vector<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(folder.path())) left.push_back(e.path().filename());
  // Directory iteration has no set order.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"SAVE", "SAVE.tmp-Zz9Yy8", "SAVE.tmp-ab", "SAVE.tmp-k4k4k4",
                                            "dir.tmp-abcdef", "notes.tmp-abc$12"}));
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  TempDataFolder folder;
  auto file = folder.path() / "SAVE";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, "old content", &error)) << error;
  ASSERT_TRUE(WriteFileAtomically(file, "new", &error)) << error;
  EXPECT_EQ(*ReadWholeFile(file, 100, &error), "new");
  int files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1);
  // The file holds three bytes: over the limit it is refused, not cut short.
  EXPECT_FALSE(ReadWholeFile(file, 2, &error));
  EXPECT_FALSE(WriteFileAtomically(folder.path() / "missing" / "x", "y", &error));
}

TEST(DateTimes, CalendarArithmeticAndTextRoundTrip) {
  DateTime t = DateTime::FromCivil(2026, 12, 22, 23, 59, 59);
  EXPECT_EQ(t.ToIso(), "2026-12-22T23:59:59.0000000");
  DateTime later{t.ticks + DateTime::kTicksPerSecond};
  EXPECT_EQ(later.ToIso(), "2026-12-23T00:00:00.0000000");
  EXPECT_EQ(later.DayNumber(), t.DayNumber() + 1);
  EXPECT_DOUBLE_EQ(later.SecondsSince(t), 1.0);
  EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
  // Fills all seven decimals that ToIso prints, so a lost digit would break the round trip.
  DateTime odd{t.ticks + 1234567};
  EXPECT_EQ(DateTime::FromIso(odd.ToIso()), odd);
  // Well formed but no real day; it must not roll over into March.
  EXPECT_FALSE(DateTime::FromIso("2026-02-31T00:00:00.0000000"));
  EXPECT_FALSE(DateTime::FromIso("yesterday"));
  DateTime::SetNow(t);
  EXPECT_EQ(DateTime::Now(), t);
  DateTime::ClearNow();
  // The real clock is back. The bound only asks that it be less than 400 days behind the fixed
  // time.
  EXPECT_GT(DateTime::Now().ticks, t.ticks - 400 * DateTime::kTicksPerDay);
}

TEST(RandomGenerator, RangesAreHalfOpenForIntegersClosedForFloatsAndSeedable) {
  Random::InitState(1);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 4);
    sawLow |= v == 1;
    sawHigh |= v == 3;
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(99);
  int a = Random::Range(0, 1000000);
  Random::InitState(99);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
}  // namespace tiptoe::testing
