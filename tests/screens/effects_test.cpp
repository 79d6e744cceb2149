// The screen effects on small objects built in code, stepped at the headless rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text_layout.h"
#include "game/screens/effects/coin_fly_effect.h"
#include "game/screens/effects/flash_effect.h"
#include "game/screens/effects/icons.h"
#include "game/screens/effects/look_effects.h"
#include "game/screens/effects/popup_effect.h"
#include "game/screens/effects/pulse_effects.h"
#include "game/states/render_states.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

// Builds small scenes in code, puts an effect component on an object and checks scale, alpha,
// material or particle sizes while the fixture steps the world. Time passes only through Step and
// StepSeconds, so a check right after a call sees what that call did by itself, and a check after
// a step sees what the animation did. ScaleOf reads just the x axis of the local scale. PeakScale
// does its own stepping, so successive calls cover adjoining stretches of time. The icon font test
// stands apart and needs no scene.
class Effects : public SceneFixture {
 protected:
  float ScaleOf(GameObject* go) { return go->transform()->localScale().x; }
  // The largest scale seen over the next `seconds`, frame by frame.
  float PeakScale(GameObject* go, float seconds) {
    // Starts below zero so that a peak of exactly 0 comes from a real reading of a hidden object.
    // If the time rounds to no frames, -1 comes back.
    float peak = -1.0f;
    // Adding 0.5 before the cast rounds to the nearest whole frame; plain truncation could lose a
    // frame when the division lands just under a whole number.
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5f); ++frame) {
      Step();
      peak = std::max(peak, ScaleOf(go));
    }
    return peak;
  }
};

TEST_F(Effects, APopupOpensOnceClosesOnceAndStaysOpenWhenReopenedWhileClosing) {
  GameObject* popup = Make("Popup");
  popup->SetActive(false);
  auto* effect = popup->AddComponent<PopupEffect>();

  effect->ShowPopup(false);  // never opened: nothing happens
  EXPECT_FALSE(popup->activeSelf());

  effect->ShowPopup(true);
  EXPECT_TRUE(popup->activeSelf());
  // No frame has run yet, so opening itself must set the scale to 0; otherwise the popup could
  // show at full size for a frame.
  EXPECT_FLOAT_EQ(ScaleOf(popup), 0.0f);
  StepSeconds(0.15f);
  const float halfway = ScaleOf(popup);
  effect->ShowPopup(true);  // a second open does not restart the animation
  Step();
  // A restarted animation would have dropped back towards 0 here, below the scale noted before the
  // second call.
  EXPECT_GE(ScaleOf(popup), halfway);
  StepSeconds(0.3f);
  EXPECT_NEAR(ScaleOf(popup), 1.0f, 1e-4f);

  effect->ShowPopup(false);
  StepSeconds(0.1f);
  EXPECT_TRUE(popup->activeSelf());
  effect->ShowPopup(true);  // reopened before the close completes
  // This wait is as long as the one that lets a full close finish below, so a close left running
  // from before the reopening would have hidden the popup by now.
  StepSeconds(0.5f);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_NEAR(ScaleOf(popup), 1.0f, 1e-4f);

  effect->ShowPopup(false);
  StepSeconds(0.5f);
  EXPECT_FALSE(popup->activeSelf());
}

TEST_F(Effects, APopupThatIsARenderStateVanishesAtOnceOnClose) {
  GameObject* canvas = Make("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* popup = Make("Popup", canvas);
  popup->SetActive(false);
  // This component is what sets the popup apart from the one in the test above: the same
  // PopupEffect then skips its closing animation.
  popup->AddComponent<UIRenderModeState>();
  auto* effect = popup->AddComponent<PopupEffect>();
  effect->ShowPopup(true);
  StepSeconds(0.5f);
  EXPECT_TRUE(popup->activeSelf());
  effect->ShowPopup(false);
  // Checked without a step in between, since the object must be inactive by the time ShowPopup
  // returns. The later check shows that nothing left over from the opening turns it on again.
  EXPECT_FALSE(popup->activeSelf());
  StepSeconds(0.5f);
  EXPECT_FALSE(popup->activeSelf());
}

TEST_F(Effects, APulseWaitsThenGrowsAndShrinksForEver) {
  GameObject* badge = Make("Badge");
  auto* pulse = badge->AddComponent<ScaleEffect>();
  pulse->wait = 1.0f;
  // Peaks a frame either side of 1.1 s and 2.3 s, at rest in between.
  EXPECT_FLOAT_EQ(PeakScale(badge, 0.95f), 1.0f);
  // The four windows end at 0.95, 1.25, 2.05 and 2.4 s, so the second and fourth each hold one
  // peak and the third holds none. The tolerance of 0.04 allows for frames that fall beside the
  // exact top.
  EXPECT_NEAR(PeakScale(badge, 0.3f), 1.2f, 0.04f);
  EXPECT_NEAR(PeakScale(badge, 0.8f), 1.0f, 0.01f);
  EXPECT_NEAR(PeakScale(badge, 0.35f), 1.2f, 0.04f);
}

TEST_F(Effects, APopInIsHiddenUntilItsDelayThenSettlesAtFullSize) {
  GameObject* offer = Make("Offer");
  offer->AddComponent<ShowDelayEffect>();
  // Hidden means scale 0, not an inactive object, and it must hold in every frame up to 3.95 s.
  // The next window, up to 4.25 s, catches the overshoot to 1.2 before the scale settles at 1.
  EXPECT_FLOAT_EQ(PeakScale(offer, 3.95f), 0.0f);
  EXPECT_NEAR(PeakScale(offer, 0.3f), 1.2f, 0.04f);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(offer), 1.0f);
}

