/*
 * Feeds command lines to ParseOptions as lists of words and checks what comes back: filled
 * options, or none. When none come back, the error string holds the whole message, or is empty if
 * help was asked for. AdsFor and StoreFor are then asked, on parsed options, which mode applies
 * when the line names none. Messages are compared in full, so a change of wording in the parser
 * has to be made here as well.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace tiptoe {
namespace {

// args needs at least one word, because the loop that reads these rows labels a failure with
// args.front().
struct BadLine {
  std::vector<std::string> args;
  std::string error;
};

// Returns the message for a line that must be refused. The error starts as "unset", so a parser
// that refuses without writing a message shows up as that word. The check is an EXPECT because
// gtest's ASSERT macros return without a value and do not compile in a function that returns a
// string.
std::string ErrorOf(const std::vector<std::string>& args) {
  std::string error = "unset", help;
  auto o = ParseOptions(args, &error, &help);
  EXPECT_FALSE(o.has_value());
  return error;
}

// Several rows sit one step outside a range: 0 frames, seed -1 and 4294967296, a side of 63.
// Others try forms that must not pass for a whole number, such as 1.5 and +5.
TEST(Options, EveryBadValueNamesTheOptionWhatItExpectsAndWhatItGot) {
  // Serves both as a folder and as a file that does not exist. Were something of this name left in
  // the temporary folder, the --resources row would no longer be refused.
  std::string missing = (std::filesystem::temp_directory_path() / "tiptoe-no-such-folder").string();
  // "got nothing" and "got ''" are separate cases. A value is nothing when the line ends or
  // another option follows, as in --data-dir --headless; it is empty when written as --log= or as
  // an empty word. The last three rows hold well-formed options that are refused for being
  // repeated or for what they are combined with.
  const BadLine cases[] = {
      {{"--frames", "abc"}, "--frames expects a whole number of frames from 1 up to 1000000000, got 'abc'"},
      {{"--frames", "0"}, "--frames expects a whole number of frames from 1 up to 1000000000, got '0'"},
      {{"--frames", "1.5"}, "--frames expects a whole number of frames from 1 up to 1000000000, got '1.5'"},
      {{"--frames", "+5"}, "--frames expects a whole number of frames from 1 up to 1000000000, got '+5'"},
      {{"--frames", "99999999999999999999999"},
       "--frames expects a whole number of frames from 1 up to 1000000000, got '99999999999999999999999'"},
      {{"--frames"}, "--frames expects a whole number of frames from 1 up to 1000000000, got nothing"},
      {{"--seed", "-1"}, "--seed expects a whole number from 0 to 4294967295, got '-1'"},
      {{"--seed", "4294967296"}, "--seed expects a whole number from 0 to 4294967295, got '4294967296'"},
      {{"--seed=x"}, "--seed expects a whole number from 0 to 4294967295, got 'x'"},
      {{"--size", "10"},
       "--size expects a window size WIDTHxHEIGHT with sides from 64 to 8192, such as 540x960, got '10'"},
      {{"--size", "63x100"},
       "--size expects a window size WIDTHxHEIGHT with sides from 64 to 8192, such as 540x960, got '63x100'"},
      {{"--size", "540x960x2"},
       "--size expects a window size WIDTHxHEIGHT with sides from 64 to 8192, such as 540x960, got '540x960x2'"},
      {{"--resources", missing}, "--resources expects an existing resource folder, got '" + missing + "'"},
      {{"--scene", ""}, "--scene expects a scene name, got ''"},
      {{"--data-dir", "--headless"}, "--data-dir expects a folder path, got nothing"},
      {{"--screenshot"}, "--screenshot expects a PNG file path, got nothing"},
      {{"--log="}, "--log expects a file path, got ''"},
      {{"--record"}, "--record expects a file path, got nothing"},
      {{"--replay", missing}, "--replay expects an existing replay file, got '" + missing + "'"},
      {{"--headless=yes"}, "--headless takes no value, got 'yes'"},
      {{"--ads", "full"}, "--ads expects fill, nofill or instant, got 'full'"},
      {{"--ads"}, "--ads expects fill, nofill or instant, got nothing"},
      {{"--store", "yes"}, "--store expects sheet, approve or decline, got 'yes'"},
      {{"--no-such-flag"}, "unknown option '--no-such-flag' (see --help)"},
      {{"Stage1"}, "unexpected argument 'Stage1' (options start with --; see --help)"},
      {{"--frames", "5", "--frames", "6"}, "--frames is given twice"},
      {{"--screenshot", "a.png"}, "--screenshot needs --frames (the shot is the last frame of the run)"},
      {{"--check", "--data-dir", "d"}, "--check uses a temporary data folder of its own: it takes no --data-dir"},
  };
  // Many rows share a first word, so it is the compared messages that tell which row failed.
  for (const BadLine& c : cases) EXPECT_EQ(ErrorOf(c.args), c.error) << c.args.front();
}

// Mixes the two ways to give a value, --frames N and --seed=N, and puts numbers on the edges that
// must still pass: 1000000000 frames, seed 4294967295, sides 64 and 8192.
TEST(Options, GoodLinesFillEveryField) {
  std::string dir = std::filesystem::temp_directory_path().string();
  std::string error, help;
  auto o = ParseOptions(
      {"--headless", "--frames", "1000000000", "--seed=4294967295", "--size", "64x8192", "--resources", dir, "--scene",
       "Stage1", "--data-dir", "d", "--screenshot", "s.png", "--log", "l.txt", "--record", "r.json", "--version"},
      &error, &help);
  // Stops here on a refusal, since the lines below dereference the result.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 1000000000);
  EXPECT_EQ(o->seed, 4294967295u);
  EXPECT_EQ(o->width, 64);
  EXPECT_EQ(o->height, 8192);
  EXPECT_TRUE(o->sizeGiven);
  EXPECT_EQ(o->resources, dir);
  EXPECT_EQ(o->scene, "Stage1");
  EXPECT_EQ(o->dataDir, "d");
  EXPECT_EQ(o->screenshot, "s.png");
  EXPECT_EQ(o->log, "l.txt");
  EXPECT_EQ(o->record, "r.json");
  EXPECT_TRUE(o->replay.empty());
  EXPECT_TRUE(o->version);

  auto defaults = ParseOptions(std::vector<std::string>{}, &error, &help);
  ASSERT_TRUE(defaults);
  // Five fields share one expectation, so a failure does not say which was set. Each must convert
  // to false when its option is left out.
  EXPECT_FALSE(defaults->headless || defaults->frames || defaults->seed || defaults->sizeGiven || defaults->version);
  EXPECT_EQ(defaults->width, 540);
  EXPECT_EQ(defaults->height, 960);
}

// An --ads on the line wins. Without one, a headless or replaying run gets instant and any other
// run gets fill.
TEST(Options, AdvertsCompleteAtOnceWhereNobodyCanCloseThemUnlessAsked) {
  std::string error, help;
  // --replay is refused unless its file exists, so one is written first. The stream is a temporary
  // that closes at the end of its statement, before any parsing.
  std::string replay = (std::filesystem::temp_directory_path() / "tiptoe-ads-option.json").string();
  { std::ofstream(replay) << "{}"; }
  struct Case {
    std::vector<std::string> args;
    const char* ads;
  };
  const Case cases[] = {
      {{}, "fill"},
      {{"--headless"}, "instant"},
      {{"--replay", replay}, "instant"},
      {{"--headless", "--ads", "fill"}, "fill"},
      {{"--replay", replay, "--ads=nofill"}, "nofill"},
      {{"--ads", "instant"}, "instant"},
  };
  for (const Case& c : cases) {
    auto o = ParseOptions(c.args, &error, &help);
    ASSERT_TRUE(o) << error;
    // The first row has no words, and back() on an empty vector is undefined, hence the test for
    // empty.
    EXPECT_EQ(AdsFor(*o), c.ads) << (c.args.empty() ? "" : c.args.back());
  }
  // Two rows name this file, so it has to stay until the loop is done.
  std::filesystem::remove(replay);
}

// Follows the same rule as the adverts: --store wins, otherwise headless or replaying runs approve
// and the rest show the sheet. Decline comes only from asking for it.
TEST(Options, PurchasesAreAnsweredAtOnceWhereNobodyCanPressTheSheetUnlessAsked) {
  std::string error, help;
  // A file name different from the adverts test's lets both run side by side without one removing
  // the other's replay.
  std::string replay = (std::filesystem::temp_directory_path() / "tiptoe-store-option.json").string();
  { std::ofstream(replay) << "{}"; }
  struct Case {
    std::vector<std::string> args;
    const char* store;
  };
  const Case cases[] = {
      {{}, "sheet"},
      {{"--headless"}, "approve"},
      {{"--replay", replay}, "approve"},
      {{"--headless", "--store", "decline"}, "decline"},
      {{"--replay", replay, "--store=sheet"}, "sheet"},
      {{"--store", "approve"}, "approve"},
  };
  for (const Case& c : cases) {
    auto o = ParseOptions(c.args, &error, &help);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(StoreFor(*o), c.store) << (c.args.empty() ? "" : c.args.back());
  }
  std::filesystem::remove(replay);
}

TEST(Options, TheSolverAndGeneratorTakeTheirOwnOptionsAndNoGame) {
  std::string error, help;
  auto solve = ParseOptions({"--solve", "Stage2", "--budget", "30", "--out", "s.json", "--seed", "4"}, &error, &help);
  ASSERT_TRUE(solve) << error;
  EXPECT_TRUE(solve->solve);
  EXPECT_EQ(solve->solveScene, "Stage2");
  EXPECT_EQ(solve->budget, 30);
  EXPECT_EQ(solve->out, "s.json");
  // With --check the scene may be left out: every level checked is solved.
  auto check = ParseOptions({"--check", "--solve", "--scene", "Stage3"}, &error, &help);
  ASSERT_TRUE(check) << error;
  EXPECT_TRUE(check->solve && check->check);
  // The word after --solve starts with dashes, so it is read as the next option and not as a scene
  // name. Only --check makes that acceptable: a bare --solve is refused in the table below.
  EXPECT_TRUE(check->solveScene.empty());
  auto generate =
      ParseOptions({"--generate", "--seed", "7", "--mechanisms", "guards,gifts", "--drafts", "30"}, &error, &help);
  ASSERT_TRUE(generate) << error;
  EXPECT_TRUE(generate->generate);
  // The list stays one string, comma included.
  EXPECT_EQ(generate->mechanisms, "guards,gifts");
  EXPECT_EQ(generate->drafts, 30);
  struct BadLine {
    std::vector<std::string> args;
    std::string error;
  };
  // Three kinds of refusal: values out of range, options without the mode they belong to, and
  // modes that clash. In --budget 5 the number itself is fine, but neither --solve nor --generate
  // is there to use it.
  const BadLine cases[] = {
      {{"--solve"}, "--solve expects a scene name, got nothing"},
      {{"--solve", "Stage1", "--budget", "0"}, "--budget expects seconds of search from 1 to 3600, got '0'"},
      {{"--solve", "Stage1", "--budget", "2.5"}, "--budget expects seconds of search from 1 to 3600, got '2.5'"},
      {{"--budget", "5"}, "--budget goes with --solve or --generate"},
      {{"--out", "x.json"}, "--out goes with --solve or --generate"},
      {{"--mechanisms", "guards"}, "--mechanisms goes with --generate"},
      {{"--drafts", "3"}, "--drafts goes with --generate"},
      {{"--generate", "--seed", "1", "--drafts", "0"}, "--drafts expects a whole number from 1 to 1000, got '0'"},
      {{"--generate"}, "--generate needs --seed N (the same seed gives the same level)"},
      {{"--generate", "--seed", "1", "--solve", "Stage1"}, "--solve and --generate do not go together"},
      {{"--generate", "--seed", "1", "--check"}, "--generate takes no --check (what it writes has passed the check)"},
      {{"--solve", "Stage1", "--record", "r.json"},
       "--solve plays no game: it takes no --record, --replay or --screenshot"},
      {{"--check", "--solve", "--out", "r.json"}, "--check --solve writes no replay: it takes no --out"},
  };
  // error is shared by all rows, so the parser must overwrite it each time. A message left from
  // the row before would not match, as neighbouring rows expect different texts.
  for (const BadLine& c : cases) {
    EXPECT_FALSE(ParseOptions(c.args, &error, &help)) << c.args.front();
    EXPECT_EQ(error, c.error);
  }
}

// Help returns no options, just as a mistake does; the empty error is what tells the two apart.
TEST(Options, HelpListsEveryOptionAndIsNoError) {
  // Starts non-empty so that the check for an empty error proves the parser cleared it.
  std::string error = "unset", help;
  EXPECT_FALSE(ParseOptions({"--frames", "3", "--help"}, &error, &help));
  EXPECT_TRUE(error.empty());
  for (const char* name :
       {"--headless",   "--frames", "--seed",   "--size",     "--resources",  "--scene",  "--data-dir",
        "--screenshot", "--log",    "--record", "--replay",   "--ads",        "--store",  "--version",
        "--solve",      "--budget", "--out",    "--generate", "--mechanisms", "--figures"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
  // An option with modes names each one, followed by what it does, on its line.
  const auto lineOf = [&](const std::string& option) {
    // Two spaces before the name and one after pick out the option's own entry; a mention within a
    // sentence, with a single space before it, does not match.
    const size_t start = help.find("  " + option + " ");
    // On a last line without a newline, npos - start still exceeds what is left, so substr runs to
    // the end. An unlisted option gives an empty string, in which no mode is found.
    return start == std::string::npos ? std::string() : help.substr(start, help.find('\n', start) - start);
  };
  // The opening bracket belongs to the text searched for, so naming a mode without explaining it
  // is not enough.
  const std::pair<const char*, std::vector<const char*>> modes[] = {
      {"--ads", {"fill (", "nofill (", "instant ("}},
      {"--store", {"sheet (", "approve or decline ("}},
  };
  for (const auto& [option, named] : modes) {
    for (const char* mode : named) EXPECT_NE(lineOf(option).find(mode), std::string::npos) << option << ": " << mode;
  }
}

}  // namespace
}  // namespace tiptoe
