#pragma once
// Replay files: the input of a run with what is needed to run it again, and the end it must reach.
// One JSON document, either recorded (--record) or written by hand:
//
//   {"format": "tiptoe-replay", "build": "...",        build that recorded it (informative)
//    "scene": "Stage1", "seed": 1, "size": [540, 960],  all optional; size is the recording window
//    "expect": "won",                                   won, lost, caught, shocked, fell, beam or
//                                                       running; or a list of them, the ends the run
//                                                       reaches one after another (["caught", "won"]:
//                                                       caught, then retried and won)
//    "frames": 600,                                     frames of input; then either
//    "events": [{"frame": 12, "event": "pointer_down", "button": 0, "at": [270, 180],
//                "path": "UI/Screens/Prepare/PlayButton"}, ...],
//    "joystick": [[frame, x, y], ...]}                  the joystick's value from that frame on
//
// or, by hand, segments played one after another instead of frames/events/joystick:
//
//   "segments": [{"click": "UI/Screens/Prepare/PlayButton"},  press, then release a frame later
//                {"stick": [0, 1], "frames": 90},             gamepad left stick held, then let go
//                {"frames": 30},                              nothing
//                {"key": "W", "frames": 20}]                  key held
//
// A segment lasts "frames" frames (at least 2 for a click, default 2 for a click and 1 otherwise);
// "click" takes an object path or a screen point [x, y]. Events by "event" name and their fields:
//   pointer_move: at; pointer_down, pointer_up: button (0 left, 1 right, 2 middle), at, path?
//   wheel: notches; key_down, key_up: key (KeyCode name, "W", "Space", "UpArrow")
//   touch_down, touch_move, touch_up, touch_cancel: finger, at, path?
//   pad_connected, pad_disconnected; pad_axis: axis ("LeftX" ...), value; pad_button_down/up: pad_button
// "at" is in screen pixels, origin bottom-left. An event with a path is played at the centre of that
// UI object's rectangle, so it lands on the same button in another window size.
//
// Frame 0 is the first frame after the scene's own first frame (its Start hooks have shown the first
// screen). Every frame is 1/60 s of game time. A replay runs until the game has reached the ends it
// expects, or one more, or its frames plus a settle time have passed; "running" (only last) expects
// the level back in play, or never ended, with no further end in that time. An end counts once:
// the next one is a later level (or the same one retried) ending again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/replay_events.h"

namespace tiptoe {

struct TimedReplayEvent {
  int64_t frame = 0;
  ReplayEvent event;
  bool operator==(const TimedReplayEvent&) const = default;
};

struct JoystickSample {
  int64_t frame = 0;
  Vector2 value;
  bool operator==(const JoystickSample&) const = default;
};

// One hand-written segment.
struct ReplaySegment {
  int64_t frames = 1;
  std::optional<Vector2> stick;    // the gamepad's left stick held
  std::optional<KeyCode> key;      // a key held
  std::string clickPath;           // a click on the UI object at this path ...
  std::optional<Vector2> clickAt;  // ... or at this screen point
  bool click() const { return !clickPath.empty() || clickAt.has_value(); }
  bool operator==(const ReplaySegment&) const = default;
};

struct Replay {
  std::string build;
  std::string scene;
  std::optional<uint32_t> seed;
  std::optional<int> width, height;
  std::vector<std::string> expect;  // the ends, in the order they are reached
  int64_t frames = 0;
  std::vector<TimedReplayEvent> events;  // by frame
  std::vector<JoystickSample> joystick;  // by frame
  // The hand-written segments the events were made from; empty for a recording.
  std::vector<ReplaySegment> segments;
};

// Turns segments, one after another, into the events a recording holds. A file's segments and a
// list that grows while it is played (the solver's) become the same events this way.
class SegmentEvents {
 public:
  // `segment` is valid (a click at least 2 frames long, a stick inside the unit circle).
  void Append(const ReplaySegment& segment, std::vector<TimedReplayEvent>& out);
  // Lets go of what the last segment holds and puts `out` in frame order; the replay's frames.
  int64_t Close(std::vector<TimedReplayEvent>& out);
  // The frame the next segment starts at.
  int64_t frame() const { return frame_; }

 private:
  void SetStick(int64_t frame, Vector2 v, std::vector<TimedReplayEvent>& out);
  void ReleaseAll(int64_t frame, bool keepStick, std::vector<TimedReplayEvent>& out);
  int64_t frame_ = 0;
  Vector2 stick_;
  bool padConnected_ = false;
  // A flag beside the key rather than an optional: GCC's -O3 then sees it is always set when read.
  bool keyHeld_ = false;
  KeyCode heldKey_{};
};

// Bounds on what a replay file may hold.
inline constexpr size_t kMaxReplayFileBytes = 64u << 20;
inline constexpr int64_t kMaxReplayFrames = 10'000'000;  // about 46 hours at 60 frames a second
inline constexpr size_t kMaxReplayEvents = 2'000'000;
inline constexpr size_t kMaxReplayPathLength = 1024;
inline constexpr size_t kMaxReplayEnds = 1000;

// The words a run's end is named by.
bool IsReplayEnd(std::string_view word);
// "won, lost, caught, shocked, fell, beam or running".
std::string ReplayEndWords();
// "caught, won": a list of ends as verdicts and errors name it.
std::string JoinReplayEnds(const std::vector<std::string>& ends);

// Reads a replay document; `name` (the file) starts every error.
bool ParseReplay(std::string_view text, const std::string& name, Replay& out, std::string* error);
bool LoadReplay(const std::string& path, Replay& out, std::string* error);
// The recorded form (frames/events/joystick).
std::string ReplayToJson(const Replay& replay);
// The hand-written form: `header`'s scene, seed, size and expect, then the segments.
std::string SegmentsToJson(const Replay& header, const std::vector<ReplaySegment>& segments);

}  // namespace tiptoe
