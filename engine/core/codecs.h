#pragma once
// How field values appear in scene and prefab files:
//   bool, integers, floats, strings     as JSON values (integers must fit their type)
//   enumerations                        by value name ("Running"), or by number
//   Vector2, Vector3                    [x, y] and [x, y, z]
//   Quaternion                          Euler angles [x, y, z] in degrees, or [x, y, z, w]
//   Color                               [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
//   Ref<GameObject>, Ref<Component>     a reference (see the scene loader), or null
//   std::shared_ptr<Asset type>         a resource path, or null
//   std::vector<T>                      an array of T
//   LevelEvent                          [{"target": reference, "operation": "Open", "arg": value}, ...]
//
// References resolve after the whole file is read, into the field's own storage (a list's or an
// event's elements included): a FieldContext must load each field once and keep the object alive
// and in place until it has resolved them.
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/level_event.h"
#include "engine/core/math.h"
#include "engine/core/type_info.h"

namespace tiptoe {

namespace codec_detail {
// The shortest decimal that reads back as exactly `f`, as a double (0.2f is 0.2, not
// 0.20000000298...).
double ShortestDecimal(float f);
inline Json SaveFloat(float f, const FieldContext& ctx) { return ctx.readable() ? Json(ShortestDecimal(f)) : Json(f); }
// Euler angles in degrees that Quaternion::Euler turns back into exactly `q`, when there are such.
std::optional<Vector3> ExactEuler(Quaternion q);

inline bool ReadFloats(const Json& v, float* out, size_t minCount, size_t maxCount, FieldContext& ctx,
                       const char* what) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
    ctx.Fail(std::string("expected ") + what);
    return false;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) {
      ctx.Fail(std::string("expected ") + what);
      return false;
    }
    double d = v[i].get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) {
      ctx.Fail(std::string("number out of range in ") + what);
      return false;
    }
    out[i] = static_cast<float>(d);
  }
  return true;
}
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
  static bool Load(bool& out, const Json& v, FieldContext& ctx) {
    if (!v.is_boolean()) return ctx.Fail("expected true or false"), false;
    out = v.get<bool>();
    return true;
  }
  static Json Save(bool v, FieldContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Load(T& out, const Json& v, FieldContext& ctx) {
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return ctx.Fail("integer out of range"), false;
      out = static_cast<T>(u);
      return true;
    }
    if (v.is_number_integer()) {
      auto i = v.get<int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            i > static_cast<int64_t>(std::numeric_limits<T>::max()))
          return ctx.Fail("integer out of range"), false;
      } else {
        if (i < 0) return ctx.Fail("integer out of range"), false;
      }
      out = static_cast<T>(i);
      return true;
    }
    ctx.Fail("expected an integer");
    return false;
  }
  static Json Save(T v, FieldContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Load(T& out, const Json& v, FieldContext& ctx) {
    if (!v.is_number()) return ctx.Fail("expected a number"), false;
    double d = v.get<double>();
    if (!std::isfinite(d) || (std::is_same_v<T, float> && std::fabs(d) > 3.4e38))
      return ctx.Fail("number out of range"), false;
    out = static_cast<T>(d);
    return true;
  }
  static Json Save(T v, FieldContext& ctx) {
    if constexpr (std::is_same_v<T, float>) return codec_detail::SaveFloat(v, ctx);
    return v;
  }
};

template <>
struct FieldCodec<std::string> {
  static bool Load(std::string& out, const Json& v, FieldContext& ctx) {
    if (!v.is_string()) return ctx.Fail("expected a string"), false;
    out = v.get<std::string>();
    return true;
  }
  static Json Save(const std::string& v, FieldContext&) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Load(E& out, const Json& v, FieldContext& ctx) {
    if (v.is_string()) {
      auto e = EnumFromString<E>(v.get<std::string>());
      if (!e) return ctx.Fail("unknown value \"" + v.get<std::string>() + "\""), false;
      out = *e;
      return true;
    }
    if (v.is_number_integer()) {
      auto i = v.get<int64_t>();
      if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return ctx.Fail("enumeration value out of range"), false;
      out = static_cast<E>(i);
      return true;
    }
    ctx.Fail("expected an enumeration value name");
    return false;
  }
  static Json Save(E v, FieldContext&) {
    if constexpr (HasEnumNames<E>::value) {
      for (auto& [value, name] : EnumNames<E>::values)
        if (value == v) return std::string(name);
    }
    return static_cast<int64_t>(v);
  }
};

template <>
struct FieldCodec<Vector2> {
  static bool Load(Vector2& out, const Json& v, FieldContext& ctx) {
    float f[2];
    if (!codec_detail::ReadFloats(v, f, 2, 2, ctx, "[x, y]")) return false;
    out = {f[0], f[1]};
    return true;
  }
  static Json Save(Vector2 v, FieldContext& ctx) {
    return Json::array({codec_detail::SaveFloat(v.x, ctx), codec_detail::SaveFloat(v.y, ctx)});
  }
};

