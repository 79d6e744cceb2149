/*
 * Reads replay files into a Replay and writes them out again, in the recorded form or as
 * hand-written segments. LoadReplay gathers the bytes and hands them to ParseReplay, which checks
 * every field through small readers that throw Bad; its handlers turn the throw into one error
 * line with the file and the place. Segments pass through a SegmentEvents, so both forms end up as
 * the same frames and events. That writer keeps the held stick, the held key and the running frame
 * between calls, so segments must be appended in playing order and Close called once after the
 * last.
 */
#include "app/replay/replay_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/core/enum_names.h"
#include "engine/core/json_document.h"

namespace tiptoe {
namespace {

// IsReplayEnd accepts just these words, while ReplayEndWords spells the list out again for error
// messages, so a new word has to go into both.
constexpr std::string_view kEnds[] = {"won", "lost", "caught", "shocked", "fell", "beam", "running"};

// Throws the reason; the parser adds the file and where.
struct Bad {
  std::string what;
};

// Turns a misspelt or misplaced field into an error instead of ignoring it: a "button" on a wheel
// event throws and names the key. Callers make sure first that the value is an object.
void Allow(const Json& object, std::initializer_list<std::string_view> keys) {
  for (auto it = object.begin(); it != object.end(); ++it)
    if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) throw Bad{"unknown key '" + it.key() + "'"};
}

// The reference points into `object`, so it is good only while the document lives.
const Json& Need(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) throw Bad{std::string("'") + key + "' is missing"};
  return *it;
}

// Both bounds are included. A number written as 3.0 is a float to the JSON library and is refused,
// even though its value is whole.
int64_t Whole(const Json& v, const char* what, int64_t min, int64_t max) {
  if (!v.is_number_integer()) throw Bad{std::string(what) + " must be a whole number"};
  // An unsigned value above INT64_MAX would turn negative as an int64_t. Clamped,
  // 18446744073709551615 fails the range test as too large rather than being taken for -1.
  int64_t n =
      v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : v.get<int64_t>();
  if (n < min || n > max)
    throw Bad{std::string(what) + " must be from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
              std::to_string(n)};
  return n;
}

// Writes a limit for an error message without trailing zeros: 1000 gives "1000", 1e6 gives
// "1e+06".
std::string Short(float f) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
  return text;
}

// The range is tested on the double, before narrowing, so 1e300 is refused instead of overflowing
// the float.
float Number(const Json& v, const char* what, float min, float max) {
  if (!v.is_number()) throw Bad{std::string(what) + " must be a number"};
  double d = v.get<double>();
  if (!std::isfinite(d) || d < min || d > max)
    throw Bad{std::string(what) + " must be a number from " + Short(min) + " to " + Short(max)};
  return static_cast<float>(d);
}

// The limit counts bytes and holds for key and event names as well as for paths.
std::string Text(const Json& v, const char* what) {
  if (!v.is_string()) throw Bad{std::string(what) + " must be a string"};
  std::string s = v.get<std::string>();
  if (s.size() > kMaxReplayPathLength) throw Bad{std::string(what) + " is longer than 1024 characters"};
  return s;
}

// The limit applies to each axis alone, so a stick of [1, 1] passes here; ReadSegments tests its
// length afterwards.
Vector2 Pair(const Json& v, const char* what, float limit) {
  if (!v.is_array() || v.size() != 2) throw Bad{std::string(what) + " must be a pair [x, y]"};
  return {Number(v[0], what, -limit, limit), Number(v[1], what, -limit, limit)};
}

constexpr float kMaxCoordinate = 1e6f;

// None and Count belong to the enum but are no keys to press, so they are refused like an unknown
// name.
KeyCode Key(const Json& v) {
  std::string name = Text(v, "key");
  auto key = EnumFromString<KeyCode>(name);
  if (!key || *key == KeyCode::None || *key == KeyCode::Count) throw Bad{"no key named '" + name + "'"};
  return *key;
}

