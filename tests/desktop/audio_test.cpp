/*
 * Checks that clips decode to the right length and format, that damaged files are refused with a
 * message naming them, and that a source tracks playback without a sound device. WAV input is
 * built in memory and then damaged at known byte offsets; Ogg input comes from a sample file
 * patched in the same way. The source tests advance the scene's time and ask whether the clip
 * still plays.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/desktop/audio_clip.h"
#include "engine/desktop/audio_output.h"
#include "engine/desktop/audio_source.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe {
namespace {

// A PCM WAV file of `seconds` of silence.
std::string MakeWav(float seconds, int rate = 8000, int channels = 1) {
  // Samples take two bytes: 8000 Hz in stereo gives 32000 bytes per second, so 1.5 seconds need
  // 48000 bytes of data.
  const uint32_t bytesPerSecond = static_cast<uint32_t>(rate * channels * 2);
  const uint32_t data = static_cast<uint32_t>(seconds * static_cast<float>(bytesPerSecond));
  std::string b;
  // WAV numbers are little-endian; shifting out the lowest byte first gives that order on any
  // host.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  b += "RIFF";
  // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8 for the data
  // chunk's header, then the samples.
  u32(36 + data);
  b += "WAVEfmt ";
  u32(16);
  // Format 1 is uncompressed PCM.
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(bytesPerSecond);
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  b += "data";
  u32(data);
  b.append(data, '\0');
  return b;
}

TEST(AudioClips, WavLengthComesFromItsHeader) {
  std::string error;
  auto clip = AudioClip::Decode(MakeWav(1.5f, 8000, 2), "music.wav", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->length(), 1.5f, 1e-4);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 8000);
}

TEST(AudioClips, BrokenFilesAreRefusedWithTheFileName) {
  std::string wav = MakeWav(0.5f);
  std::string noFormat = wav;
  // Offset 12 holds the "fmt " tag, after "RIFF", the size and "WAVE".
  std::memcpy(&noFormat[12], "junk", 4);
  std::string badRate = wav;
  std::memset(&badRate[28], 0, 4);  // zero bytes per second
  std::string hugeChunk = wav;
  std::memset(&hugeChunk[16], 0xff, 4);  // a format chunk claiming 4 GiB
  // The 40-byte cut in the last case ends right after the "data" tag, before the chunk's size.
  struct Case {
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"", "not a WAV or Ogg"},
      {"RIFF", "not a WAV file"},
      {noFormat, "without a format chunk"},
      {badRate, "out of range"},
      {hugeChunk, "without sound data"},  // the walk stops at the end of the file
      {"OggS and then nothing sensible", "Ogg Vorbis"},
      {wav.substr(0, 40), "without sound data"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AudioClip::Decode(c.bytes, "x.wav", &error), nullptr) << c.expected;
    EXPECT_NE(error.find("x.wav"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.expected << " -> " << error;
  }
}

// A one-second mono Ogg Vorbis file at 8 kHz whose comment header (the second packet) starts at
// byte 96 with "\x03vorbis", a 52-byte vendor string and no comments.
std::string ShortOgg() {
  std::ifstream in(std::string(TIPTOE_SOUND_SAMPLES) + "/short.ogg", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AudioClips, OggCommentHeaderLengthsBeyondThePacketAreRefused) {
  const std::string ogg = ShortOgg();
  // The offsets patched below hold only for this exact sample, so a replaced file stops the test
  // here.
  ASSERT_EQ(ogg.compare(96, 7, "\x03vorbis"), 0) << "the sample file changed";
  std::string error;
  // The untouched file must decode, or the refusals below would say nothing about the patched
  // lengths.
  ASSERT_NE(AudioClip::Decode(ogg, "short.ogg", &error), nullptr) << error;

  // Overwrites four bytes in a copy, lowest byte first, and leaves the file's size as it was.
  auto patched = [&](size_t at, uint32_t value) {
    std::string b = ogg;
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    return b;
  };
  // The vendor length follows the 7-byte packet start at 96; the comment count follows that length
  // and the 52-byte text, at 159.
  const size_t vendor = 103, comments = 103 + 4 + 52;
  // Lengths of 2 GiB and more turn negative inside the decoder, which then wrote outside its buffer.
  for (const std::string& bad : {patched(vendor, 0xffffffffu), patched(vendor, 0x80000000u), patched(vendor, 2000),
                                 patched(comments, 0x7fffffffu), patched(comments, 1)}) {
    EXPECT_EQ(AudioClip::Decode(bad, "x.ogg", &error), nullptr);
    EXPECT_NE(error.find("x.ogg: not a readable Ogg Vorbis file"), std::string::npos) << error;
  }
}

class AudioSourceTest : public testing::SceneFixture {
 protected:
  AudioSource* MakeSource(float seconds, bool loop) {
    auto* source = Make("Music")->AddComponent<AudioSource>();
    std::string error;
    source->clip = AudioClip::Decode(MakeWav(seconds), "music.wav", &error);
    source->loop = loop;
    return source;
  }
};

TEST_F(AudioSourceTest, WithoutADeviceAClipPlaysForItsLengthOrUntilStopped) {
  // With no output system in the world, only stepped time can end a clip.
  ASSERT_EQ(world.FindSystem<AudioOutput>(), nullptr);
  AudioSource* source = MakeSource(0.5f, false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  StepSeconds(0.3f);
  EXPECT_TRUE(source->isPlaying());
  StepSeconds(0.3f);
  // 0.6 seconds have passed, more than the clip's 0.5.
  EXPECT_FALSE(source->isPlaying());
  // Play starts again from the beginning.
  source->Play();
  StepSeconds(0.3f);
  source->Play();
  StepSeconds(0.3f);
  // Again 0.6 seconds in all, but only 0.3 since the second Play, so the clip has not run out.
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipsPlayUntilStoppedAndDisablingStops) {
  AudioSource* source = MakeSource(0.2f, true);
  source->Play();
  // Long enough for five rounds of the 0.2-second clip.
  StepSeconds(1.0f);
  EXPECT_TRUE(source->isPlaying());
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  AudioSource* silent = Make("Nothing")->AddComponent<AudioSource>();
  silent->Play();  // no clip: nothing plays
  EXPECT_FALSE(silent->isPlaying());
}

}  // namespace
}  // namespace tiptoe