TEST_F(Effects, ABlinkAddedAtRunTimeBringsItsOwnCanvasGroupAndFadesBackAndForth) {
  GameObject* hint = Make("Hint");
  hint->AddComponent<BlinkEffect>()->time = 0.5f;
  Step();
  // The test adds no CanvasGroup, so one found here was brought by the effect. The pointer is
  // asserted because the loops below read through it.
  auto* group = hint->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  float lowest = 1.0f, highestAfter = 0.0f;
  // Alpha is read before each step. The lowest value is sought first and the highest only in the
  // frames after it, so a fade that goes down and stays there fails.
  for (int frame = 0; frame < 36; ++frame, Step()) lowest = std::min(lowest, group->alpha());
  for (int frame = 0; frame < 30; ++frame, Step()) highestAfter = std::max(highestAfter, group->alpha());
  EXPECT_NEAR(lowest, 0.0f, 0.05f);
  EXPECT_NEAR(highestAfter, 1.0f, 0.05f);
}

TEST_F(Effects, GreyingOutGivesEveryListedGraphicTheGreyMaterial) {
  GameObject* button = Make("Button");
  auto* icon = Make("Icon", button)->AddComponent<Image>();
  auto* frame = Make("Frame", button)->AddComponent<Image>();
  auto* effect = button->AddComponent<DisableEffect>();
  effect->gray = std::make_shared<Material>();
  // The null entry checks that SetGray passes over empty slots. The frame is a child of the same
  // button but not listed, so it must keep its own material.
  effect->Images = {icon, nullptr};
  effect->SetGray();
  EXPECT_EQ(icon->material, effect->gray);
  EXPECT_NE(frame->material, effect->gray);
}

TEST_F(Effects, ParticleSizesScaleByTheLengthOfTheScaleVector) {
  GameObject* burst = Make("Burst");
  auto* plain = burst->AddComponent<ParticleSystem>();
  GameObject* sparks = Make("Sparks", burst);
  auto* streaks = sparks->AddComponent<ParticleSystem>();
  auto* renderer = sparks->AddComponent<ParticleSystemRenderer>();
  plain->startSize = 1.0f;
  streaks->startSize = 0.5f;
  renderer->lengthScale = 2.0f;
  renderer->velocityScale = 0.25f;
  auto* scale = burst->AddComponent<ScaleParticles>();
  scale->ScaleSize = 2.0f;
  // One value for the system without a renderer, three for the one with.
  ASSERT_EQ(scale->initialSizes, (std::vector<float>{1.0f, 0.5f, 2.0f, 0.25f}));
  Step();
  // A scale of 2 on all three axes is a vector of length sqrt(12), about 3.46, and that length is
  // the factor, not 2. A start size of 0.5 thus becomes about 1.73.
  const float factor = 2.0f * std::sqrt(3.0f);
  EXPECT_NEAR(plain->startSize, factor, 1e-4f);
  EXPECT_NEAR(streaks->startSize, 0.5f * factor, 1e-4f);
  EXPECT_NEAR(renderer->lengthScale, 2.0f * factor, 1e-4f);
  EXPECT_NEAR(renderer->velocityScale, 0.25f * factor, 1e-4f);
}

