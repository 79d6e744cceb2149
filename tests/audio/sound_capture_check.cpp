// sound_capture_check CAPTURE.raw AUDIO_DIR [--present A,B,...] [--absent C,D,...] [--silent-after S]
//                     [--silent-tail F]
//
// Finds the game's clips in what SDL's "disk" audio driver wrote during a run (signed 16-bit,
// stereo, 44100 Hz). A clip is heard when some stretch of the capture matches its waveform: the
// normalised cross-correlation of the clip (for the music, its first seconds) with the capture
// reaches kHeard. Each clip named --absent must stay below kNotHeard, which shows that the check
// tells sounds apart rather than finding everything everywhere. --silent-after asks for silence
// from S seconds into the capture to its end. --silent-tail asks for a silence that starts within the
// first fraction F of the capture and lasts to its end: the audio device plays in real time while a
// loaded machine runs the game's frames late, so a point fixed in frames falls at no fixed second.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kHeard = 0.5;
constexpr double kNotHeard = 0.3;
constexpr double kMusicSeconds = 2.0;

using Complex = std::complex<double>;

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// Differences of neighbouring samples: what tells two sounds apart is their detail, not the low
// hum they may share (a bass note and an electric buzz on the same pitch).
std::vector<double> Emphasised(const std::vector<double>& x) {
  std::vector<double> out(x.size());
  for (size_t i = 0; i < x.size(); ++i) out[i] = x[i] - (i ? 0.95 * x[i - 1] : 0.0);
  return out;
}

int16_t Sample(const std::string& b, size_t at) {
  return static_cast<int16_t>(
      static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8));
}
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint16_t>(Sample(b, at))) |
         static_cast<uint32_t>(static_cast<uint16_t>(Sample(b, at + 2))) << 16;
}

// The mono samples of one of our own 16-bit PCM WAV files.
bool ReadWav(const std::string& path, std::vector<double>& out, std::string& why) {
  std::string b;
  if (!ReadFile(path, b)) return why = "cannot read " + path, false;
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0) return why = path + ": not a WAV file", false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = Le32(b, at + 4);
    if (b.compare(at, 4, "data") == 0) {
      const size_t n = std::min<size_t>(size, b.size() - at - 8) / 2;
      out.resize(n);
      for (size_t i = 0; i < n; ++i) out[i] = Sample(b, at + 8 + 2 * i) / 32768.0;
      return true;
    }
    at += 8 + size + (size & 1u);
  }
  return why = path + ": no sound data", false;
}

void Fft(std::vector<Complex>& a, bool inverse) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = 2 * std::numbers::pi / static_cast<double>(len) * (inverse ? 1 : -1);
    const Complex step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      Complex w(1);
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        const Complex u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  if (inverse)
    for (Complex& x : a) x /= static_cast<double>(n);
}

struct Match {
  double score = 0;
  double seconds = 0;
};

class Capture {
 public:
  explicit Capture(const std::vector<double>& samples) : x_(Emphasised(samples)) {
    size_ = 1;
    while (size_ < x_.size() * 2) size_ <<= 1;
    spectrum_.assign(size_, Complex(0));
    for (size_t i = 0; i < x_.size(); ++i) spectrum_[i] = x_[i];
    Fft(spectrum_, false);
    energy_.assign(x_.size() + 1, 0);
    for (size_t i = 0; i < x_.size(); ++i) energy_[i + 1] = energy_[i] + x_[i] * x_[i];
  }
  double seconds() const { return static_cast<double>(x_.size()) / kRate; }

  // The best normalised cross-correlation of `clip` with any stretch of the capture.
  Match Find(const std::vector<double>& original) const {
    const std::vector<double> clip = Emphasised(original);
    Match best;
    if (clip.empty() || clip.size() > x_.size()) return best;
    std::vector<Complex> c(size_, Complex(0));
    for (size_t i = 0; i < clip.size(); ++i) c[i] = clip[i];
    Fft(c, false);
    for (size_t i = 0; i < size_; ++i) c[i] = spectrum_[i] * std::conj(c[i]);
    Fft(c, true);
    double clipEnergy = 0;
    for (double v : clip) clipEnergy += v * v;
    if (clipEnergy <= 0) return best;
    for (size_t t = 0; t + clip.size() <= x_.size(); ++t) {
      const double windowEnergy = energy_[t + clip.size()] - energy_[t];
      // Stretches of near silence say nothing about what was played.
      if (windowEnergy < clipEnergy * 1e-3) continue;
      const double score = c[t].real() / std::sqrt(clipEnergy * windowEnergy);
      if (score > best.score) best = {score, static_cast<double>(t) / kRate};
    }
    return best;
  }