// `frame` comes back separately because ReplayEvent carries no time. It must lie before the end of
// the input: with 600 frames the last one allowed is 599, and with 0 frames the range is empty, so
// any event is an error.
ReplayEvent ReadEvent(const Json& e, int64_t& frame, int64_t frames) {
  if (!e.is_object()) throw Bad{"must be an object"};
  frame = Whole(Need(e, "frame"), "frame", 0, frames - 1);
  std::string name = Text(Need(e, "event"), "event");
  auto kind = ReplayEventKindFromName(name);
  if (!kind) throw Bad{"no event named '" + name + "'"};
  ReplayEvent out;
  out.kind = *kind;
  using K = ReplayEventKind;
  // A missing path is no error: it stays empty, and the event is then played at its recorded
  // point.
  auto path = [&] {
    if (auto it = e.find("path"); it != e.end()) out.path = Text(*it, "path");
  };
  // Each case first names the fields its kind may have, then reads them. `code` holds the button,
  // key, finger, axis or pad button according to the kind, so it means nothing without `kind`;
  // `value` holds the notches or the axis position.
  switch (*kind) {
    case K::PointerMove:
      Allow(e, {"frame", "event", "at", "path"});
      // `at` is required even when a path is given, although playback then replaces it.
      out.at = Pair(Need(e, "at"), "at", kMaxCoordinate), path();
      break;
    case K::PointerDown:
    case K::PointerUp:
      Allow(e, {"frame", "event", "button", "at", "path"});
      out.code = static_cast<int>(Whole(Need(e, "button"), "button", 0, kMouseButtonCount - 1));
      out.at = Pair(Need(e, "at"), "at", kMaxCoordinate), path();
      break;
    case K::Wheel:
      Allow(e, {"frame", "event", "notches"});
      out.value = Number(Need(e, "notches"), "notches", -1000, 1000);
      break;
    case K::KeyDown:
    case K::KeyUp:
      Allow(e, {"frame", "event", "key"});
      out.code = static_cast<int>(Key(Need(e, "key")));
      break;
    case K::TouchDown:
    case K::TouchMove:
    case K::TouchUp:
    case K::TouchCancel:
      Allow(e, {"frame", "event", "finger", "at", "path"});
      out.code = static_cast<int>(Whole(Need(e, "finger"), "finger", 0, INT32_MAX));
      out.at = Pair(Need(e, "at"), "at", kMaxCoordinate), path();
      break;
    case K::PadConnected:
    case K::PadDisconnected:
      Allow(e, {"frame", "event"});
      break;
    case K::PadAxis: {
      Allow(e, {"frame", "event", "axis", "value"});
      std::string axis = Text(Need(e, "axis"), "axis");
      auto a = GamepadAxisFromName(axis);
      if (!a) throw Bad{"no gamepad axis named '" + axis + "'"};
      out.code = static_cast<int>(*a);
      out.value = Number(Need(e, "value"), "value", -1, 1);
      break;
    }
    case K::PadButtonDown:
    case K::PadButtonUp: {
      Allow(e, {"frame", "event", "pad_button"});
      std::string button = Text(Need(e, "pad_button"), "pad_button");
      auto b = GamepadButtonFromName(button);
      if (!b) throw Bad{"no gamepad button named '" + button + "'"};
      out.code = static_cast<int>(*b);
      break;
    }
  }
  return out;
}

