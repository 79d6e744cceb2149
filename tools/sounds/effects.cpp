// The short effects. Each is soft at the edges (a few milliseconds of fade at both ends) and kept
// well below full scale, so that a burst of them over the music never clips or clicks.
#include <cmath>

#include "tools/sounds/pieces.h"

namespace tiptoe::sounds {

Buffer RenderMusic();

namespace {
float Seconds(size_t i) { return static_cast<float>(i) / kRate; }

Buffer Finish(Buffer b, float peak) {
  b.Normalise(peak);
  b.FadeEnds(0.003f);
  return b;
}

// A bell: a few inharmonic partials that die away at their own rates.
void Bell(Buffer& out, float start, float freq, float gain, float halfLife) {
  constexpr float kPartials[][3] = {{1, 1, 1}, {2.01f, 0.45f, 0.6f}, {3.02f, 0.2f, 0.4f}, {4.2f, 0.08f, 0.25f}};
  const size_t n = out.Index(halfLife * 8);
  for (size_t i = 0; i < n; ++i) {
    const float t = Seconds(i);
    float v = 0;
    for (const auto& p : kPartials) v += p[1] * Pluck(t, 0.002f, halfLife * p[2]) * Sine(freq * p[0] * t);
    out.AddAt(start, i, gain * v);
  }
}

// A soft footfall: a low knock under a short brush of filtered noise.
Buffer Step() {
  Buffer b(0.12f, false);
  Noise noise(11);
  LowPass filter(900);
  float phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    phase += (70.0f + 50.0f * std::exp2(-t / 0.01f)) / kRate;
    b.Add(i, Pluck(t, 0.002f, 0.018f) * (0.8f * Sine(phase) + 1.4f * filter.Run(noise.Next())));
  }
  return Finish(std::move(b), 0.3f);
}

// Two rising whoops, the guard's "got you".
Buffer Alarm() {
  Buffer b(0.72f, false);
  float phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    const float local = std::fmod(t, 0.36f);
    const float freq = 620.0f + 420.0f * (local / 0.36f);
    phase += freq / kRate;
    const float env = std::fmin(1.0f, local / 0.02f) * std::fmin(1.0f, (0.36f - local) / 0.05f);
    b.Add(i, env * (Sine(phase) + 0.3f * Sine(2 * phase) + 0.12f * Sine(3 * phase)));
  }
  return Finish(std::move(b), 0.4f);
}

// An electric buzz: a mains hum whose loudness flickers, with crackles.
Buffer Shock() {
  Buffer b(0.6f, false);
  Noise noise(23);
  BandPass crackle(2200, 2.0f);
  LowPass flicker(30);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    const float env = std::fmin(1.0f, t / 0.01f) * std::exp2(-t / 0.2f);
    const float hum = SoftSquare(110 * t) * 0.6f + Sine(220 * t) * 0.3f;
    const float level = 0.6f + 0.8f * std::fabs(flicker.Run(noise.Next() * 4));
    b.Add(i, env * (hum * level + 0.5f * crackle.Run(noise.Next())));
  }
  return Finish(std::move(b), 0.5f);
}

// A door sliding open: a swelling rush with a low groan that sinks as it goes.
Buffer Door() {
  Buffer b(0.7f, false);
  Noise noise(37);
  BandPass rush(600, 1.5f);
  float phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    const float env = std::sin(3.14159265f * t / 0.7f);
    rush.SetCentre(500 + 700 * t);
    phase += (190.0f - 60.0f * t) / kRate;
    b.Add(i, env * (0.9f * rush.Run(noise.Next()) + 0.35f * Triangle(phase)) +
                 0.15f * Pluck(t - 0.62f, 0.004f, 0.02f) * Sine(80 * t));
  }
  return Finish(std::move(b), 0.5f);
}

// Two bright chimes a fifth apart.
Buffer Key() {
  Buffer b(0.8f, false);
  Bell(b, 0, Hz(88), 0.8f, 0.09f);
  Bell(b, 0.08f, Hz(95), 0.7f, 0.12f);
  return Finish(std::move(b), 0.5f);
}

// A hatch giving way: a click, then a deep thud with a short wooden rattle.
Buffer Trapdoor() {
  Buffer b(0.7f, false);
  Noise noise(41);
  LowPass rattle(1400);
  float phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    const float drop = t - 0.05f;
    phase += (40.0f + 50.0f * std::exp2(-std::fmax(drop, 0.0f) / 0.04f)) / kRate;
    b.Add(i, 0.4f * Pluck(t, 0.001f, 0.006f) * Sine(1500 * t) + Pluck(drop, 0.003f, 0.09f) * Sine(phase) +
                 0.5f * Pluck(drop - 0.03f, 0.002f, 0.05f) * rattle.Run(noise.Next()) * (0.6f + 0.4f * Sine(28 * t)));
  }
  return Finish(std::move(b), 0.55f);
}

