#pragma once
// The building blocks of the game's sounds: oscillators, envelopes, filters and a mono sample
// buffer that can wrap its tail around to its start, so that a looping piece has no seam.
#include <cstdint>
#include <string>
#include <vector>

namespace tiptoe::sounds {

constexpr int kRate = 44100;

// Repeatable noise: every build writes the same files.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next();  // -1 .. 1

 private:
  uint32_t state_;
};

// Attack, decay to a sustain level, and a release after `hold` seconds; zero at both ends.
struct Envelope {
  float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
  float At(float t, float hold) const;
};

// The pitch of a MIDI note number (69: the A at 440 Hz), in Hz.
float Hz(int midi);

// Exponential fall from 1 with a soft start, for plucks, bells and thumps.
float Pluck(float t, float attack, float halfLife);

float Sine(float phase);      // phase in cycles
float Triangle(float phase);  // band-limited enough for soft voices: a few odd partials
float SoftSquare(float phase);

// A one-pole low-pass filter (cut-off in Hz).
class LowPass {
 public:
  explicit LowPass(float cutoff);
  float Run(float x);
  void SetCutoff(float cutoff);

 private:
  float a_ = 0, y_ = 0;
};

// A state-variable band-pass filter.
class BandPass {
 public:
  BandPass(float centre, float q);
  float Run(float x);
  void SetCentre(float centre);

 private:
  float f_ = 0, q_ = 1, low_ = 0, band_ = 0;
};

class Buffer {
 public:
  // `seconds` long; a looping buffer folds whatever sounds past its end back onto its start.
  Buffer(float seconds, bool looping);
  size_t size() const { return samples_.size(); }
  void Add(size_t index, float value);
  void AddAt(float seconds, size_t offset, float value) { Add(Index(seconds) + offset, value); }
  size_t Index(float seconds) const { return static_cast<size_t>(seconds * kRate + 0.5f); }
  // A feedback echo, wrapped like everything else in a looping buffer.
  void Echo(float delaySeconds, float feedback, float mix);
  // Scales the loudest sample to `peak`.
  void Normalise(float peak);
  // Short fades at both ends of a one-shot sound, so that it never starts or stops with a click.
  void FadeEnds(float seconds);
  // 16-bit PCM mono WAV; false, with the reason, when the file cannot be written.
  bool WriteWav(const std::string& path, std::string* error) const;
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::vector<float> samples_;
  bool looping_;
};

}  // namespace tiptoe::sounds