// `where` is moved on before each step, so that an error can name the very element, such as
// events[3]. 'frames' has to be read first, because it bounds the frame of each event and sample.
void ReadRecorded(const Json& doc, Replay& out, std::string& where) {
  where = "'frames'";
  out.frames = Whole(Need(doc, "frames"), "frames", 0, kMaxReplayFrames);
  if (auto it = doc.find("events"); it != doc.end()) {
    where = "'events'";
    if (!it->is_array()) throw Bad{"must be a list"};
    if (it->size() > kMaxReplayEvents) throw Bad{"holds more than 2000000 events"};
    // Starting from 0 and refusing only a smaller frame lets several events share a frame, in the
    // order the file lists them.
    int64_t last = 0;
    for (size_t i = 0; i < it->size(); ++i) {
      where = "events[" + std::to_string(i) + "]";
      int64_t frame = 0;
      ReplayEvent e = ReadEvent((*it)[i], frame, std::max<int64_t>(out.frames, 0));
      if (frame < last) throw Bad{"frame " + std::to_string(frame) + " comes after frame " + std::to_string(last)};
      last = frame;
      out.events.push_back({frame, std::move(e)});
    }
  }
  if (auto it = doc.find("joystick"); it != doc.end()) {
    where = "'joystick'";
    if (!it->is_array()) throw Bad{"must be a list"};
    if (it->size() > kMaxReplayEvents) throw Bad{"holds more than 2000000 samples"};
    // Unlike events, samples may not share a frame, as the stick has one value in each. Starting
    // from -1 still lets the first sample sit on frame 0.
    int64_t last = -1;
    for (size_t i = 0; i < it->size(); ++i) {
      where = "joystick[" + std::to_string(i) + "]";
      const Json& s = (*it)[i];
      if (!s.is_array() || s.size() != 3) throw Bad{"must be [frame, x, y]"};
      // With 0 frames the upper bound stays 0, so a single sample at frame 0 is accepted where an
      // event would not be.
      int64_t frame = Whole(s[0], "frame", 0, std::max<int64_t>(out.frames - 1, 0));
      if (frame <= last) throw Bad{"frames must increase"};
      last = frame;
      out.joystick.push_back({frame, {Number(s[1], "x", -1, 1), Number(s[2], "y", -1, 1)}});
    }
  }
}

// One end word, or a list of them; "running" can only come last, as nothing follows it.
void ReadExpect(const Json& v, std::vector<std::string>& out) {
  const bool list = v.is_array();
  if (list && (v.empty() || v.size() > kMaxReplayEnds))
    throw Bad{"'expect' must list from 1 to " + std::to_string(kMaxReplayEnds) + " ends"};
  // A bare word goes through the same loop as a list of one: "won" and ["won"] give the same
  // result.
  const size_t count = list ? v.size() : 1;
  for (size_t i = 0; i < count; ++i) {
    std::string end = Text(list ? v[i] : v, "expect");
    if (!IsReplayEnd(end)) throw Bad{"'expect' must be one of " + ReplayEndWords() + ", got '" + end + "'"};
    if (end == "running" && i + 1 < count) throw Bad{"'expect' can hold running only as its last end"};
    out.push_back(std::move(end));
  }
}

