// The samples the mixer reads from each kind of sound file, and what it makes of its voices.
#include "engine/desktop/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/desktop/audio_clip.h"
#include "engine/desktop/audio_pcm.h"

namespace tiptoe {
namespace {

// A WAV file: `format` 1 (PCM) or 3 (float), the sample bytes as given.
std::string Wav(uint16_t format, int channels, int rate, int bits, const std::string& data) {
  std::string b;
  // Lowest byte first, as WAV wants, whatever the machine's own order.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  const int block = channels * bits / 8;
  b += "RIFF";
  // The length counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
  // chunk header, 36 in all. With the 8 bytes before, the samples start at byte 44.
  u32(static_cast<uint32_t>(36 + data.size()));
  b += "WAVEfmt ";
  u32(16), u16(format), u16(static_cast<uint16_t>(channels)), u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * block)), u16(static_cast<uint16_t>(block)), u16(static_cast<uint16_t>(bits));
  b += "data";
  u32(static_cast<uint32_t>(data.size()));
  return b + data;
}

std::string Samples16(std::initializer_list<int16_t> values) {
  std::string s;
  // Low byte first: 1000 is 0x03e8 and becomes e8 03.
  for (int16_t v : values) s += {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
  return s;
}

std::string Floats(std::initializer_list<float> values) {
  std::string s;
  for (float v : values) {
    char bytes[4];
    // Copies the machine's own byte order, which matches the file's on a little-endian machine.
    std::memcpy(bytes, &v, 4);
    s.append(bytes, 4);
  }
  return s;
}

std::vector<int16_t> Values(const Pcm& p) { return {p.samples, p.samples + p.frames * p.channels}; }

TEST(PcmSamples, EachEncodingBecomesSixteenBitSamplesAndOursAreReadInPlace) {
  // The expected samples follow from scaling to 16 bits. An 8-bit sample is unsigned around 128,
  // so 0xff gives (255 - 128) * 256 = 32512 and 0x00 gives -32768. A 24-bit sample keeps its upper
  // two bytes: 00 34 12 is 0x123400 and becomes 0x1234. A float is multiplied by 32767 and
  // clamped, so 0.5 rounds to 16384 and 2.0 stops at 32767. The byte strings carry explicit
  // lengths because they contain zero bytes.
  struct Case {
    const char* name;
    std::string file;
    int channels;
    std::vector<int16_t> samples;
    bool inPlace;
  } cases[] = {
      {"16-bit mono", Wav(1, 1, 44100, 16, Samples16({0, 1000, -32768, 32767})), 1, {0, 1000, -32768, 32767}, true},
      {"16-bit stereo", Wav(1, 2, 22050, 16, Samples16({1, 2, 3, 4})), 2, {1, 2, 3, 4}, true},
      {"8-bit", Wav(1, 1, 8000, 8, std::string("\x80\xff\x00", 3)), 1, {0, 32512, -32768}, false},
      {"24-bit", Wav(1, 1, 8000, 24, std::string("\x00\x34\x12\x00\x00\x80", 6)), 1, {0x1234, -32768}, false},
      {"float", Wav(3, 1, 8000, 32, Floats({0.5f, -1.0f, 2.0f})), 1, {16384, -32767, 32767}, false},
  };
  for (const Case& c : cases) {
    std::string error;
    auto pcm = DecodePcm(c.file, nullptr, &error);
    ASSERT_TRUE(pcm) << c.name << ": " << error;
    EXPECT_EQ(pcm->channels, c.channels) << c.name;
    EXPECT_EQ(Values(*pcm), c.samples) << c.name;
    EXPECT_EQ(pcm->inPlace, c.inPlace) << c.name;
    if (c.inPlace) {
      // The samples point into the file's own bytes, just past the 44-byte header, so those bytes
      // must outlive the Pcm.
      EXPECT_EQ(reinterpret_cast<const char*>(pcm->samples), c.file.data() + 44) << c.name;
    }
  }
  std::string error;
  EXPECT_FALSE(DecodePcm(Wav(2, 1, 8000, 4, "xx"), nullptr, &error));  // ADPCM
  // The message tells a WAV of an unknown encoding from data that is no sound file, as below.
  EXPECT_NE(error.find("not supported"), std::string::npos) << error;
  EXPECT_FALSE(DecodePcm("MThd", nullptr, &error));
  EXPECT_NE(error.find("not a WAV or Ogg"), std::string::npos) << error;
}

TEST(PcmSamples, OggVorbisIsDecodedAtItsOwnRateAndLength) {
  std::ifstream in(std::string(TIPTOE_SOUND_SAMPLES) + "/short.ogg", std::ios::binary);
  const std::string ogg(std::istreambuf_iterator<char>(in), {});
  std::string error;
  auto clip = AudioClip::Decode(ogg, "short.ogg", &error);
  ASSERT_TRUE(clip) << error;
  auto pcm = DecodePcm(ogg, nullptr, &error);
  ASSERT_TRUE(pcm) << error;
  EXPECT_EQ(pcm->rate, clip->frequency());
  EXPECT_EQ(pcm->channels, clip->channels());
  // Compared in seconds, with a hundredth to spare for rounding.
  EXPECT_NEAR(static_cast<float>(pcm->frames) / static_cast<float>(pcm->rate), clip->length(), 0.01f);
  EXPECT_FALSE(pcm->inPlace);
}

// The default rate equals that of the mixers made with 100, so such clips play sample for sample
// without resampling.
std::shared_ptr<const Pcm> Clip(std::vector<int16_t> samples, int channels = 1, int rate = 100) {
  auto p = std::make_shared<Pcm>();
  p->decoded = std::move(samples);
  // Taken after the move, so it points into the vector that the shared Pcm itself owns.
  p->samples = p->decoded.data();
  p->channels = channels;
  p->rate = rate;
  p->frames = p->decoded.size() / static_cast<size_t>(channels);
  return p;
}

std::vector<int16_t> Mixed(AudioMixer& mixer, size_t frames, int channels = 2) {
  // Filled with -1 so that silence shows as zeros only if Mix writes every sample.
  std::vector<int16_t> out(frames * static_cast<size_t>(channels), -1);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(Mixer, VoicesSumOnEveryChannelAtTheirVolumeAndEndOrLoop) {
  AudioMixer mixer(100, 2);
  EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{0, 0, 0, 0})) << "silence without voices";
  auto once = Clip({1000, 2000, 3000});
  const int a = mixer.Play(once, false, 1.0f);
  auto loop = Clip({30000, -400});
  // At half volume the loop adds 15000 and -200 by turns. The four frames mixed below are
  // therefore 1000 + 15000, 2000 - 200, 3000 + 15000 and, with the first clip over, -200 alone.
  // They end on a whole loop, so the next mix starts at 15000 again.
  const int b = mixer.Play(loop, true, 0.5f);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(mixer.playing(), 2);
  // A mono clip on both channels; the looping one at half volume.
  EXPECT_EQ(Mixed(mixer, 4), (std::vector<int16_t>{16000, 16000, 1800, 1800, 18000, 18000, -200, -200}));
  EXPECT_FALSE(mixer.IsPlaying(a, once.get())) << "the clip ran its length";
  EXPECT_TRUE(mixer.IsPlaying(b, loop.get()));
  EXPECT_FALSE(mixer.IsPlaying(b, once.get())) << "a voice plays one clip";
  EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{15000, 15000, -200, -200})) << "the loop goes on alone";
  mixer.SetVolume(b, 2.0f);  // clamped to full
  // The loop now adds its full 30000 to this clip's 30000; 60000 is cut to 32767.
  const int c = mixer.Play(Clip({30000}), false, 1.0f);
  EXPECT_EQ(Mixed(mixer, 1), (std::vector<int16_t>{32767, 32767})) << "the sum is clamped";
  mixer.Stop(b);
  // The one-frame clip ended in the last mix, so stopping the loop leaves no voice busy.
  EXPECT_EQ(mixer.playing(), 0);
  EXPECT_FALSE(mixer.IsPlaying(c, nullptr));
}