TEST_F(Effects, TheScreenShapeScaleTakesTheLastThresholdAboveTheRatio) {
  struct Case {
    int width, height;
    float scale;
  };
  // The ratio is height over width. 1920/1080 is 1.78, below both 2.0 and 1.8, so the later entry
  // gives 0.8; 2100/1080 is 1.94, below 2.0 only, giving 0.9; 2340/1080 is 2.17, below neither,
  // giving 1.
  for (const Case c : {Case{1080, 1920, 0.8f}, Case{1080, 2340, 1.0f}, Case{1080, 2100, 0.9f}}) {
    Screen::SetSize(c.width, c.height);
    GameObject* panel = Make("Panel");
    // Starting at 3 shows that the component replaces the scale: with no matching threshold the
    // panel must end at 1, not stay at 3 or be multiplied.
    panel->transform()->set_localScale(Vector3::one() * 3.0f);
    auto* mode = panel->AddComponent<UIScaleMode>();
    mode->aspectRatios = {{2.0f, 0.9f}, {1.8f, 0.8f}};
    Step();
    EXPECT_FLOAT_EQ(ScaleOf(panel), c.scale) << c.width << "x" << c.height;
  }
  // The screen size is static state that outlives this test's objects, so it is put back for
  // whatever runs next.
  Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST_F(Effects, AFlashGrowsFadesAndHidesAndStartsOverWhenPlayedAgain) {
  GameObject* flashObject = Make("Flash");
  flashObject->SetActive(false);
  auto* flash = flashObject->AddComponent<FlashEffect>();
  flash->fromScale = 0.5f;
  flash->toScale = 2.0f;
  flash->time = 0.5f;
  flash->Play();
  EXPECT_TRUE(flashObject->activeSelf());
  // Play sets the start scale and full alpha itself, before any frame runs.
  EXPECT_FLOAT_EQ(ScaleOf(flashObject), 0.5f);
  auto* group = flashObject->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  StepSeconds(0.3f);
  EXPECT_GT(ScaleOf(flashObject), 1.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  flash->Play();  // a second upgrade while the first still shows
  EXPECT_FLOAT_EQ(ScaleOf(flashObject), 0.5f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  StepSeconds(0.4f);
  // Now 0.7 s after the first Play but 0.4 s after the second. With a length of 0.5 s the first
  // run would have ended already, so its end must not hide the object; 0.2 s later the second run
  // has ended and does.
  EXPECT_TRUE(flashObject->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(flashObject->activeSelf());
  EXPECT_FALSE(flash->playing());
}

TEST_F(Effects, CoinsScatterThenFlyOneAfterAnotherIntoTheTargetWhichBouncesAsEachLands) {
  GameObject* effectObject = Make("CoinFly");
  GameObject* coin = Make("Coin", effectObject);
  coin->SetActive(false);
  GameObject* from = Make("Reward");
  from->transform()->set_position({100, 100, 0});
  GameObject* target = Make("GoldLabel");
  target->transform()->set_position({900, 1800, 0});
  auto* fly = effectObject->AddComponent<CoinFlyEffect>();
  fly->coin.reset(coin);
  fly->target.reset(target->transform());
  fly->count = 3;
  fly->spread = 100;
  fly->scatterTime = 0.2f;
  fly->time = 0.5f;
  fly->interval = 0.1f;
  fly->Play(from->transform());
  EXPECT_EQ(fly->flying(), 3);
  // Just past the 0.2 s scatter, when the copies have spread out but none has had time to fly far.
  StepSeconds(0.25f);
  // Scattered round the start, no two in one place, none beyond the spread.
  std::vector<Vector3> scattered;
  for (int i = 0; i < effectObject->transform()->childCount(); ++i) {
    GameObject* copy = effectObject->transform()->GetChild(i)->gameObject();
    // The template is a child of the same object as its copies, so it has to be left out of the
    // count and the distance checks.
    if (copy == coin) continue;
    EXPECT_TRUE(copy->activeSelf());
    const Vector3 at = copy->transform()->position();
    EXPECT_LE(Vector3::Distance(at, {100, 100, 0}), 100.5f);
    for (const Vector3& other : scattered) EXPECT_GT(Vector3::Distance(at, other), 10.0f);
    scattered.push_back(at);
  }
  EXPECT_EQ(scattered.size(), 3u);
  EXPECT_FALSE(coin->activeSelf());  // the template is never shown
  // The first lands 0.7 s in, the last 0.2 s later; the target bounces at each landing.
  StepSeconds(0.5f);
  // At 0.75 s the first coin has landed (0.2 + 0.5 = 0.7 s) and the next is due at 0.8 s, so two
  // are left and the target is caught in mid-bounce.
  EXPECT_EQ(fly->flying(), 2);
  EXPECT_GT(ScaleOf(target), 1.05f);
  StepSeconds(0.3f);
  EXPECT_EQ(fly->flying(), 0);
  StepSeconds(0.2f);
  EXPECT_NEAR(ScaleOf(target), 1.0f, 1e-4f);
  // Landed copies must be removed, not just hidden; otherwise the children would pile up with each
  // Play.
  EXPECT_EQ(effectObject->transform()->childCount(), 1);  // only the template is left
}

TEST(Icons, TheIconFontHasEverySymbolTheScreensUse) {
  std::shared_ptr<Font> font = Font::Icons();
  ASSERT_NE(font, nullptr) << "the icon font is not installed (scripts/setup installs it)";
  for (const char* icon : Icons::kAll) {
    // HasGlyph takes a code point, so the UTF-8 bytes are decoded first, and each entry must hold
    // exactly one symbol. A missing glyph does not stop the loop, so one run names them all in
    // hex.
    const std::u32string points = DecodeUtf8(icon);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(font->HasGlyph(points[0])) << std::hex << static_cast<uint32_t>(points[0]);
  }
}

}  // namespace
}  // namespace tiptoe::testing