// Hand-written segments become the same events a recording holds.
void ReadSegments(const Json& segments, Replay& out, std::string& where) {
  where = "'segments'";
  if (!segments.is_array()) throw Bad{"must be a list"};
  // 2000000 / 4 = 500000, the number in the message. One segment can become several events, such
  // as the press and the release of a click.
  if (segments.size() > kMaxReplayEvents / 4) throw Bad{"holds more than 500000 segments"};
  // One writer serves the whole list, since what a segment holds is let go of only when the next
  // one begins.
  SegmentEvents writer;
  for (size_t i = 0; i < segments.size(); ++i) {
    where = "segments[" + std::to_string(i) + "]";
    const Json& s = segments[i];
    if (!s.is_object()) throw Bad{"must be an object"};
    Allow(s, {"frames", "stick", "key", "click"});
    ReplaySegment segment;
    const bool click = s.contains("click");
    // This default is also the least that "frames" may ask for. A click's release falls on the
    // frame after its press, so it needs two.
    segment.frames = click ? 2 : 1;
    if (auto it = s.find("frames"); it != s.end())
      segment.frames = Whole(*it, "frames", click ? 2 : 1, kMaxReplayFrames);
    // Tested before each Append, so the running total stays within the limit and the sum cannot
    // overflow.
    if (writer.frame() + segment.frames > kMaxReplayFrames) throw Bad{"the segments last longer than 10000000 frames"};
    if (auto it = s.find("stick"); it != s.end()) {
      Vector2 v = Pair(*it, "stick", 1);
      // The slack admits a direction rounded by hand: [0.7071, 0.7072] has a length of about
      // 1.00006 and passes, while [1, 1], at about 1.414, does not.
      if (v.magnitude() > 1.0001f) throw Bad{"stick must lie within the unit circle"};
      segment.stick = v;
    }
    if (auto it = s.find("key"); it != s.end()) segment.key = Key(*it);
    if (click) {
      const Json& target = s["click"];
      if (target.is_string()) {
        segment.clickPath = Text(target, "click");
        // ReplaySegment::click() takes an empty path to mean no click, so the segment would
        // silently become a wait.
        if (segment.clickPath.empty()) throw Bad{"click must name an object path"};
      } else {
        segment.clickAt = Pair(target, "click", kMaxCoordinate);
      }
    }
    writer.Append(segment, out.events);
    out.segments.push_back(std::move(segment));
  }
  where = "'segments'";
  // Close counts one frame more when a stick or key is still held. Segments of exactly 10000000
  // frames that end on a held key pass the test in the loop, come to 10000001 here and are
  // refused.
  out.frames = writer.Close(out.events);
  // The release a held stick or key needs is a frame too; the recorded form must still read back.
  if (out.frames > kMaxReplayFrames) throw Bad{"the segments last longer than 10000000 frames"};
}

// Recordings are written with their keys in name order, as they always have been.
using RecordJson = nlohmann::json;

// Widening a float to a double is exact, so a recorded point reads back as the same floats, at the
// price of long numbers.
RecordJson Point(Vector2 v) { return RecordJson::array({v.x, v.y}); }

// Hand-written files keep a float's shortest form that reads back as the same float: 0.7, not
// 0.699999988079071.
double ShortestFloat(float f) {
  // Tries 6, 7 and then 8 significant digits and falls back to the exact widened value. 0.7f
  // prints as "0.7" at six digits and converts back to the same float, so the first try returns
  // 0.7.
  for (int digits = 6; digits < 9; ++digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
    double d = std::strtod(text, nullptr);
    if (static_cast<float>(d) == f) return d;
  }
  return static_cast<double>(f);
}

// 1.0f becomes 1 and 0.5f stays 0.5. Negative zero is written as 0, which compares equal to it.
RecordJson ShortNumber(float f) {
  if (f == std::trunc(f) && std::fabs(f) < 1e6f) return static_cast<int64_t>(f);  // 1, not 1.0
  return ShortestFloat(f);
}

RecordJson ShortPoint(Vector2 v) { return RecordJson::array({ShortNumber(v.x), ShortNumber(v.y)}); }

}  // namespace

// The comparison is exact, so "Won" is not an end.
bool IsReplayEnd(std::string_view word) {
  return std::find(std::begin(kEnds), std::end(kEnds), word) != std::end(kEnds);
}

std::string ReplayEndWords() { return "won, lost, caught, shocked, fell, beam or running"; }

std::string JoinReplayEnds(const std::vector<std::string>& ends) {
  std::string text;
  for (const std::string& end : ends) text += (text.empty() ? "" : ", ") + end;
  return text;
}

