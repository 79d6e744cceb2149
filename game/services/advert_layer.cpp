/*
 * Builds and runs the placeholder adverts as children of one canvas. ShowFullScreen stores the
 * kind, countdown and callback, then builds the panel; Update lowers the countdown in unscaled
 * time and ends rewarded and native videos at zero, while an interstitial waits for OnCloseClick.
 * An ending that owes its owner an answer goes through Finish, which clears the state before
 * calling back; Dismiss drops the callback instead. The panel reference doubles as the record of
 * whether an advert is showing, and the banner is independent of it.
 */
#include "game/services/advert_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/overlay_widgets.h"

namespace tiptoe {

// The close button finds its handler by this text, so it must stay equal to the one given to
// AddListener in BuildFullScreen.
TIPTOE_DEFINE_COMPONENT(AdvertLayer) { t.Method("OnCloseClick", &AdvertLayer::OnCloseClick); }

namespace {

using namespace overlay;

// The spy of the game in its flat style: hat, face with dark glasses, trench coat with a belt.
void DrawSpy(GameObject* parent) {
  // Later siblings are drawn over earlier ones, so the glasses must follow the face and the band
  // the crown.
  GameObject* spy = Centred(parent, "Spy", {0, -40}, {400, 640})->gameObject();
  Fill(Centred(spy, "Coat", {0, -150}, {300, 340}), kCoat)->raycastTarget = false;
  Fill(Centred(spy, "Belt", {0, -170}, {300, 34}), kHat)->raycastTarget = false;
  Fill(Centred(spy, "Collar", {0, 0}, {200, 60}), Rgb(0x6E, 0x52, 0x30))->raycastTarget = false;
  Fill(Centred(spy, "Face", {0, 110}, {150, 150}), kSkin)->raycastTarget = false;
  Fill(Centred(spy, "Glasses", {0, 125}, {160, 34}), kHat)->raycastTarget = false;
  Fill(Centred(spy, "Brim", {0, 190}, {270, 30}), kHat)->raycastTarget = false;
  Fill(Centred(spy, "Crown", {0, 250}, {170, 100}), kHat)->raycastTarget = false;
  Fill(Centred(spy, "Band", {0, 215}, {170, 18}), kGold)->raycastTarget = false;
}

}  // namespace

AdvertLayer& AdvertLayer::In(World& world) {
  for (AdvertLayer* layer : world.FindObjectsOfType<AdvertLayer>()) return *layer;
  return *overlay::CanvasRoot(world, kObjectName, kSortingOrder)->AddComponent<AdvertLayer>();
}

void AdvertLayer::Update() {
  // Runs even with no advert up, since loads are timed by it. An advert it opens already counts as
  // showing in the next test and loses this frame's time at once.
  if (onFrame) onFrame(world()->unscaledDeltaTime());
  if (!fullScreenShowing()) return;
  // Clamped so that the label and the tests against zero never meet a negative: 0.01 left and a
  // frame of 0.016 give 0.
  remaining_ = std::max(0.0f, remaining_ - world()->unscaledDeltaTime());
  RefreshCountdown();
  if (remaining_ > 0) return;
  if (kind_ != Kind::Interstitial) Finish(true);
}

bool AdvertLayer::fullScreenShowing() const { return static_cast<bool>(panel_); }

void AdvertLayer::ShowFullScreen(Kind kind, float seconds, std::function<void(bool)> done) {
  // The old advert must end before the new fields are written, because Finish clears done_ and
  // remaining_.
  if (fullScreenShowing()) Finish(false);
  kind_ = kind;
  remaining_ = seconds;
  done_ = std::move(done);
  BuildFullScreen(kind);
  RefreshCountdown();
}

void AdvertLayer::OnCloseClick() {
  if (!fullScreenShowing()) return;
  if (kind_ == Kind::Interstitial) {
    if (remaining_ <= 0) Finish(true);
    return;
  }
  Finish(remaining_ <= 0);
}

void AdvertLayer::Dismiss() {
  done_ = nullptr;
  RemovePanel();
}

void AdvertLayer::RemovePanel() {
  // Gone from the screen now, destroyed at the end of the frame: the close button that asked for
  // this is still inside its click.
  if (GameObject* panel = panel_.get()) {
    panel->SetActive(false);
    world()->Destroy(panel);
  }
  // Emptied now, though the object lives to the end of the frame, so that fullScreenShowing() is
  // false at once and a new panel can be built in the same frame.
  panel_.reset();
  countdown_.reset();
  closeButton_.reset();
}

void AdvertLayer::Finish(bool finished) {
  // Taken out first: the owner may show the next advert from inside `done`.
  std::function<void(bool)> done = std::move(done_);
  done_ = nullptr;
  RemovePanel();
  // Must precede the callback: an advert opened inside it sets its own countdown, which a later
  // reset would wipe.
  remaining_ = 0;
  if (done) done(finished);
}

void AdvertLayer::RefreshCountdown() {
  Text* countdown = countdown_.get();
  if (!countdown) return;
  // Rounded up, so 0 appears only when the time is really out: 2.1 shows 3, and 0.2 still shows 1.
  const int seconds = static_cast<int>(std::ceil(remaining_));
  switch (kind_) {
    case Kind::Rewarded:
      countdown->set_text("Reward in " + std::to_string(seconds));
      break;
    case Kind::NativeVideo:
      countdown->set_text("Video ends in " + std::to_string(seconds));
      break;
    case Kind::Interstitial:
      countdown->set_text(seconds > 0 ? "Close in " + std::to_string(seconds) : "Close it now");
      break;
  }
  // Uses the same rounded value as the label, so an interstitial's button appears together with
  // "Close it now".
  if (GameObject* close = closeButton_.get()) close->SetActive(kind_ != Kind::Interstitial || seconds <= 0);
}

void AdvertLayer::BuildFullScreen(Kind kind) {
  // The whole window: the game below gets no presses while an advert runs.
  RectTransform* panel = Element(gameObject(), "FullScreen", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(panel, kNight);
  GameObject* p = panel->gameObject();
  panel_.reset(p);

  RectTransform* tag = Element(p, "Tag", {0, 1}, {0, 1}, {160, -90}, {260, 96});
  Fill(tag, kGold)->raycastTarget = false;
  Label(Element(tag->gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "ADVERT", 52, kHat);

  Label(Centred(p, "Title", {0, 600}, {1000, 190}), "TIPTOE", 160, Color::white());
  const char* line = kind == Kind::NativeVideo ? "A video of the game"
                     : kind == Kind::Rewarded  ? "Watch to the end for your reward"
                                               : "Sneak past every guard";
  Label(Centred(p, "Line", {0, 450}, {1000, 90}), line, 54, kGold);
  DrawSpy(p);
  countdown_.reset(Label(Centred(p, "Countdown", {0, -520}, {1000, 140}), "", 96, Color::white()));
  Label(Element(p, "Footer", {0.5f, 0}, {0.5f, 0}, {0, 110}, {1000, 70}), "A placeholder advert of Tiptoe", 40, kDim);

  RectTransform* close = Element(p, "CloseButton", {1, 1}, {1, 1}, {-130, -90}, {220, 110});
  Fill(close, kButton);
  close->gameObject()->AddComponent<Button>()->onClick.AddListener(this, "OnCloseClick");
  Label(Element(close->gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "CLOSE", 48, Color::white());
  closeButton_.reset(close->gameObject());
}

void AdvertLayer::SetBannerVisible(bool visible) {
  // Hiding never builds a strip, and a strip once built is kept, so showing it again only switches
  // it on.
  if (!visible) {
    if (GameObject* banner = banner_.get()) banner->SetActive(false);
    return;
  }
  if (!banner_) {
    RectTransform* strip = Element(gameObject(), "Banner", {0, 0}, {1, 0}, {0, 0}, {0, 150}, {0.5f, 0});
    Fill(strip, kGold);
    GameObject* s = strip->gameObject();
    RectTransform* tag = Element(s, "Tag", {0, 0.5f}, {0, 0.5f}, {110, 0}, {180, 90});
    Fill(tag, kHat)->raycastTarget = false;
    Label(Element(tag->gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "ADVERT", 38, kGold);
    Label(Element(s, "Label", {0, 0}, {1, 1}, {100, 0}, {-220, 0}), "TIPTOE - sneak past every guard", 46, kHat);
    banner_.reset(s);
    // Drawn below the full-window advert: the strip is made later, so move it first.
    s->transform()->SetSiblingIndex(0);
  }
  banner_->SetActive(true);
}

bool AdvertLayer::bannerVisible() const {
  GameObject* banner = banner_.get();
  return banner && banner->activeSelf();
}

}  // namespace tiptoe
