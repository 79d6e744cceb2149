/*
 * Checks the replay format in both directions: ParseReplay turns JSON text into a Replay, and
 * ReplayToJson turns a Replay back into text. The short form lists segments, which the parser lays
 * out on a frame counter as timed presses and releases; the long form gives 'frames' and the timed
 * 'events' themselves. Texts that must load go through Parse, while the refusals call ParseReplay
 * directly to see its false and its message.
 */
#include "app/replay/replay_file.h"

#include <gtest/gtest.h>

namespace tiptoe {
namespace {

using K = ReplayEventKind;

// A refusal does not stop the calling test: the expectation fails with the parser's message and r
// comes back as ParseReplay left it, so later checks may fail as well.
Replay Parse(const std::string& text) {
  Replay r;
  std::string error;
  EXPECT_TRUE(ParseReplay(text, "r.json", r, &error)) << error;
  return r;
}

// Each segment starts on the frame where the one before it ended: click 0 to 2, stick 2 to 92,
// idle 92 to 122, key 122 to 142, click 142 to 145.
TEST(ReplayFile, SegmentsPlayOneAfterAnotherAndLetGo) {
  Replay r = Parse(R"({"scene": "Stage1", "seed": 1, "expect": "won",
      "segments": [{"click": "UI/Prepare/PlayButton"}, {"stick": [0, 1], "frames": 90},
                   {"frames": 30}, {"key": "W", "frames": 20}, {"click": [10, 20], "frames": 3}]})");
  EXPECT_EQ(r.scene, "Stage1");
  EXPECT_EQ(r.seed, 1u);
  EXPECT_EQ(r.expect, std::vector<std::string>{"won"});
  // The leading 2 is the length of a click that gives no 'frames'. A longer click still releases
  // on the frame after its press, so the last one is let go on 143 and frame 144 has no event.
  EXPECT_EQ(r.frames, 2 + 90 + 30 + 20 + 3);
  auto ev = [](int64_t f, K k, int code = 0, Vector2 at = {}, float value = 0, std::string path = "") {
    return TimedReplayEvent{f, ReplayEvent{k, code, at, value, std::move(path)}};
  };
  const int y = static_cast<int>(GamepadAxis::LeftY), w = static_cast<int>(KeyCode::W);
  // The stick [0, 1] gives no event for its x, which stays at rest. On frame 142 the key is let go
  // before the next segment's press; comparing the lists holds the order within a frame too.
  std::vector<TimedReplayEvent> expected = {ev(0, K::PointerDown, 0, {}, 0, "UI/Prepare/PlayButton"),
                                            ev(1, K::PointerUp, 0, {}, 0, "UI/Prepare/PlayButton"),
                                            ev(2, K::PadConnected),
                                            ev(2, K::PadAxis, y, {}, 1),
                                            ev(92, K::PadAxis, y, {}, 0),  // the stick is let go when its segment ends
                                            ev(122, K::KeyDown, w),
                                            ev(142, K::KeyUp, w),
                                            ev(142, K::PointerDown, 0, {10, 20}),
                                            ev(143, K::PointerUp, 0, {10, 20})};
  EXPECT_EQ(r.events, expected);
}

// The segment holds frames 0 to 3, so the release falls on frame 4. Event frames run from 0 to
// frames - 1, hence the replay lasts 5 frames, one more than was asked for.
TEST(ReplayFile, AHeldStickOrKeyAtTheEndIsReleasedOnAFrameOfItsOwn) {
  Replay r = Parse(R"({"expect": "running", "segments": [{"stick": [0.5, 0], "key": "Space", "frames": 4}]})");
  EXPECT_EQ(r.frames, 5);
  ASSERT_GE(r.events.size(), 2u);
  EXPECT_EQ(r.events.back().frame, 4);
  EXPECT_EQ(r.events.back().event.kind, K::KeyUp);
}

TEST(ReplayFile, ExpectNamesOneEndOrTheEndsReachedOneAfterAnother) {
  EXPECT_EQ(Parse(R"({"expect": "beam", "segments": []})").expect, std::vector<std::string>{"beam"});
  EXPECT_EQ(Parse(R"({"expect": ["caught", "won"], "segments": []})").expect,
            (std::vector<std::string>{"caught", "won"}));
  // One end is written as a word, as replays by hand have it.
  Replay one;
  one.expect = {"fell"};
  // The search text has no blank after the colon, so it relies on compact output; a list would
  // read "expect":["fell"] and not match.
  EXPECT_NE(ReplayToJson(one).find(R"("expect":"fell")"), std::string::npos);
}

TEST(ReplayFile, BadFilesSayWhereAndWhat) {
  // text is a std::string because the last case joins its 1025 letters at run time; error may be
  // just a part of the message.
  struct Case {
    std::string text, error;
  };
  // Columns count from 1 and point at the start of the offending token: the second "scene" begins
  // at 38. The stick [0.9, 0.9] passes the range of both axes, but its length is about 1.27.
  // Segments of 10000000 and 1 frames overrun at segments[1]; a single stick of 10000000 fits by
  // itself, but its release needs one frame more, so that error names 'segments' as a whole.
  const Case cases[] = {
      {"{\"expect\": \"won\",\n \"segments\": [}", "r.json: line 2, column 15: syntax error"},
      {R"({"expect": "won", "segments": [{"stick": [1e400, 0]}]})",
       "r.json: line 1, column 43: number overflow parsing '1e400'"},
      {R"({"scene": "Stage1", "expect": "won", "scene": "Stage2", "segments": []})",
       "r.json: line 1, column 38: the key \"scene\" is given twice"},
      {"[]", "r.json: the document: must be a JSON object"},
      {R"({"segments": []})", "r.json: the document: 'expect' is missing"},
      {R"({"expect": "won"})", "r.json: the document: needs 'segments', or 'frames' with 'events'"},
      {R"({"expect": "draw", "segments": []})",
       "'expect' must be one of won, lost, caught, shocked, fell, beam or running, got 'draw'"},
      {R"({"expect": ["caught", "draw"], "segments": []})", "got 'draw'"},
      {R"({"expect": [], "segments": []})", "'expect' must list from 1 to 1000 ends"},
      {R"({"expect": ["running", "won"], "segments": []})", "'expect' can hold running only as its last end"},
      {R"({"expect": [1], "segments": []})", "expect must be a string"},
      {R"({"expect": "won", "segments": [], "what": 1})", "r.json: the document: unknown key 'what'"},
      {R"({"expect": "won", "segments": [], "frames": 3})", "'segments' and 'frames' do not go together"},
      {R"({"expect": "won", "seed": -1, "segments": []})", "seed must be from 0 to 4294967295, got -1"},
      {R"({"expect": "won", "size": [10, 10], "segments": []})", "width must be from 64 to 8192, got 10"},
      {R"({"expect": "won", "segments": [{"frames": 1}, {"stick": [0, 2]}]})",
       "r.json: segments[1]: stick must be a number from -1 to 1"},
      {R"({"expect": "won", "segments": [{"stick": [0.9, 0.9]}]})",
       "segments[0]: stick must lie within the unit circle"},
      {R"({"expect": "won", "segments": [{"key": "Shift"}]})", "segments[0]: no key named 'Shift'"},
      {R"({"expect": "won", "segments": [{"click": ""}]})", "segments[0]: click must name an object path"},
      {R"({"expect": "won", "segments": [{"click": "A", "frames": 1}]})", "frames must be from 2 to 10000000, got 1"},
      {R"({"expect": "won", "segments": [{"jump": true}]})", "segments[0]: unknown key 'jump'"},
      {R"({"expect": "won", "segments": [{"frames": 10000000}, {"frames": 1}]})",
       "segments[1]: the segments last longer than 10000000 frames"},
      {R"({"expect": "won", "segments": [{"stick": [0, 1], "frames": 10000000}]})",
       "'segments': the segments last longer than 10000000 frames"},
      {R"({"expect": "won", "frames": 10000001, "events": []})", "frames must be from 0 to 10000000"},
      {R"({"expect": "won", "frames": 5, "events": [{"frame": 5, "event": "wheel", "notches": 1}]})",
       "events[0]: frame must be from 0 to 4, got 5"},
      {R"({"expect": "won", "frames": 5, "events": [{"frame": 3, "event": "wheel", "notches": 1},
          {"frame": 2, "event": "wheel", "notches": 1}]})",
       "events[1]: frame 2 comes after frame 3"},
      {R"({"expect": "won", "frames": 5, "events": [{"frame": 1, "event": "teleport"}]})",
       "events[0]: no event named 'teleport'"},
      {R"({"expect": "won", "frames": 5,
          "events": [{"frame": 1, "event": "pointer_down", "button": 3, "at": [0, 0]}]})",
       "events[0]: button must be from 0 to 2, got 3"},
      {R"({"expect": "won", "frames": 5, "events": [{"frame": 1, "event": "pointer_move", "at": [1e30, 0]}]})",
       "events[0]: at must be a number from"},
      {R"({"expect": "won", "frames": 5, "events": [{"frame": 1, "event": "pad_axis", "axis": "Z", "value": 0}]})",
       "events[0]: no gamepad axis named 'Z'"},
      {R"({"expect": "won", "frames": 5, "events": [{"frame": 1, "event": "key_up", "key": "W", "at": [0, 0]}]})",
       "events[0]: unknown key 'at'"},
      {R"({"expect": "won", "frames": 5, "events": [], "joystick": [[2, 0, 0], [2, 1, 0]]})",
       "joystick[1]: frames must increase"},
      {R"({"expect": "won", "frames": 5, "events": [{"frame": 1, "event": "pointer_move", "at": [0, 0], "path": ")" +
           std::string(1025, 'a') + R"("}]})",
       "events[0]: path is longer than 1024 characters"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so that a message left by an earlier one cannot pass for this
    // one's.
    Replay r;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, "r.json", r, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nwanted: " << c.error;
  }
  Replay r;
  std::string error;
  // Blanks alone are no JSON document either, so the exact message below shows that the size is
  // checked before the text is parsed.
  EXPECT_FALSE(ParseReplay(std::string(kMaxReplayFileBytes + 1, ' '), "big.json", r, &error));
  EXPECT_EQ(error, "big.json: larger than 64 MiB");
}

