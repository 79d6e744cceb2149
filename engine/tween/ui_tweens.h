#pragma once
// Tweens of screen widgets, written against the members the widgets expose rather than against
// the widget classes, so that any class with these members works:
//   graphics (images, texts):  Color color() const;     void set_color(Color);
//   canvas groups:             float alpha() const;     void set_alpha(float);
//   rect transforms:           Vector2 sizeDelta() const; void set_sizeDelta(Vector2);
// The widget must be an Object (a component): the tween is tied to it, dies quietly with it and
// is reached by DOKill(widget). A null widget gives an empty handle and an error line.
#include <concepts>
#include <string>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/dotween.h"
#include "engine/tween/tween.h"

namespace tiptoe {

template <class T>
concept TweenableColor = std::derived_from<T, Object> && requires(T& w, Color c) {
  { w.color() } -> std::convertible_to<Color>;
  w.set_color(c);
};
template <class T>
concept TweenableAlpha = std::derived_from<T, Object> && requires(T& w, float a) {
  { w.alpha() } -> std::convertible_to<float>;
  w.set_alpha(a);
};
template <class T>
concept TweenableSize = std::derived_from<T, Object> && requires(T& w, Vector2 s) {
  { w.sizeDelta() } -> std::convertible_to<Vector2>;
  w.set_sizeDelta(s);
};

namespace detail {
inline Tween NoWidget(const char* what) {
  Log::Error(std::string("tween: ") + what + " ignored: no widget");
  return {};
}
}  // namespace detail

// The graphic's colour, alpha included.
template <TweenableColor T>
Tween DOColor(T* graphic, Color end, float duration) {
  if (!graphic) return detail::NoWidget("DOColor");
  return DOTween::To([graphic] { return Color(graphic->color()); }, [graphic](Color c) { graphic->set_color(c); }, end,
                     duration)
      .SetTarget(graphic);
}

// The alpha of a canvas group (its alpha()), or of a graphic's colour (colour kept).
template <class T>
requires TweenableAlpha<T> || TweenableColor<T> Tween DOFade(T* widget, float endAlpha, float duration) {
  if (!widget) return detail::NoWidget("DOFade");
  if constexpr (TweenableAlpha<T>) {
    return DOTween::To([widget] { return static_cast<float>(widget->alpha()); },
                       [widget](float a) { widget->set_alpha(a); }, endAlpha, duration)
        .SetTarget(widget);
  } else {
    return DOTween::To([widget] { return Color(widget->color()).a; },
                       [widget](float a) {
                         Color c = widget->color();
                         c.a = a;
                         widget->set_color(c);
                       },
                       endAlpha, duration)
        .SetTarget(widget);
  }
}

// A rect transform's size (its sizeDelta, the size when its anchors meet).
template <TweenableSize T>
Tween DOSizeDelta(T* rect, Vector2 end, float duration) {
  if (!rect) return detail::NoWidget("DOSizeDelta");
  return DOTween::To([rect] { return Vector2(rect->sizeDelta()); }, [rect](Vector2 s) { rect->set_sizeDelta(s); }, end,
                     duration)
      .SetTarget(rect);
}

}  // namespace tiptoe
