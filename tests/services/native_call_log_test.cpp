/*
 * Writes native calls through the log into a real file in the fixture's temporary data folder,
 * then reads that file back, so the checks are on the text on disk. A test picks a path, sometimes
 * leaves text there first, opens the log on it and makes its calls. Failures to write show up as
 * error lines in the log capture that the fixture starts before each test.
 */
#include "game/services/native_call_log.h"

#include <sys/resource.h>

#include <csignal>

#include "tests/services/services_fixture.h"

namespace tiptoe {
namespace {

using NativeCallLogTest = ServicesTest;

TEST_F(NativeCallLogTest, EachCallIsOneLineWithMethodAndTypedArguments) {
  const auto file = data.path() / "calls.jsonl";
  {
    // Closing the stream at the end of the block flushes this line before the log opens the same
    // file. It must still come first in the result, which shows that the log appends.
    std::ofstream earlier(file);
    earlier << "{\"earlier\":true}\n";
  }
  NativeCallLog log("com.example.Native", file);
  log.CallStatic("QB_purchase", {std::string("id"), std::string("3.99"), std::string("USD")});
  // Floats keep a decimal point (80.0) and their short form: 0.7f must read 0.7, not the
  // 0.699999988 it becomes when widened to double.
  log.CallStatic("QB_addWindowVideo", {0.0f, 80.0f, 0.7f});
  log.CallStatic("loading", {0.25});
  log.CallStatic("QB_playFullScreenVideo", {int32_t{2}});
  log.CallStatic("showTextInfo", {true});
  log.CallStatic("hideSplash", {});

  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       R"({"earlier":true})",
                       R"({"class":"com.example.Native","method":"QB_purchase","args":["id","3.99","USD"]})",
                       R"({"class":"com.example.Native","method":"QB_addWindowVideo","args":[0.0,80.0,0.7]})",
                       R"({"class":"com.example.Native","method":"loading","args":[0.25]})",
                       R"({"class":"com.example.Native","method":"QB_playFullScreenVideo","args":[2]})",
                       R"({"class":"com.example.Native","method":"showTextInfo","args":[true]})",
                       R"({"class":"com.example.Native","method":"hideSplash","args":[]})",
                   }));
}

TEST_F(NativeCallLogTest, TextsWithQuotesBreaksAndBrokenBytesStayOneLine) {
  NativeCallLog log("C", data.path() / "calls.jsonl");
  // The lone \xc3 opens a two-byte UTF-8 sequence that never ends, so it comes back as U+FFFD, the
  // bytes EF BF BD. The line break has to be escaped, or getline would find two lines.
  log.CallStatic("setTip", {std::string("line\none \"two\" \xc3")});
  std::ifstream in(data.path() / "calls.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["args"][0], "line\none \"two\" \xEF\xBF\xBD");
}

// A last line without a line break is returned too, so a torn end counts as a line.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(NativeCallLogTest, AfterATornLineTheNextCallStartsALineOfItsOwn) {
  const auto file = data.path() / "calls.jsonl";
  // The temporary stream closes at the end of this statement, leaving a file with no final line
  // break.
  std::ofstream(file) << "{\"class\":\"C\",\"method\":\"QB_purch";  // a run killed mid-line
  NativeCallLog log("C", file);
  log.CallStatic("hideSplash", {});
  EXPECT_EQ(LinesOf(file), (std::vector<std::string>{R"({"class":"C","method":"QB_purch)",
                                                     R"({"class":"C","method":"hideSplash","args":[]})"}));
}

TEST_F(NativeCallLogTest, ALineTheDiskCannotHoldIsNotWrittenInPart) {
  const auto file = data.path() / "calls.jsonl";
  NativeCallLog log("C", file);
  log.CallStatic("hideSplash", {});
  const auto whole = std::filesystem::file_size(file);
  // A full disk, as a file size limit: the next line fits only in part.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Only the soft limit is lowered; the hard one stays, so the process may raise the limit again
  // afterwards.
  rlimit small = previous;
  // Ten more bytes fit, while the next record holds 200 characters of text alone.
  small.rlim_cur = whole + 10;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  log.CallStatic("setTip", {std::string(200, 'x')});
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(std::filesystem::file_size(file), whole);
  EXPECT_TRUE(HasErrorContaining("cannot append"));
  // The same log object must go on working once there is room, with no remains of the failed line
  // before this one.
  log.CallStatic("hideSplash", {});
  for (const std::string& line : LinesOf(file)) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  EXPECT_EQ(LinesOf(file).size(), 2u);
}

TEST_F(NativeCallLogTest, AnUnwritableLogIsOneErrorLineNotACrash) {
  // The parent folder does not exist, so both calls fail, yet only the first may be reported.
  NativeCallLog log("C", data.path() / "missing-folder" / "calls.jsonl");
  log.CallStatic("hideSplash", {});
  log.CallStatic("hideSplash", {});
  int errors = 0;
  for (const Log::Line& line : Log::Captured())
    if (line.error && line.text.find("cannot append") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

TEST_F(NativeCallLogTest, TheDesktopNativeClassWritesToTheDataFolder) {
  auto native = OpenNativeClass("com.quorbex.sdk.support.QBKilnBridge");
  native->CallStatic("QB_guestLogin", {});
  const auto lines = NativeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["method"], "QB_guestLogin");
  EXPECT_EQ(lines[0]["class"], "com.quorbex.sdk.support.QBKilnBridge");
}

}  // namespace
}  // namespace tiptoe
