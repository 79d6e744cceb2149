#pragma once
// The desktop adverts as the player sees them: one screen canvas above everything else of the game,
// kept across scene loads, holding the full-window placeholder advert (with its countdown and close
// button) and the banner strip at the bottom. It also gives the desktop ad network its frames, so
// that loads and countdowns run in real time on the main thread, whatever the game's time scale.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tiptoe {

class Text;
class World;

class AdvertLayer : public Component {
  TIPTOE_COMPONENT(AdvertLayer, Component)

 public:
  // Above every screen of the game, the tip overlay included.
  static constexpr int kSortingOrder = 30000;
  static constexpr const char* kObjectName = "Adverts";

  // What a full-window advert is: a rewarded video ends by itself when its countdown runs out (and
  // may be closed early); an interstitial can only be closed, once its countdown has run out; a
  // native video is the rewarded kind standing in for the phone maker's full-screen video.
  enum class Kind { Rewarded, Interstitial, NativeVideo };

  // The layer of `world`, made (and kept across scene loads) on first use.
  static AdvertLayer& In(World& world);

  // Called every frame with the real seconds since the last one.
  std::function<void(float)> onFrame;

  // Shows a full-window advert for `seconds`; `done` gets true when it was watched to the end (a
  // rewarded or native video) or closed after its countdown (an interstitial), false when it was
  // closed early. A second one replaces the first, whose `done` then gets false.
  void ShowFullScreen(Kind kind, float seconds, std::function<void(bool finished)> done);
  bool fullScreenShowing() const;
  // Seconds left on the countdown of the full-window advert (0 without one).
  float remaining() const { return remaining_; }
  // The close button; does nothing for an interstitial whose countdown still runs.
  void OnCloseClick();
  // Takes the full-window advert away without telling anyone (its owner is going).
  void Dismiss();

  void SetBannerVisible(bool visible);
  bool bannerVisible() const;

  void Update() override;
  void OnApplicationPause(bool paused) override { paused_ = paused; }
  // The application is paused (focus lost, minimised).
  bool paused() const { return paused_; }

 private:
  void BuildFullScreen(Kind kind);
  void RefreshCountdown();
  void Finish(bool finished);
  void RemovePanel();

  Kind kind_ = Kind::Rewarded;
  bool paused_ = false;
  float remaining_ = 0;
  std::function<void(bool)> done_;
  Ref<GameObject> panel_;
  Ref<Text> countdown_;
  Ref<GameObject> closeButton_;
  Ref<GameObject> banner_;
};

}  // namespace tiptoe