 private:
  std::vector<double> x_;
  size_t size_ = 0;
  std::vector<Complex> spectrum_;
  std::vector<double> energy_;
};

std::vector<std::string> Names(const std::string& list) {
  std::vector<std::string> names;
  std::stringstream in(list);
  for (std::string name; std::getline(in, name, ',');)
    if (!name.empty()) names.push_back(name);
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: sound_capture_check CAPTURE.raw AUDIO_DIR [--present A,B] [--absent C,D]\n";
    return 2;
  }
  std::vector<std::string> present, absent;
  double silentAfter = -1, silentTail = -1;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--silent-after")
      silentAfter = std::stod(argv[i + 1]);
    else if (option == "--silent-tail")
      silentTail = std::stod(argv[i + 1]);
    else if (option == "--present")
      present = Names(argv[i + 1]);
    else if (option == "--absent")
      absent = Names(argv[i + 1]);
    else
      return std::cerr << "unknown option " << option << "\n", 2;
  }
  std::string raw;
  if (!ReadFile(argv[1], raw)) return std::cerr << "cannot read the capture " << argv[1] << "\n", 1;
  std::vector<double> mono(raw.size() / 4);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = (Sample(raw, 4 * i) + Sample(raw, 4 * i + 2)) / 65536.0;
  if (mono.size() < static_cast<size_t>(kRate)) return std::cerr << "the capture holds less than a second\n", 1;
  bool ok = true;
  if (silentAfter >= 0) {
    double loudest = 0;
    for (size_t i = static_cast<size_t>(silentAfter * kRate); i < mono.size(); ++i)
      loudest = std::max(loudest, std::fabs(mono[i]));
    const bool silent = loudest < 1e-3;
    std::printf("after %.2f s: loudest sample %.4f%s\n", silentAfter, loudest, silent ? "" : "  <-- not silent");
    ok = silent;
  }
  if (silentTail >= 0) {
    size_t lastLoud = 0;
    for (size_t i = 0; i < mono.size(); ++i)
      if (std::fabs(mono[i]) >= 1e-3) lastLoud = i;
    const double from = static_cast<double>(lastLoud) / kRate, seconds = static_cast<double>(mono.size()) / kRate;
    const bool silent = from <= silentTail * seconds;
    std::printf("silent from %.2f s of %.2f s%s\n", from, seconds, silent ? "" : "  <-- too late");
    ok = ok && silent;
  }
  const Capture capture(mono);
  std::cout << "capture: " << capture.seconds() << " s\n";

  auto check = [&](const std::string& name, bool expected) {
    std::vector<double> clip;
    std::string why;
    if (!ReadWav(std::string(argv[2]) + "/" + name + ".wav", clip, why)) {
      std::cerr << why << "\n";
      ok = false;
      return;
    }
    Match m;
    if (name == "Music") {
      // The piece is longer than the run: any stretch of it heard counts, taken piece by piece
      // so that the effects played over one stretch do not hide the others.
      const size_t stretch = static_cast<size_t>(kMusicSeconds * kRate);
      for (size_t at = 0; at + stretch <= clip.size(); at += stretch) {
        const std::vector<double> part(clip.begin() + static_cast<ptrdiff_t>(at),
                                       clip.begin() + static_cast<ptrdiff_t>(at + stretch));
        const Match p = capture.Find(part);
        if (p.score > m.score) m = p;
      }
    } else {
      m = capture.Find(clip);
    }
    const bool pass = expected ? m.score >= kHeard : m.score < kNotHeard;
    std::printf("%-9s %s: best match %.2f at %.2f s%s\n", name.c_str(), expected ? "present" : "absent ", m.score,
                m.seconds, pass ? "" : "  <-- wrong");
    ok = ok && pass;
  };
  for (const auto& name : present) check(name, true);
  for (const auto& name : absent) check(name, false);
  return ok ? 0 : 1;
}
