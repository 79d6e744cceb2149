/*
 * Holds the parts of the field codecs that need no template on the field's type: float and
 * rotation formatting, hex colours, event arguments and event call lists. Loading checks the
 * JSON's shape, reports the reason through the FieldContext and returns false. Saving writes the
 * same shapes back. An event's codec hands each call's argument to the argument codec and its
 * target to the context, which fills the target in through a callback.
 */
#include "engine/core/codecs.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tiptoe {

namespace codec_detail {

// Prints the float in its shortest round-trip form and parses that text as a double. A plain
// widening of 0.2f would carry the float's rounding error into the file. One byte of the buffer is
// kept back for the terminator that strtod needs.
double ShortestDecimal(float f) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof(text) - 1, f);
  if (ec != std::errc()) return f;
  *end = '\0';
  return std::strtod(text, nullptr);
}

std::optional<Vector3> ExactEuler(Quaternion q) {
  // Angles as people write them: thousandths of a degree, within -180..180.
  auto tidy = [](float a, bool signedRange) {
    float r = std::round(a * 1000.0f) / 1000.0f;
    // Moves the angle into the signed range: 270 becomes -90, and -180 becomes 180.
    if (signedRange && r > 180.0f) r -= 360.0f;
    if (signedRange && r <= -180.0f) r += 360.0f;
    // Negative zero compares equal to zero, so this turns it into plain 0.
    return r == 0.0f ? 0.0f : r;
  };
  const Vector3 e = q.eulerAngles();
  // Signed angles are tried first because they read better. Wrapping by 360 can change the last
  // bits of the rebuilt quaternion, so the unwrapped angles get a second chance. Only an exact
  // match counts; otherwise the caller gets nothing and has to store the quaternion itself.
  for (bool signedRange : {true, false}) {
    Vector3 a{tidy(e.x, signedRange), tidy(e.y, signedRange), tidy(e.z, signedRange)};
    if (Quaternion::Euler(a) == q) return a;
  }
  return std::nullopt;
}

}  // namespace codec_detail

bool ParseHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha stays 1 when the text has only six digits.
  float parts[4] = {1, 1, 1, 1};
  // `i` steps over digit pairs that start at i + 1, after the '#'. For "#FF8000" it takes 0, 2 and
  // 4, giving 255, 128 and 0, stored in parts 0, 1 and 2.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    int value = 0;
    for (size_t k = 1; k <= 2; ++k) {
      char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + k])));
      int d = ch >= '0' && ch <= '9' ? ch - '0' : (ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1);
      if (d < 0) return false;
      value = value * 16 + d;
    }
    parts[i / 2] = static_cast<float>(value) / 255.0f;
  }
  // Assigned only once every digit has been accepted, so a failed parse leaves `out` as it was.
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

namespace {

// Operations of the phone engine's events take a handful of parameters at most.
constexpr size_t kMaxEventArguments = 8;

// The integer test has to come before the general number test, which integers also pass: 3 is kept
// as int64_t, 3.0 as double. Arrays and objects are refused, so argument lists cannot nest.
template <class V>
bool LoadPlainArg(V& out, const Json& v) {
  if (v.is_null())
    out = std::monostate{};
  else if (v.is_boolean())
    out = v.get<bool>();
  else if (v.is_number_integer())
    out = v.get<int64_t>();
  else if (v.is_number())
    out = v.get<double>();
  else if (v.is_string())
    out = v.get<std::string>();
  else
    return false;
  return true;
}

// A value that matches none of the alternatives tested, such as the empty monostate, is written as
// null.
template <class V>
Json SavePlainArg(const V& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return nullptr;
}

}  // namespace

bool FieldCodec<Arg>::Load(Arg& out, const Json& v, FieldContext& ctx) {
  if (v.is_array()) {
    // A single argument is written bare, not as a list of one, so arrays of fewer than two values
    // are refused.
    if (v.size() < 2 || v.size() > kMaxEventArguments)
      return ctx.Fail("a list of event arguments holds 2 to " + std::to_string(kMaxEventArguments) + " values, not " +
                      std::to_string(v.size())),
             false;
    // Filled aside and moved in at the end, so a bad element leaves `out` unchanged.
    ArgList list(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      if (!LoadPlainArg(list[i], v[i]))
        return ctx.Fail("event argument " + std::to_string(i + 1) + " must be null, a boolean, a number or a string"),
               false;
    }
    out = std::move(list);
    return true;
  }
  if (!LoadPlainArg(out, v))
    return ctx.Fail("an event argument must be null, a boolean, a number, a string or a list of them"), false;
  return true;
}

Json FieldCodec<Arg>::Save(const Arg& v, FieldContext&) {
  if (auto* list = std::get_if<ArgList>(&v)) {
    Json a = Json::array();
    for (const PlainArg& value : *list) a.push_back(SavePlainArg(value));
    return a;
  }
  return SavePlainArg(v);
}

bool FieldCodec<LevelEvent>::Load(LevelEvent& out, const Json& v, FieldContext& ctx) {
  // Earlier calls are dropped first, so loading replaces the list instead of adding to it; null
  // therefore means an event with no calls.
  out.RemoveAllListeners();
  if (v.is_null()) return true;
  if (!v.is_array()) return ctx.Fail("expected a list of calls"), false;
  auto& calls = out.calls();
  // Sized once and not grown afterwards, because the reference callbacks below keep pointers to
  // the elements.
  calls.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const Json& call = v[i];
    if (!call.is_object() || !call.contains("target") || !call.contains("operation") || !call["operation"].is_string())
      return ctx.Fail("each call needs a \"target\" and an \"operation\""), false;
    calls[i].operation = call["operation"].get<std::string>();
    if (call.contains("arg") && !FieldCodec<Arg>::Load(calls[i].argument, call["arg"], ctx)) return false;
    // A call with a null target keeps its place, operation and argument; only the reference step
    // is skipped. Save writes such a call back with a null target.
    if (call["target"].is_null()) continue;
    LevelEvent::Call* slot = &calls[i];
    // The slot stays put: the vector is sized once above and references resolve before anyone
    // else can touch the list.
    if (!ctx.LoadReference(call["target"], nullptr, [slot](Object* o) { slot->target.reset(o); })) return false;
  }
  return true;
}

Json FieldCodec<LevelEvent>::Save(const LevelEvent& v, FieldContext& ctx) {
  Json a = Json::array();
  for (const auto& call : v.calls()) {
    Json c = Json::object();
    c["target"] = call.target ? ctx.SaveReference(call.target.get(), nullptr) : Json(nullptr);
    c["operation"] = call.operation;
    // An empty argument is expressed by leaving the key out, which Load accepts.
    if (!std::holds_alternative<std::monostate>(call.argument)) c["arg"] = FieldCodec<Arg>::Save(call.argument, ctx);
    a.push_back(std::move(c));
  }
  return a;
}

}  // namespace tiptoe