// The wind of a fan: a breathy whirr with its blade beat. It loops while the fan runs.
Buffer Fan() {
  constexpr float kLength = 1.0f, kFade = 0.1f;
  Noise noise(53);
  BandPass air(900, 0.8f);
  // A warm-up runs the filter into its steady state before anything is kept.
  for (int i = 0; i < kRate; ++i) air.Run(noise.Next());
  Buffer raw(kLength + kFade, false);
  for (size_t i = 0; i < raw.size(); ++i) {
    const float t = Seconds(i);
    // Whole cycles per loop for every modulation, so that the end meets the start.
    const float beat = 0.75f + 0.25f * Sine(12 * t / kLength);
    raw.Add(i, beat * air.Run(noise.Next()) + 0.08f * Triangle(96 * t));
  }
  // Noise never repeats: the start is cross-faded with what follows the end, so the last sample
  // leads into the first as it led into the one after it.
  Buffer loop(kLength, true);
  const size_t fade = loop.Index(kFade);
  const std::vector<float>& s = raw.samples();
  for (size_t i = 0; i < loop.size(); ++i) {
    if (i < fade) {
      const float g = static_cast<float>(i) / static_cast<float>(fade);
      loop.Add(i, s[i] * g + s[loop.size() + i] * (1 - g));
    } else {
      loop.Add(i, s[i]);
    }
  }
  loop.Normalise(0.35f);
  return loop;
}

// Up a major arpeggio to a bright held chord.
Buffer Win() {
  Buffer b(1.6f, false);
  const int notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) Bell(b, 0.11f * static_cast<float>(k), Hz(notes[k]), 0.7f, 0.12f);
  for (int n : {72, 76, 79, 84}) {
    const Envelope env{0.02f, 0.2f, 0.6f, 0.5f};
    for (size_t i = 0; i < b.Index(1.2f); ++i) {
      const float t = Seconds(i);
      b.AddAt(0.44f, i, 0.12f * env.At(t, 0.55f) * Triangle(Hz(n) * t));
    }
  }
  return Finish(std::move(b), 0.55f);
}

// Down four sagging steps, the last one drooping.
Buffer Lose() {
  Buffer b(1.7f, false);
  const int notes[] = {67, 66, 65, 64};
  for (int k = 0; k < 4; ++k) {
    const float start = 0.3f * static_cast<float>(k);
    const float hold = k == 3 ? 0.7f : 0.22f;
    const Envelope env{0.015f, 0.1f, 0.7f, 0.12f};
    float phase = 0;
    for (size_t i = 0; i < b.Index(hold + env.release); ++i) {
      const float t = Seconds(i);
      const float sag = k == 3 ? 1.0f - 0.06f * std::fmin(t / 0.7f, 1.0f) : 1.0f;
      const float wobble = k == 3 ? 0.01f * std::sin(2 * 3.14159265f * 5 * t) : 0.0f;
      phase += Hz(notes[k] - 12) * (sag + wobble) / kRate;
      b.AddAt(start, i, env.At(t, hold) * (0.7f * SoftSquare(phase) + 0.3f * Sine(2 * phase)));
    }
  }
  LowPass soften(1800);
  Buffer out(1.7f, false);
  for (size_t i = 0; i < b.size(); ++i) out.Add(i, soften.Run(b.samples()[i]));
  return Finish(std::move(out), 0.5f);
}

// A small, dry tick.
Buffer Click() {
  Buffer b(0.05f, false);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(i);
    b.Add(i, Pluck(t, 0.0008f, 0.006f) * (Sine(1900 * t) + 0.4f * Sine(3100 * t)));
  }
  return Finish(std::move(b), 0.4f);
}

// Coins counted into the purse: a run of quick two-note pings.
Buffer Coins() {
  Buffer b(0.75f, false);
  for (int k = 0; k < 5; ++k) {
    const float at = 0.07f * static_cast<float>(k);
    Bell(b, at, Hz(83), 0.5f, 0.03f);
    Bell(b, at + 0.03f, Hz(88), 0.6f, 0.05f);
  }
  return Finish(std::move(b), 0.45f);
}
}  // namespace

const std::vector<Piece>& Pieces() {
  static const std::vector<Piece> pieces = {
      {"Music", RenderMusic}, {"Step", Step}, {"Alarm", Alarm}, {"Shock", Shock}, {"Door", Door},   {"Key", Key},
      {"Trapdoor", Trapdoor}, {"Fan", Fan},   {"Win", Win},     {"Lose", Lose},   {"Click", Click}, {"Coins", Coins},
  };
  return pieces;
}

}  // namespace tiptoe::sounds