// Writes an event only for an axis that changed: going from (0, 1) to (0.5, 1) gives one LeftX
// event. The first call also connects the pad, ahead of any axis event, and the pad then stays
// connected for the rest of the replay.
void SegmentEvents::SetStick(int64_t frame, Vector2 v, std::vector<TimedReplayEvent>& out) {
  using K = ReplayEventKind;
  if (!padConnected_) out.push_back({frame, {K::PadConnected, 0, {}, 0, {}}}), padConnected_ = true;
  if (v.x != stick_.x) out.push_back({frame, {K::PadAxis, static_cast<int>(GamepadAxis::LeftX), {}, v.x, {}}});
  if (v.y != stick_.y) out.push_back({frame, {K::PadAxis, static_cast<int>(GamepadAxis::LeftY), {}, v.y, {}}});
  stick_ = v;
}

// `keepStick` leaves the stick alone when the next segment sets it, so it moves straight to the
// new position without a stop at the centre. The key is let go either way: W in two segments
// running gives a KeyUp and a KeyDown on the same frame.
void SegmentEvents::ReleaseAll(int64_t frame, bool keepStick, std::vector<TimedReplayEvent>& out) {
  if (!keepStick && !(stick_ == Vector2{})) SetStick(frame, {}, out);
  if (keyHeld_)
    out.push_back({frame, {ReplayEventKind::KeyUp, static_cast<int>(heldKey_), {}, 0, {}}}), keyHeld_ = false;
}

// The releases of the previous segment come first, on the frame this one starts at. W for 20
// frames and then a wait of 30 gives KeyDown at frame 0, KeyUp at frame 20 and leaves `frame_` at
// 50.
void SegmentEvents::Append(const ReplaySegment& s, std::vector<TimedReplayEvent>& out) {
  using K = ReplayEventKind;
  ReleaseAll(frame_, s.stick.has_value(), out);
  if (s.stick) SetStick(frame_, *s.stick, out);
  if (s.key) {
    heldKey_ = *s.key;
    keyHeld_ = true;
    out.push_back({frame_, {K::KeyDown, static_cast<int>(heldKey_), {}, 0, {}}});
  }
  if (s.click()) {
    // A click on a path has no point of its own, so `at` is (0, 0) here and playback puts the
    // object's centre in its place.
    ReplayEvent press{K::PointerDown, 0, s.clickAt.value_or(Vector2{}), 0, s.clickPath};
    ReplayEvent release = press;
    release.kind = K::PointerUp;
    out.push_back({frame_, press});
    out.push_back({frame_ + 1, release});
  }
  frame_ += s.frames;
}

int64_t SegmentEvents::Close(std::vector<TimedReplayEvent>& out) {
  // Must be read before ReleaseAll clears the state. The releases land on `frame_`, which has to
  // be played as well: 30 frames that end with a held key make 31, and 30 that end with nothing
  // held make 30.
  const bool pending = keyHeld_ || !(stick_ == Vector2{});
  // The releases go in before the sort below, which has to be stable: if a KeyUp and a KeyDown of
  // the same key on one frame changed places, the key would end up released.
  ReleaseAll(frame_, false, out);
  // A click's release lands a frame after its press, past the next segment's first events when
  // that segment is one frame long; players read events in frame order.
  std::stable_sort(out.begin(), out.end(),
                   [](const TimedReplayEvent& a, const TimedReplayEvent& b) { return a.frame < b.frame; });
  return frame_ + (pending ? 1 : 0);
}

