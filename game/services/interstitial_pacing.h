#pragma once
// How often the desktop ad network lets an interstitial through, as a real network's pacing does:
// - at most one per `seconds` of play. Play is the time the game runs in front of the player: not
//   paused (focus lost, minimised) and with no full-window advert on screen. The first one of a
//   run is let through at once.
// - at most one per end-of-level sequence. A sequence is everything between the end of a level and
//   the start of the next one (or of the same one again): it opens when the end-of-level screen asks
//   for the banner and closes when the game closes the banner, which it does as it loads the next
//   level or reloads this one for a retry. RETRY, NEXT, a skin offer declined or bought: whatever the
//   player presses in between asks for an interstitial, and only the first of them may get one.
// A pacing of 0 seconds lets every interstitial through (both rules off).
#include <string>

namespace tiptoe {

class InterstitialPacing {
 public:
  static constexpr float kDefaultSeconds = 90.0f;
  // What a player or tester may set it to.
  static constexpr float kLongestSeconds = 3600.0f;

  explicit InterstitialPacing(float seconds = kDefaultSeconds);

  float seconds() const { return seconds_; }
  // `seconds` more of play went by.
  void Play(float seconds);
  void SequenceOpens();
  void SequenceCloses();
  bool inSequence() const { return inSequence_; }

  // Whether an interstitial shown now keeps to the pacing.
  bool MayShow() const;
  // One was shown.
  void Shown();
  // Seconds of play still to go before the next may show (0 when one may show by time).
  float waitSeconds() const;
  // Why one may not show now, for the log; empty when it may.
  std::string WhyHeldBack() const;

 private:
  float seconds_;
  bool anyShown_ = false;
  // Summed over many short frames: a float would drift off whole seconds.
  double playSinceShown_ = 0;
  bool inSequence_ = false;
  bool shownInSequence_ = false;
};

}  // namespace tiptoe