template <>
struct FieldCodec<Vector3> {
  static bool Load(Vector3& out, const Json& v, FieldContext& ctx) {
    float f[3];
    if (!codec_detail::ReadFloats(v, f, 3, 3, ctx, "[x, y, z]")) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
  static Json Save(Vector3 v, FieldContext& ctx) {
    using codec_detail::SaveFloat;
    return Json::array({SaveFloat(v.x, ctx), SaveFloat(v.y, ctx), SaveFloat(v.z, ctx)});
  }
};

template <>
struct FieldCodec<Quaternion> {
  static bool Load(Quaternion& out, const Json& v, FieldContext& ctx) {
    float f[4];
    if (!codec_detail::ReadFloats(v, f, 3, 4, ctx, "Euler angles [x, y, z] or a quaternion [x, y, z, w]")) return false;
    out = v.size() == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion{f[0], f[1], f[2], f[3]}.normalized();
    return true;
  }
  static Json Save(Quaternion q, FieldContext& ctx) {
    using codec_detail::SaveFloat;
    if (ctx.readable())
      if (auto euler = codec_detail::ExactEuler(q)) return FieldCodec<Vector3>::Save(*euler, ctx);
    return Json::array({SaveFloat(q.x, ctx), SaveFloat(q.y, ctx), SaveFloat(q.z, ctx), SaveFloat(q.w, ctx)});
  }
};

bool ParseHexColor(const std::string& text, Color& out);

template <>
struct FieldCodec<Color> {
  static bool Load(Color& out, const Json& v, FieldContext& ctx) {
    if (v.is_string()) {
      if (!ParseHexColor(v.get<std::string>(), out))
        return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""), false;
      return true;
    }
    float f[4] = {1, 1, 1, 1};
    if (!codec_detail::ReadFloats(v, f, 3, 4, ctx, "a colour [r, g, b] or [r, g, b, a]")) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static Json Save(Color c, FieldContext& ctx) {
    using codec_detail::SaveFloat;
    return Json::array({SaveFloat(c.r, ctx), SaveFloat(c.g, ctx), SaveFloat(c.b, ctx), SaveFloat(c.a, ctx)});
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static bool Load(Ref<T>& out, const Json& v, FieldContext& ctx) {
    out.reset();
    if (v.is_null()) return true;
    const TypeInfo* wanted = nullptr;
    if constexpr (std::is_base_of_v<Component, T>) wanted = &T::StaticType();
    return ctx.LoadReference(v, wanted, [&out](Object* o) {
      if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(o)) o = c->gameObject();
      }
      out.reset(dynamic_cast<T*>(o));
    });
  }
  static Json Save(const Ref<T>& v, FieldContext& ctx) {
    const TypeInfo* wanted = nullptr;
    if constexpr (std::is_base_of_v<Component, T>) wanted = &T::StaticType();
    return v ? ctx.SaveReference(v.get(), wanted) : Json(nullptr);
  }
};

// Assets: classes derived from Object with `static constexpr const char* kAssetType`.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::void_t<decltype(T::kAssetType)>> {
  static bool Load(std::shared_ptr<T>& out, const Json& v, FieldContext& ctx) {
    out.reset();
    if (v.is_null()) return true;
    auto asset = ctx.LoadAsset(T::kAssetType, v);
    if (!asset) return false;  // the context has said why
    out = std::dynamic_pointer_cast<T>(asset);
    if (!out) return ctx.Fail(std::string("the asset is not a ") + T::kAssetType), false;
    return true;
  }
  static Json Save(const std::shared_ptr<T>& v, FieldContext& ctx) {
    return v ? ctx.SaveAsset(std::static_pointer_cast<Object>(v)) : Json(nullptr);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Load(std::vector<T>& out, const Json& v, FieldContext& ctx) {
    if (!v.is_array()) return ctx.Fail("expected an array"), false;
    out.clear();
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i)
      if (!FieldCodec<T>::Load(out[i], v[i], ctx)) return false;
    return true;
  }
  static Json Save(const std::vector<T>& v, FieldContext& ctx) {
    Json a = Json::array();
    for (const T& e : v) a.push_back(FieldCodec<T>::Save(e, ctx));
    return a;
  }
};

template <>
struct FieldCodec<Arg> {
  static bool Load(Arg& out, const Json& v, FieldContext& ctx);
  static Json Save(const Arg& v, FieldContext& ctx);
};

template <>
struct FieldCodec<LevelEvent> {
  static bool Load(LevelEvent& out, const Json& v, FieldContext& ctx);
  static Json Save(const LevelEvent& v, FieldContext& ctx);
};

}  // namespace tiptoe