// Strings go through the JSON library for their escapes, while the layout is pasted together as
// text. "frames" is written even when it equals the default.
std::string SegmentsToJson(const Replay& header, const std::vector<ReplaySegment>& segments) {
  // Laid out as the hand-written files are: the header on one line, a segment a line.
  auto pair = [](Vector2 v) { return "[" + ShortPoint(v)[0].dump() + ", " + ShortPoint(v)[1].dump() + "]"; };
  std::string text = "{";
  // An empty scene means none was given. It is left out, as ParseReplay refuses an empty name.
  if (!header.scene.empty()) text += "\"scene\": " + RecordJson(header.scene).dump() + ", ";
  if (header.seed) text += "\"seed\": " + std::to_string(*header.seed) + ", ";
  if (header.width && header.height)
    text += "\"size\": [" + std::to_string(*header.width) + ", " + std::to_string(*header.height) + "], ";
  // The header needs at least one end for the file to read back, because ReadExpect refuses an
  // empty list.
  text += "\"expect\": " +
          (header.expect.size() == 1 ? RecordJson(header.expect.front()) : RecordJson(header.expect)).dump();
  text += ",\n \"segments\": [";
  for (size_t i = 0; i < segments.size(); ++i) {
    const ReplaySegment& s = segments[i];
    std::string fields;
    // `value` is pasted in as it is, so it must already be JSON text.
    auto add = [&](const char* key, const std::string& value) {
      fields += (fields.empty() ? "" : ", ") + std::string("\"") + key + "\": " + value;
    };
    // A segment should have a path or a point, not both, as each writes its own "click" field.
    if (!s.clickPath.empty()) add("click", RecordJson(s.clickPath).dump());
    if (s.clickAt) add("click", pair(*s.clickAt));
    if (s.stick) add("stick", pair(*s.stick));
    if (s.key) add("key", RecordJson(EnumToString(*s.key)).dump());
    add("frames", std::to_string(s.frames));
    text += (i ? ",\n              {" : "{") + fields + "}";
  }
  text += "]}\n";
  return text;
}

// Stops at the first problem and reports it as name, place and reason. `out` is reset at the start
// and may be half filled after a failure, so use it only when this returns true.
bool ParseReplay(std::string_view text, const std::string& name, Replay& out, std::string* error) {
  out = Replay{};
  if (text.size() > kMaxReplayFileBytes) {
    *error = name + ": larger than 64 MiB";
    return false;
  }
  std::optional<Json> parsed = ParseJsonDocument(text, name, error);
  if (!parsed) return false;
  const Json& doc = *parsed;
  // Lives outside the try block so that the handlers can read it; ReadRecorded and ReadSegments
  // narrow it down as they go.
  std::string where = "the document";
  try {
    if (!doc.is_object()) throw Bad{"must be a JSON object"};
    Allow(doc, {"format", "build", "scene", "seed", "size", "expect", "frames", "events", "joystick", "segments"});
    if (auto it = doc.find("format"); it != doc.end() && Text(*it, "format") != "tiptoe-replay")
      throw Bad{"'format' must be \"tiptoe-replay\""};
    if (auto it = doc.find("build"); it != doc.end()) out.build = Text(*it, "build");
    if (auto it = doc.find("scene"); it != doc.end()) {
      // An empty `out.scene` stands for a file that names no scene, so an empty name in the file
      // cannot be told from that and is an error.
      out.scene = Text(*it, "scene");
      if (out.scene.empty()) throw Bad{"'scene' must name a scene"};
    }
    if (auto it = doc.find("seed"); it != doc.end())
      out.seed = static_cast<uint32_t>(Whole(*it, "seed", 0, UINT32_MAX));
    if (auto it = doc.find("size"); it != doc.end()) {
      if (!it->is_array() || it->size() != 2) throw Bad{"'size' must be [width, height]"};
      out.width = static_cast<int>(Whole((*it)[0], "width", 64, 8192));
      out.height = static_cast<int>(Whole((*it)[1], "height", 64, 8192));
    }
    ReadExpect(Need(doc, "expect"), out.expect);
    if (auto it = doc.find("segments"); it != doc.end()) {
      // Segments produce the frames and events themselves, so a file that also gave them would
      // have two sources for the same values.
      for (const char* key : {"frames", "events", "joystick"})
        if (doc.contains(key)) throw Bad{std::string("'segments' and '") + key + "' do not go together"};
      ReadSegments(*it, out, where);
    } else {
      if (!doc.contains("frames")) throw Bad{"needs 'segments', or 'frames' with 'events'"};
      ReadRecorded(doc, out, where);
    }
  } catch (const Bad& bad) {
    *error = name + ": " + where + ": " + bad.what;
    return false;
  } catch (const Json::exception& e) {  // a value of an unexpected type the checks above missed
    *error = name + ": " + where + ": " + e.what();
    return false;
  }
  return true;
}

