/*
 * Decides whether an interstitial may be shown, from the play time since the last one and a flag
 * for the current end-of-level sequence. Play adds time, and Shown sets it back to zero and marks
 * an open sequence. MayShow, waitSeconds and WhyHeldBack only read that state, so the caller must
 * report each advert through Shown.
 */
#include "game/services/interstitial_pacing.h"

#include <algorithm>
#include <cmath>

namespace tiptoe {

InterstitialPacing::InterstitialPacing(float seconds) : seconds_(std::clamp(seconds, 0.0f, kLongestSeconds)) {}

void InterstitialPacing::Play(float seconds) {
  if (seconds > 0) playSinceShown_ += seconds;
}

void InterstitialPacing::SequenceOpens() {
  // The banner may be asked for again inside one sequence (a reload of the strip): still the same.
  if (inSequence_) return;
  inSequence_ = true;
  shownInSequence_ = false;
}

void InterstitialPacing::SequenceCloses() {
  inSequence_ = false;
  shownInSequence_ = false;
}

bool InterstitialPacing::MayShow() const {
  if (seconds_ <= 0) return true;
  if (inSequence_ && shownInSequence_) return false;
  return waitSeconds() <= 0;
}

void InterstitialPacing::Shown() {
  anyShown_ = true;
  playSinceShown_ = 0;
  if (inSequence_) shownInSequence_ = true;
}

float InterstitialPacing::waitSeconds() const {
  if (!anyShown_ || seconds_ <= 0) return 0;
  // With a pacing of 90 and 60 played, 30 is left.
  return static_cast<float>(std::max(0.0, seconds_ - playSinceShown_));
}

std::string InterstitialPacing::WhyHeldBack() const {
  if (MayShow()) return "";
  if (inSequence_ && shownInSequence_) return "one was shown since the level ended";
  // Rounded up, so that 0.2 left reads as 1, not 0.
  return std::to_string(static_cast<int>(std::ceil(waitSeconds()))) + " s of play to go";
}

}  // namespace tiptoe