TEST(ReplayFile, ARecordingReadsBackAsWritten) {
  Replay r;
  r.build = "b";
  r.scene = "Stage2";
  // The largest seed the parser accepts; it would not fit a signed 32-bit integer.
  r.seed = 4294967295u;
  r.width = 540, r.height = 960;
  r.expect = {"caught", "won", "running"};
  r.frames = 50;
  // Events are added with frames that rise or stay equal, as the parser refuses a frame lower than
  // the one before it.
  auto add = [&](int64_t f, K k, int code, Vector2 at, float value, std::string path = "") {
    r.events.push_back({f, ReplayEvent{k, code, at, value, std::move(path)}});
  };
  add(0, K::PointerMove, 0, {1.25f, 2.5f}, 0);
  add(0, K::PointerDown, 0, {1.25f, 2.5f}, 0, "UI/Screens/Prepare/PlayButton");
  add(1, K::PointerUp, 2, {3, 4}, 0);
  add(2, K::Wheel, 0, {}, -1.5f);
  add(3, K::KeyDown, static_cast<int>(KeyCode::UpArrow), {}, 0);
  add(4, K::KeyUp, static_cast<int>(KeyCode::UpArrow), {}, 0);
  add(5, K::TouchDown, 3, {0.1f, 0.2f}, 0, "UI/A");
  add(6, K::TouchMove, 3, {0.3f, 0.4f}, 0);
  add(7, K::TouchUp, 3, {0.3f, 0.4f}, 0);
  add(8, K::TouchCancel, 4, {5, 6}, 0);
  add(9, K::PadConnected, 0, {}, 0);
  // Fractions such as this one and 0.1f need enough digits in the text to read back as the same
  // float.
  add(9, K::PadAxis, static_cast<int>(GamepadAxis::RightTrigger), {}, 0.3333333f);
  add(10, K::PadButtonDown, static_cast<int>(GamepadButton::DPadLeft), {}, 0);
  add(11, K::PadButtonUp, static_cast<int>(GamepadButton::DPadLeft), {}, 0);
  add(12, K::PadDisconnected, 0, {}, 0);
  // Joystick frames must rise strictly, while events may share a frame; 49 is the last frame of a
  // replay of 50.
  r.joystick = {{3, {0.1f, -0.7f}}, {49, {}}};
  Replay back = Parse(ReplayToJson(r));
  EXPECT_EQ(back.build, r.build);
  EXPECT_EQ(back.scene, r.scene);
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.width, r.width);
  EXPECT_EQ(back.height, r.height);
  EXPECT_EQ(back.expect, r.expect);
  EXPECT_EQ(back.frames, r.frames);
  EXPECT_EQ(back.events, r.events);
  EXPECT_EQ(back.joystick, r.joystick);
}

}  // namespace
}  // namespace tiptoe
