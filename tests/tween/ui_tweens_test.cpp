/*
 * Checks that the widget tween helpers read and write the right property of a widget and tie the
 * tween to that widget's lifetime. The small classes below supply just the getters and setters the
 * helpers call, so no canvas or layout is needed.
 */
#include "engine/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/tween/tween_fixture.h"

namespace tiptoe {
namespace {

// Stand-ins with the members the widgets of the UI module expose.
class FakeGraphic : public Object {
 public:
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }

 private:
  Color color_ = Color::white();
};

class FakeCanvasGroup : public Object {
 public:
  float alpha() const { return alpha_; }
  void set_alpha(float a) { alpha_ = a; }

 private:
  float alpha_ = 1;
};

class FakeRectTransform : public Object {
 public:
  Vector2 sizeDelta() const { return size_; }
  void set_sizeDelta(Vector2 s) { size_ = s; }

 private:
  Vector2 size_{100, 40};
};

using UiTweenTest = TweenFixture;

TEST_F(UiTweenTest, ColourFadeAndSize) {
  FakeGraphic image, label;
  FakeCanvasGroup group;
  FakeRectTransform bar;
  label.set_color({1, 0, 0, 1});
  // Halfway from white to black at half alpha, the colour channels are at 0.5 and alpha is at 1 -
  // 0.5 * 0.5 = 0.75.
  DOColor(&image, Color{0, 0, 0, 0.5f}, 1.0f).SetEase(Ease::Linear);
  DOFade(&label, 0, 1.0f).SetEase(Ease::Linear);
  DOFade(&group, 0, 1.0f).SetEase(Ease::Linear);
  // The first run ends exactly with this delay, so the width is still 100 there.
  DOSizeDelta(&bar, {300, 40}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_EQ(image.color(), (Color{0.5f, 0.5f, 0.5f, 0.75f}));
  EXPECT_EQ(label.color(), (Color{1, 0, 0, 0.5f}));  // only the alpha moves
  EXPECT_EQ(group.alpha(), 0.5f);
  EXPECT_EQ(bar.sizeDelta(), (Vector2{100, 40}));
  Run(1.0f);
  EXPECT_EQ(group.alpha(), 0.0f);
  EXPECT_EQ(bar.sizeDelta(), (Vector2{300, 40}));
}

TEST_F(UiTweenTest, WidgetTweensAreTiedToTheWidget) {
  auto group = std::make_unique<FakeCanvasGroup>();
  FakeCanvasGroup other;
  Tween blink = DOFade(group.get(), 0, 2.0f).SetLoops(-1, LoopType::Yoyo).OnKill(Note("kill"));
  DOFade(&other, 0, 2.0f);
  EXPECT_TRUE(DOTween::IsTweening(group.get()));
  Run(1.0f);
  // The helper sets the target itself, so destroying the widget ends the endless blink without
  // OnKill. The tween on `other` lives on and is the one DOKill counts.
  group.reset();
  Run(0.25f);
  EXPECT_FALSE(blink.IsActive());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(DOKill(&other), 1);
}

}  // namespace
}  // namespace tiptoe
