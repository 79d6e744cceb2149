/*
 * Computes sound sample by sample and stores it as a WAV file. Oscillators, envelopes and plucks
 * are pure functions of phase or time, while the noise source and filters carry state from one
 * call to the next, so each sample must be run through them once and in order. A buffer sums the
 * voices written into it, then echo, scaling and fades rework the whole buffer in place. Samples
 * stay unbounded floats until the WAV writer clips them.
 */
#include "tools/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace tiptoe::sounds {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

float Noise::Next() {
  // Zero would stay zero through these shifts, which is why the constructor replaces a zero seed
  // with 1.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
}

float Envelope::At(float t, float hold) const {
  if (t < 0) return 0;
  float level;
  if (t < attack)
    level = t / attack;
  else if (t < attack + decay)
    level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
  else
    level = sustain;
  // The release scales whatever level the earlier stages give at t, so a hold shorter than the
  // attack still fades smoothly. With sustain 0.6, hold 1 and release 0.1, t = 1.05 gives 0.6 *
  // 0.5 = 0.3.
  if (t > hold) {
    const float gone = (t - hold) / release;
    if (gone >= 1) return 0;
    level *= 1.0f - gone;
  }
  return level;
}

float Hz(int midi) { return 440.0f * std::exp2((static_cast<float>(midi) - 69.0f) / 12.0f); }

float Pluck(float t, float attack, float halfLife) {
  if (t < 0) return 0;
  const float rise = t < attack ? t / attack : 1.0f;
  return rise * std::exp2(-t / halfLife);
}

float Sine(float phase) { return std::sin(kTwoPi * phase); }

float Triangle(float phase) { return (Sine(phase) - Sine(3 * phase) / 9.0f + Sine(5 * phase) / 25.0f) * 0.81f; }

float SoftSquare(float phase) {
  return (Sine(phase) + Sine(3 * phase) / 3.0f + Sine(5 * phase) / 6.0f + Sine(7 * phase) / 12.0f) * 0.7f;
}

LowPass::LowPass(float cutoff) { SetCutoff(cutoff); }
void LowPass::SetCutoff(float cutoff) { a_ = 1.0f - std::exp(-kTwoPi * cutoff / kRate); }
float LowPass::Run(float x) { return y_ += a_ * (x - y_); }

BandPass::BandPass(float centre, float q) : q_(1.0f / q) { SetCentre(centre); }
void BandPass::SetCentre(float centre) { f_ = 2.0f * std::sin(std::numbers::pi_v<float> * centre / kRate); }
float BandPass::Run(float x) {
  // The order matters: low takes the previous band, high takes the new low, and band then takes
  // that high.
  low_ += f_ * band_;
  const float high = x - low_ - q_ * band_;
  band_ += f_ * high;
  return band_;
}

Buffer::Buffer(float seconds, bool looping)
    : samples_(static_cast<size_t>(seconds * kRate + 0.5f), 0.0f), looping_(looping) {}

void Buffer::Add(size_t index, float value) {
  // An empty looping buffer would otherwise take the index modulo zero.
  if (samples_.empty()) return;
  if (looping_)
    samples_[index % samples_.size()] += value;
  else if (index < samples_.size())
    samples_[index] += value;
}

void Buffer::Echo(float delaySeconds, float feedback, float mix) {
  const size_t delay = Index(delaySeconds);
  if (delay == 0 || delay >= samples_.size()) return;
  std::vector<float> wet(samples_.size(), 0.0f);
  // Two passes round a loop let the echoes of the end reach the start, as they do when it repeats.
  const int passes = looping_ ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (size_t i = 0; i < samples_.size(); ++i) {
      size_t from;
      if (i >= delay)
        from = i - delay;
      else if (looping_)
        from = i + samples_.size() - delay;
      else
        continue;
      // Assigned, not added, so the second pass replaces the first pass's values instead of
      // doubling them. In a loop of 10 samples with delay 3, index 1 reads index 8, whose echo is
      // only known after the first pass.
      wet[i] = (samples_[from] + wet[from]) * feedback;
    }
  for (size_t i = 0; i < samples_.size(); ++i) samples_[i] += wet[i] * mix;
}

void Buffer::Normalise(float peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  if (loudest <= 0) return;
  for (float& s : samples_) s *= peak / loudest;
}

void Buffer::FadeEnds(float seconds) {
  // Capping at half the length keeps the two fades from overlapping in a very short buffer.
  const size_t n = std::min(Index(seconds), samples_.size() / 2);
  for (size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    samples_[i] *= g;
    samples_[samples_.size() - 1 - i] *= g;
  }
}

bool Buffer::WriteWav(const std::string& path, std::string* error) const {
  std::string out;
  const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (float s : samples_) {
    // Without the clamp, a sample beyond full scale would wrap to the opposite sign in 16 bits.
    const float clipped = std::clamp(s, -1.0f, 1.0f);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767.0f))));
  }
  const std::string temporary = path + ".part";
  {
    // The enclosing block closes the stream before the rename below.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file.write(out.data(), static_cast<std::streamsize>(out.size())) || !file.flush()) {
      if (error) *error = "cannot write " + temporary;
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    if (error) *error = "cannot rename " + temporary + " to " + path;
    return false;
  }
  return true;
}

}  // namespace tiptoe::sounds