bool LoadReplay(const std::string& path, Replay& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot open the replay file";
    return false;
  }
  std::string text;
  char buffer[1 << 16];
  // The last read usually comes up short and fails the stream, so gcount() is what keeps its
  // bytes: a file of 70000 bytes arrives as 65536 and then 4464, and the next pass gets none and
  // ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Tested while reading, so that an oversized file is dropped soon after 64 MiB instead of
    // being held in memory whole.
    if (text.size() > kMaxReplayFileBytes) {
      *error = path + ": larger than 64 MiB";
      return false;
    }
  }
  return ParseReplay(text, path, out, error);
}

// A Replay read from segments is written as the events made from them; the segments themselves are
// not kept.
std::string ReplayToJson(const Replay& r) {
  // Written by hand, one event a line, so that recordings read and diff well.
  RecordJson head = RecordJson::object();
  head["format"] = "tiptoe-replay";
  head["build"] = r.build;
  if (!r.scene.empty()) head["scene"] = r.scene;
  if (r.seed) head["seed"] = *r.seed;
  if (r.width && r.height) head["size"] = RecordJson::array({*r.width, *r.height});
  if (r.expect.size() == 1) {
    head["expect"] = r.expect.front();
  } else {
    head["expect"] = r.expect;
  }
  head["frames"] = r.frames;
  std::string text = head.dump();
  // Leaves the header object open so that the two lists can follow as its last fields. The "]}" at
  // the end closes it.
  text.pop_back();  // the closing brace
  text += ",\n\"events\": [";
  using K = ReplayEventKind;
  for (size_t i = 0; i < r.events.size(); ++i) {
    const ReplayEvent& e = r.events[i].event;
    RecordJson j = RecordJson::object();
    j["frame"] = r.events[i].frame;
    j["event"] = std::string(ReplayEventKindName(e.kind));
    // The fields written for a kind must be the ones ReadEvent allows for it, or the recording
    // will not load.
    switch (e.kind) {
      case K::PointerDown:
      case K::PointerUp:
        j["button"] = e.code;
        [[fallthrough]];
      case K::PointerMove:
        j["at"] = Point(e.at);
        break;
      case K::Wheel:
        j["notches"] = e.value;
        break;
      case K::KeyDown:
      case K::KeyUp:
        j["key"] = EnumToString(static_cast<KeyCode>(e.code));
        break;
      case K::TouchDown:
      case K::TouchMove:
      case K::TouchUp:
      case K::TouchCancel:
        j["finger"] = e.code, j["at"] = Point(e.at);
        break;
      case K::PadConnected:
      case K::PadDisconnected:
        break;
      case K::PadAxis:
        j["axis"] = std::string(GamepadAxisName(static_cast<GamepadAxis>(e.code))), j["value"] = e.value;
        break;
      case K::PadButtonDown:
      case K::PadButtonUp:
        j["pad_button"] = std::string(GamepadButtonName(static_cast<GamepadButton>(e.code)));
        break;
    }
    // ReadEvent takes a path only on pointer and touch events, so the other kinds must come with
    // an empty one.
    if (!e.path.empty()) j["path"] = e.path;
    text += (i ? ",\n  " : "\n  ") + j.dump();
  }
  text += "],\n\"joystick\": [";
  for (size_t i = 0; i < r.joystick.size(); ++i) {
    const JoystickSample& s = r.joystick[i];
    text += (i ? ",\n  " : "\n  ") + RecordJson::array({s.frame, s.value.x, s.value.y}).dump();
  }
  text += "]}\n";
  return text;
}

}  // namespace tiptoe
