#pragma once
// The command line of the tiptoe executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tiptoe {

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<uint32_t> seed;
  std::string dataDir;
  std::string resources;
  std::string scene;
  int width = 540, height = 960;
  bool sizeGiven = false;
  std::string screenshot;
  std::string log;
  std::string record;    // write this run's input to FILE
  std::string replay;    // play the input of FILE back
  bool check = false;    // check the scenes against what the game's parts rely on, then quit
  bool version = false;  // print the version and quit
  // How the desktop ad network fills requests: "fill", "nofill" or "instant"; empty: instant for
  // headless and replayed runs (nobody can close an advert there), fill in a window.
  std::string ads;
  // How the desktop store answers purchases: "sheet" (the player confirms or cancels), "approve"
  // or "decline" at once; empty: the sheet in a window, approve for headless and replayed runs.
  std::string store;
  // The level solver and generator (app/solver): --solve SCENE searches SCENE for a win; with
  // --check and no SCENE, every level checked is solved too.
  bool solve = false;
  std::string solveScene;
  std::optional<double> budget;  // seconds of search, --solve and --generate
  std::string out;               // where --solve and --generate write
  bool generate = false;
  std::string mechanisms;     // --generate: what the level is made of, a comma list
  std::optional<int> drafts;  // --generate: drafts tried before giving up
  std::string figures;        // --figures FILE: measure this winning replay
};

// The ad fill a run uses: --ads when given, else as described above.
std::string AdsFor(const Options& o);
// The store's answer a run uses: --store when given, else as described above ("sheet" in a window).
std::string StoreFor(const Options& o);

// The longest run --frames accepts (about 190 days at 60 frames a second).
inline constexpr int64_t kMaxFrames = 1'000'000'000;

// Parses the arguments after the program name. On a bad command line returns nothing with a
// one-line reason in `error` ("--frames expects ..., got 'abc'"); on --help returns nothing with
// `error` empty and the usage in `help`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error, std::string* help);
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error, std::string* help);

}  // namespace tiptoe