TEST(Mixer, ClipsAtAnotherRateAreResampledAndVoicesRunOut) {
  AudioMixer mixer(200, 1);
  auto slow = Clip({0, 1000, 2000}, 1, 100);  // half the output rate: twice as long
  const int v = mixer.Play(slow, false, 1.0f);
  // Each output frame moves half a clip frame: positions 0, 0.5, 1 and 1.5 blend their neighbours
  // to 0, 500, 1000 and 1500. The next mix starts at 2, the last frame, which also serves for 2.5
  // as nothing follows it.
  EXPECT_EQ(Mixed(mixer, 4, 1), (std::vector<int16_t>{0, 500, 1000, 1500}));
  EXPECT_TRUE(mixer.IsPlaying(v, slow.get()));
  EXPECT_EQ(Mixed(mixer, 4, 1), (std::vector<int16_t>{2000, 2000, 0, 0})) << "its last frame held, then silence";
  EXPECT_FALSE(mixer.IsPlaying(v, slow.get()));
  // A stereo clip on a stereo output keeps its sides.
  AudioMixer stereo(100, 2);
  stereo.Play(Clip({100, -100, 200, -200}, 2), false, 1.0f);
  EXPECT_EQ(Mixed(stereo, 2), (std::vector<int16_t>{100, -100, 200, -200}));
  // Every voice busy: the next is refused until one stops.
  AudioMixer full(100, 1);
  std::vector<int> handles;
  // Looping clips never end by themselves, so each voice stays taken until it is stopped.
  for (int i = 0; i < AudioMixer::kVoices; ++i) handles.push_back(full.Play(Clip({1}), true, 1.0f));
  EXPECT_EQ(std::count(handles.begin(), handles.end(), -1), 0);
  EXPECT_EQ(full.Play(Clip({1}), true, 1.0f), -1);
  full.Stop(handles[7]);
  EXPECT_GE(full.Play(Clip({1}), true, 1.0f), 0);
  // One stop frees one voice, and the play above has taken it.
  EXPECT_EQ(full.Play(Clip({1}), true, 1.0f), -1);
}

