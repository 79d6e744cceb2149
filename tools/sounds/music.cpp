// A sneaking tune in A minor: plucked bass, a staccato lead with a light echo, soft chords and
// brushed ticks. Everything is rendered into a looping buffer, so the tails of the last bar ring on
// over the first and the piece repeats without a seam.
#include <cmath>

#include "tools/sounds/pieces.h"

namespace tiptoe::sounds {

namespace {

struct Note {
  float beat, beats;
  int midi;
};

constexpr float kBeat = 60.0f / kMusicTempo;

// One bar each: A minor, F, D minor, E, twice. The E bar leads back into the first bar.
constexpr int kRoots[8] = {45, 41, 38, 40, 45, 41, 38, 40};
constexpr int kThirds[8] = {3, 4, 3, 4, 3, 4, 3, 4};

constexpr Note kMelody[] = {
    {0, .25f, 69},    {.5f, .25f, 72},  {1, .5f, 76},      {2, .25f, 74},     {2.5f, .25f, 72},  {3, .5f, 71},
    {4, .25f, 69},    {4.5f, .25f, 72}, {5, .5f, 77},      {6, .5f, 76},      {7, .5f, 72},      {8, .25f, 74},
    {8.5f, .25f, 77}, {9, .75f, 81},    {10, .25f, 79},    {10.5f, .25f, 77}, {11, .5f, 76},     {12, .5f, 68},
    {13, .5f, 71},    {14, .5f, 74},    {15, 1, 76},       {16, .25f, 69},    {16.5f, .25f, 72}, {17, .5f, 76},
    {18, .5f, 81},    {19, .25f, 79},   {19.5f, .25f, 76}, {20, .5f, 77},     {21, .25f, 76},    {21.5f, .25f, 74},
    {22, .5f, 72},    {23, .5f, 69},    {24, .25f, 74},    {24.5f, .25f, 76}, {25, .5f, 77},     {26, .5f, 81},
    {27, .5f, 77},    {28, .5f, 76},    {29, .25f, 74},    {29.5f, .25f, 72}, {30, .5f, 71},     {31, .5f, 68},
};

void Bass(Buffer& out, float start, float freq, float gain) {
  const size_t n = out.Index(0.9f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = Pluck(t, 0.006f, 0.16f);
    const float v = Sine(freq * t) + 0.35f * Sine(2 * freq * t) + 0.12f * Sine(3 * freq * t) * env;
    out.AddAt(start, i, gain * env * v);
  }
}

void Lead(Buffer& out, float start, float length, float freq, float gain) {
  const Envelope env{0.012f, 0.08f, 0.6f, 0.09f};
  const size_t n = out.Index(length + env.release);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float vibrato = 0.0025f * freq / 5.5f * std::sin(2 * 3.14159265f * 5.5f * t);
    const float phase = freq * t + vibrato;
    out.AddAt(start, i, gain * env.At(t, length) * (0.75f * Triangle(phase) + 0.25f * Sine(2 * phase)));
  }
}

void Pad(Buffer& out, float start, float length, float freq, float gain) {
  const Envelope env{0.25f, 0.2f, 0.8f, 0.4f};
  const size_t n = out.Index(length + env.release);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Two voices a little apart in pitch give the chord its slow shimmer.
    const float v = SoftSquare(freq * t) * 0.5f + SoftSquare(freq * 1.003f * t) * 0.5f;
    out.AddAt(start, i, gain * env.At(t, length) * v);
  }
}

void Tick(Buffer& out, float start, float gain, Noise& noise) {
  BandPass filter(7000, 1.2f);
  const size_t n = out.Index(0.06f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    out.AddAt(start, i, gain * Pluck(t, 0.001f, 0.008f) * filter.Run(noise.Next()));
  }
}

void Thump(Buffer& out, float start, float gain) {
  const size_t n = out.Index(0.25f);
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += (45.0f + 60.0f * std::exp2(-t / 0.02f)) / kRate;
    out.AddAt(start, i, gain * Pluck(t, 0.003f, 0.05f) * Sine(phase));
  }
}
}  // namespace

Buffer RenderMusic() {
  const float length = kMusicBeats * kBeat;
  Buffer mix(length, true);
  Buffer lead(length, true);
  Noise noise(0x5eed);
  for (int bar = 0; bar < kMusicBeats / 4; ++bar) {
    const int root = kRoots[bar];
    const float at = static_cast<float>(bar * 4) * kBeat;
    // Root, fifth, octave, fifth; the E bar walks up through its seventh.
    const int walk[4] = {0, 7, 12, bar % 4 == 3 ? 10 : 7};
    for (int b = 0; b < 4; ++b) Bass(mix, at + static_cast<float>(b) * kBeat, Hz(root + walk[b]), 0.42f);
    for (int interval : {12, 12 + kThirds[bar], 19}) Pad(mix, at, 4 * kBeat * 0.95f, Hz(root + interval), 0.035f);
    for (int b = 0; b < 4; ++b) {
      if (b % 2 == 0) Thump(mix, at + static_cast<float>(b) * kBeat, 0.3f);
      Tick(mix, at + static_cast<float>(b) * kBeat, 0.05f, noise);
      Tick(mix, at + (static_cast<float>(b) + 0.5f) * kBeat, 0.11f, noise);
    }
  }
  for (const Note& note : kMelody) Lead(lead, note.beat * kBeat, note.beats * kBeat * 0.9f, Hz(note.midi), 0.26f);
  lead.Echo(0.75f * kBeat, 0.3f, 0.4f);
  for (size_t i = 0; i < mix.size(); ++i) mix.Add(i, lead.samples()[i]);
  mix.Normalise(0.6f);
  return mix;
}

}  // namespace tiptoe::sounds
