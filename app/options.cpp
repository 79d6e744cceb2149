/*
 * Turns the command line into an Options value, or into a one-line reason why it cannot. A single
 * table, Rules(), describes the options: the parser looks each argument up there and lets the rule
 * check and store the value, and the usage text is printed from the same table. Once the arguments
 * are read, checks across options refuse combinations that make no sense together. AdsFor and
 * StoreFor are asked later, because their defaults depend on other options.
 */
#include "app/options.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

namespace tiptoe {
namespace {

// Every option's error reads the same way: the option, what it expects, what it got.
std::string Expects(std::string_view option, std::string_view expects, std::string_view got) {
  return std::string(option) + " expects " + std::string(expects) + ", got '" + std::string(got) + "'";
}

// Accepts the text only if the whole of it is a number in range: from_chars stops at the first
// character that does not fit, so "12abc" fails the test on `end`. A minus sign is refused for
// unsigned types, and a number too large for T comes back as an error code. `out` is written only
// on success.
template <class T>
bool WholeNumber(std::string_view text, T min, T max, T& out) {
  if (text.empty() || text.front() == '+') return false;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

// One row of the option table. `name` is compared with the argument exactly, dashes included;
// `argument` decides whether a value is read at all and is also shown in the usage text.
struct OptionRule {
  std::string_view name;
  std::string_view argument;  // empty for a flag
  // Completes the sentence "--x expects ...", so it must read as a noun phrase; flags leave it
  // empty.
  std::string_view expects;
  std::string_view help;
  // Checks and stores the value; false when it does not fit.
  std::function<bool(Options&, const std::string&)> take;
  // The value may be left out (it is then "").
  bool valueOptional = false;
};

// Refuses an empty value because an empty string in Options means that the option was not given.
bool NonEmpty(std::string& field, const std::string& value) {
  if (value.empty()) return false;
  field = value;
  return true;
}

// The comparison is exact and case-sensitive, and `field` keeps its old value when nothing
// matches.
bool OneOf(std::string& field, const std::string& value, std::initializer_list<std::string_view> allowed) {
  for (std::string_view mode : allowed)
    if (value == mode) {
      field = value;
      return true;
    }
  return false;
}

// Built once and kept for the whole run, so the parser can hold pointers to rules and views of
// their names. The order of the rows is the order of the usage text. A new option needs a row here
// and, if it restricts others, a check in SolverCombination or ParseOptions.
const std::vector<OptionRule>& Rules() {
  static const std::vector<OptionRule> rules = {
      {"--headless", "", "", "run without a window (fixed 1/60 s frames, as fast as it can)",
       [](Options& o, const std::string&) { return o.headless = true; }},
      {"--frames", "N", "a whole number of frames from 1 up to 1000000000", "quit after N frames",
       [](Options& o, const std::string& v) {
         int64_t n = 0;
         if (!WholeNumber<int64_t>(v, 1, kMaxFrames, n)) return false;
         o.frames = n;
         return true;
       }},
      {"--seed", "N", "a whole number from 0 to 4294967295", "seed of the shared random generator",
       [](Options& o, const std::string& v) {
         uint32_t n = 0;
         if (!WholeNumber<uint32_t>(v, 0, std::numeric_limits<uint32_t>::max(), n)) return false;
         o.seed = n;
         return true;
       }},
      {"--size", "WxH", "a window size WIDTHxHEIGHT with sides from 64 to 8192, such as 540x960",
       "window size (default 540x960)",
       [](Options& o, const std::string& v) {
         // Splits at the first 'x': "540x960" gives "540" and "960". In "540x960x2" the second
         // part is "960x2", which WholeNumber refuses.
         size_t x = v.find('x');
         if (x == std::string::npos) return false;
         int w = 0, h = 0;
         std::string_view text(v);
         if (!WholeNumber<int>(text.substr(0, x), 64, 8192, w) || !WholeNumber<int>(text.substr(x + 1), 64, 8192, h))
           return false;
         // Stored only after both sides have passed. sizeGiven tells an asked-for size from the
         // default, even when the numbers are the same; without it a replay could not know whether
         // to bring its own size.
         o.width = w, o.height = h, o.sizeGiven = true;
         return true;
       }},
      {"--resources", "DIR", "an existing resource folder", "the resource folder",
       [](Options& o, const std::string& v) {
         // The error_code overload makes a path that cannot be examined count as no folder instead
         // of throwing.
         std::error_code ec;
         return !v.empty() && std::filesystem::is_directory(v, ec) && NonEmpty(o.resources, v);
       }},
      {"--scene", "NAME", "a scene name", "open this scene instead of the first of the build list",
       [](Options& o, const std::string& v) { return NonEmpty(o.scene, v); }},
      {"--data-dir", "DIR", "a folder path", "folder for the save file and settings (made when missing)",
       [](Options& o, const std::string& v) { return NonEmpty(o.dataDir, v); }},
      {"--screenshot", "FILE", "a PNG file path", "write the last frame as PNG when --frames ends a windowed run",
       [](Options& o, const std::string& v) { return NonEmpty(o.screenshot, v); }},
      {"--log", "FILE", "a file path", "also write the log to FILE",
       [](Options& o, const std::string& v) { return NonEmpty(o.log, v); }},
      {"--record", "FILE", "a file path", "write the run's input, seed, scene and window size to FILE (JSON)",
       [](Options& o, const std::string& v) { return NonEmpty(o.record, v); }},
      {"--replay", "FILE", "an existing replay file", "play the input of FILE back and check its expected end",
       [](Options& o, const std::string& v) {
         std::error_code ec;
         return !v.empty() && std::filesystem::is_regular_file(v, ec) && NonEmpty(o.replay, v);
       }},
      {"--check", "", "",
       "check the data tables, the prefabs and every scene of the build list (or --scene NAME) in a temporary "
       "data folder, and exit, non-zero on a problem",
       [](Options& o, const std::string&) { return o.check = true; }},
      {"--version", "", "", "print the version and exit",
       [](Options& o, const std::string&) { return o.version = true; }},
      {"--ads", "MODE", "fill, nofill or instant",
       "adverts: fill (placeholders; windowed default), nofill (none ready) or instant (done at once; "
       "--headless and --replay default)",
       [](Options& o, const std::string& v) {
         return OneOf(o.ads, v, {"fill", "nofill", "instant"});
       }},
      {"--solve", "SCENE", "a scene name",
       "search SCENE for a win and write it as a replay (--out, default SCENE.replay.json); with --check and no "
       "SCENE, solve every level checked",
       [](Options& o, const std::string& v) {
         // An empty scene is accepted here because --check may appear later on the command line;
         // SolverCombination decides once everything is read.
         o.solve = true;
         o.solveScene = v;
         return true;
       },
       true},
      {"--budget", "S", "seconds of search from 1 to 3600", "--solve, --generate: search effort per level (default 60)",
       [](Options& o, const std::string& v) {
         // Read as a whole number, though the field is a double: "1.5" is refused.
         int n = 0;
         if (!WholeNumber<int>(v, 1, 3600, n)) return false;
         o.budget = n;
         return true;
       }},
      {"--out", "FILE", "a file path", "--solve: the replay file; --generate: the level file",
       [](Options& o, const std::string& v) { return NonEmpty(o.out, v); }},
      {"--generate", "", "", "compose a level from the prefabs (with --seed N) and write it with its winning replay",
       [](Options& o, const std::string&) { return o.generate = true; }},
      {"--mechanisms", "LIST", "a comma list of guards, keys, gifts, uniforms, grates, trapdoors, pistons",
       "--generate: what the level is made of (default guards,keys)",
       [](Options& o, const std::string& v) { return NonEmpty(o.mechanisms, v); }},
      {"--drafts", "N", "a whole number from 1 to 1000", "--generate: drafts tried before giving up (default 12)",
       [](Options& o, const std::string& v) {
         int n = 0;
         if (!WholeNumber<int>(v, 1, 1000, n)) return false;
         o.drafts = n;
         return true;
       }},
      {"--figures", "FILE", "an existing replay file",
       "measure the winning segment replay FILE and print its difficulty figures as one JSON line, as --solve does",
       [](Options& o, const std::string& v) {
         std::error_code ec;
         return !v.empty() && std::filesystem::is_regular_file(v, ec) && NonEmpty(o.figures, v);
       }},
      {"--store", "MODE", "sheet, approve or decline",
       "purchases: sheet (a purchase sheet to confirm or cancel; windowed default), approve or decline "
       "(answered at once; approve is the --headless and --replay default)",
       [](Options& o, const std::string& v) {
         return OneOf(o.store, v, {"sheet", "approve", "decline"});
       }},
  };
  return rules;
}

// The solver's and generator's options go with each other and nothing that plays a game.
std::optional<std::string> SolverCombination(const Options& o) {
  // Comes first so that the checks below can assume at most one of the two is set, as the message
  // that picks its option name does.
  if (o.solve && o.generate) return "--solve and --generate do not go together";
  if (o.solve && o.solveScene.empty() && !o.check) return "--solve expects a scene name, got nothing";
  if ((o.solve || o.generate) && (!o.record.empty() || !o.replay.empty() || !o.screenshot.empty()))
    return std::string(o.solve ? "--solve" : "--generate") +
           " plays no game: it takes no --record, --replay or --screenshot";
  if (o.generate && o.check) return "--generate takes no --check (what it writes has passed the check)";
  // Tests whether a seed was given, not its value, so --seed 0 is enough.
  if (o.generate && !o.seed) return "--generate needs --seed N (the same seed gives the same level)";
  if (!o.solve && !o.generate) {
    if (o.budget) return "--budget goes with --solve or --generate";
    if (!o.out.empty()) return "--out goes with --solve or --generate";
  }
  if (!o.generate && !o.mechanisms.empty()) return "--mechanisms goes with --generate";
  if (!o.generate && o.drafts) return "--drafts goes with --generate";
  // By this point --out implies --solve or --generate, and --generate with --check has already
  // been refused, so the message can name --solve.
  if (o.check && !o.out.empty()) return "--check --solve writes no replay: it takes no --out";
  if (!o.figures.empty() &&
      (o.solve || o.generate || o.check || !o.record.empty() || !o.replay.empty() || !o.screenshot.empty()))
    return "--figures plays its replay alone: it takes no --solve, --generate, --check, --record, --replay or "
           "--screenshot";
  return std::nullopt;
}

// The --help line is written by hand because --help has no row in Rules(); ParseOptions handles it
// itself.
std::string Usage() {
  std::string text = "Tiptoe: steer the spy past the guards to the stairs.\nUsage: tiptoe [OPTIONS]\n";
  text += "  --help             this text\n";
  for (const OptionRule& s : Rules()) {
    std::string left = std::string(s.name) + (s.argument.empty() ? "" : " " + std::string(s.argument));
    // Pads the left column to 19 characters, and a longer entry to one past its length, so that at
    // least one space stays before the help text.
    left.resize(std::max<size_t>(left.size() + 1, 19), ' ');
    text += "  " + left + std::string(s.help) + "\n";
  }
  return text;
}

}  // namespace

// Stops at the first problem, and the half-filled Options is dropped. `error` must point to a
// string; `help` may be null.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error, std::string* help) {
  Options o;
  std::vector<std::string_view> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // Takes effect when the loop reaches it: a bad argument before it is reported instead, while
    // whatever follows it is not looked at. The cleared error is how the caller tells help from a
    // failure.
    if (arg == "--help" || arg == "-h") {
      error->clear();
      if (help) *help = Usage();
      return std::nullopt;
    }
    std::optional<std::string> inlineValue;
    // Only the first '=' splits, so "--out=a=b" gives the value "a=b". Arguments without leading
    // dashes are left whole.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg.resize(eq);
    }
    const OptionRule* rule = nullptr;
    for (const OptionRule& s : Rules())
      if (s.name == arg) rule = &s;
    if (!rule) {
      *error = arg.rfind("-", 0) == 0 ? "unknown option '" + arg + "' (see --help)"
                                      : "unexpected argument '" + arg + "' (options start with --; see --help)";
      return std::nullopt;
    }
    // Compares rule names, so "--seed 1 --seed=2" counts as a repeat. The views stay valid because
    // the table is static.
    for (std::string_view s : seen)
      if (s == rule->name) {
        *error = arg + " is given twice";
        return std::nullopt;
      }
    seen.push_back(rule->name);
    std::string value;
    if (rule->argument.empty()) {
      if (inlineValue) {
        *error = arg + " takes no value, got '" + *inlineValue + "'";
        return std::nullopt;
      }
    } else if (inlineValue) {
      // An inline value may be empty or begin with "--"; this form is the way to pass a value that
      // does.
      value = *inlineValue;
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      // Takes the next argument and moves past it, unless it starts with "--". One dash is
      // allowed, so "--seed -5" reaches the rule, which refuses it with the value quoted. In
      // "--solve --check" nothing is taken and the optional value stays empty.
      value = args[++i];
    } else if (rule->valueOptional) {
      value.clear();
    } else {
      *error = arg + " expects " + std::string(rule->expects) + ", got nothing";
      return std::nullopt;
    }
    if (!rule->take(o, value)) {
      *error = Expects(arg, rule->expects, value);
      return std::nullopt;
    }
  }
  // The cross-checks wait until the loop is over, so the order of options on the command line does
  // not matter.
  if (!o.screenshot.empty() && !o.frames) {
    *error = "--screenshot needs --frames (the shot is the last frame of the run)";
    return std::nullopt;
  }
  if (o.check && (!o.record.empty() || !o.replay.empty() || !o.screenshot.empty())) {
    *error = "--check runs no game: it takes no --record, --replay or --screenshot";
    return std::nullopt;
  }
  // The scenes' start-up writes settings and may touch the save: a check keeps to a folder of its own.
  if (o.check && !o.dataDir.empty()) {
    *error = "--check uses a temporary data folder of its own: it takes no --data-dir";
    return std::nullopt;
  }
  if (auto problem = SolverCombination(o)) {
    *error = *problem;
    return std::nullopt;
  }
  // Compares the two paths as written; the test for an empty name keeps a run with neither option
  // from matching.
  if (!o.record.empty() && o.record == o.replay) {
    *error = "--record expects a file other than the --replay file, got '" + o.record + "'";
    return std::nullopt;
  }
  return o;
}

// Expects options that ParseOptions has accepted, since a given mode is returned without another
// check.
std::string AdsFor(const Options& o) {
  if (!o.ads.empty()) return o.ads;
  return o.headless || !o.replay.empty() ? "instant" : "fill";
}

std::string StoreFor(const Options& o) {
  if (!o.store.empty()) return o.store;
  return o.headless || !o.replay.empty() ? "approve" : "sheet";
}

// Skips argv[0], the program name; with argc 0 the list is simply empty.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error, std::string* help) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseOptions(args, error, help);
}

}  // namespace tiptoe