TEST(Mixer, AHandleOutlivedByItsPlayTouchesNoOtherSound) {
  // A source notices that its clip ended only at its next update; meanwhile its voice may carry
  // someone else's sound, which the old handle must not stop, change or claim.
  AudioMixer mixer(100, 1);
  auto shortClip = Clip({1000});
  const int old = mixer.Play(shortClip, false, 1.0f);
  // Two frames outlast the one-frame clip, so its voice is free for the next play.
  Mixed(mixer, 2, 1);
  auto other = Clip({2000, 2000, 2000});
  const int next = mixer.Play(other, false, 1.0f);
  ASSERT_GE(next, 0);
  ASSERT_NE(next, old) << "a new play gets a new handle, even on the same voice";
  mixer.Stop(old);
  // Had this reached the new sound, the mix below would give 0 instead of 2000.
  mixer.SetVolume(old, 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(next, other.get()));
  EXPECT_FALSE(mixer.IsPlaying(old, other.get()));
  EXPECT_EQ(Mixed(mixer, 1, 1), (std::vector<int16_t>{2000})) << "still sounding, at full volume";
  mixer.Stop(next);
  EXPECT_EQ(mixer.playing(), 0);
  // A refused Play returns -1, so a caller may hand it back unchecked.
  for (int bad : {-1, -7}) {
    mixer.Stop(bad);
    EXPECT_FALSE(mixer.IsPlaying(bad, other.get()));
  }
}

}  // namespace
}  // namespace tiptoe
