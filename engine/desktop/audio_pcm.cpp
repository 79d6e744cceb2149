/*
 * Turns the bytes of a WAV or Ogg Vorbis file into interleaved 16-bit samples for the mixer.
 * DecodePcm picks the decoder by the first four bytes. DecodeWav walks the chunks, checks the
 * format, then either points straight into the input or converts sample by sample; DecodeOgg
 * always decodes into a buffer of its own. Failures go through Fail, which gives a null result and
 * fills in the reason if the caller asked for one.
 */
#include "engine/desktop/audio_pcm.h"

#include "engine/desktop/little_endian.h"
#include "engine/desktop/vorbis_arena.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace tiptoe {

namespace {

// Ten minutes of 8 channels at 48 kHz: a file claiming more is refused rather than decoded.
constexpr size_t kMaxSamples = size_t{48000} * 600 * 8;

std::shared_ptr<const Pcm> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return nullptr;
}

int16_t FromFloat(float v) {
  // clamp lets NaN through, and lround has no meaningful result for it.
  if (!(v == v)) return 0;  // NaN
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

std::shared_ptr<const Pcm> DecodeWav(std::string_view b, std::shared_ptr<const void> source, std::string* error) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return Fail(error, "not a WAV file");
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  size_t data = 0, dataBytes = 0;
  bool haveFormat = false, haveData = false;
  // Chunks may come in any order and unknown ones are skipped, so format and data are only noted
  // here and judged together after the loop.
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = Le32(b, at + 4);
    const size_t body = at + 8;
    if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && body + 16 <= b.size()) {
      format = Le16(b, body);
      channels = Le16(b, body + 2);
      rate = Le32(b, body + 4);
      bits = Le16(b, body + 14);
      // WAVE_FORMAT_EXTENSIBLE: the encoding is the first two bytes of the sub-format.
      if (format == 0xFFFE && size >= 26 && body + 26 <= b.size()) format = Le16(b, body + 24);
      haveFormat = true;
    } else if (b.compare(at, 4, "data") == 0) {
      data = body;
      // A chunk claiming more bytes than the file holds is cut to what is there.
      dataBytes = std::min<size_t>(size, b.size() - body);
      haveData = true;
    }
    // Chunks are padded to even length: a size of 5 moves on by 6. The test below ends the loop if
    // the sum wrapped around and would go backwards.
    const size_t next = body + static_cast<size_t>(size) + (size & 1u);
    if (next <= at) break;
    at = next;
  }
  if (!haveFormat || !haveData) return Fail(error, "WAV file without a format or sound data");
  const bool pcm = format == 1, real = format == 3;
  if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000 || !(pcm || real) ||
      !(pcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : (bits == 32 || bits == 64)))
    return Fail(error, "WAV encoding not supported (" + std::to_string(bits) + "-bit, format " +
                           std::to_string(format) + ", " + std::to_string(channels) + " channels)");
  auto out = std::make_shared<Pcm>();
  out->channels = channels;
  out->rate = static_cast<int>(rate);
  const size_t width = bits / 8u;
  // Rounds down to whole frames: 1003 bytes of 16-bit stereo give 501 samples, hence 250 frames
  // and a count of 500. Longer data is cut at kMaxSamples.
  const size_t count = std::min(dataBytes / width / channels * channels, kMaxSamples);
  out->frames = count / channels;
  const char* at = b.data() + data;
  // Chunk offsets are even, so alignment depends on where the buffer itself starts. Misaligned or
  // big-endian cases fall through to the conversion below, which assembles each sample from bytes.
  if (pcm && bits == 16 && std::endian::native == std::endian::little &&
      reinterpret_cast<uintptr_t>(at) % alignof(int16_t) == 0) {
    // Little-endian 16-bit samples, as this machine keeps them: read in place.
    out->samples = reinterpret_cast<const int16_t*>(at);
    out->inPlace = true;
    // Shares ownership of the source, so that the pages under samples stay mapped as long as this
    // Pcm lives.
    out->source = std::move(source);
    return out;
  }
  out->decoded.resize(count);
  const std::string_view d(at, count * width);
  for (size_t i = 0; i < count; ++i) {
    const size_t p = i * width;
    int16_t v = 0;
    if (pcm && bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      v = static_cast<int16_t>((static_cast<int>(static_cast<uint8_t>(d[p])) - 128) * 256);
    } else if (pcm) {  // the two most significant bytes of 16, 24 and 32-bit samples
      // For 24-bit samples width is 3, so this reads bytes p + 1 and p + 2 and drops the lowest
      // one.
      v = static_cast<int16_t>(Le16(d, p + width - 2));
    } else if (bits == 32) {
      // Only floats get here, as 32-bit integers were taken by the branch above. memcpy
      // reinterprets the bits without breaking aliasing rules.
      const uint32_t raw = Le32(d, p);
      float f;
      std::memcpy(&f, &raw, sizeof f);
      v = FromFloat(f);
    } else {
      const uint64_t raw = static_cast<uint64_t>(Le32(d, p)) | static_cast<uint64_t>(Le32(d, p + 4)) << 32;
      double f;
      std::memcpy(&f, &raw, sizeof f);
      v = FromFloat(static_cast<float>(f));
    }
    out->decoded[i] = v;
  }
  out->samples = out->decoded.data();
  return out;
}

std::shared_ptr<const Pcm> DecodeOgg(std::string_view b, std::string* error) {
  std::vector<char> arena;
  int err = 0;
  stb_vorbis* v = OpenVorbisInArena(b, arena, err);
  if (!v) return Fail(error, "not a readable Ogg Vorbis file (error " + std::to_string(err) + ")");
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  auto out = std::make_shared<Pcm>();
  out->channels = info.channels;
  out->rate = static_cast<int>(info.sample_rate);
  if (out->channels < 1 || out->channels > 8 || out->rate < 1000) {
    stb_vorbis_close(v);
    return Fail(error, "Ogg Vorbis stream without sound");
  }
  std::vector<short> block(4096 * static_cast<size_t>(out->channels));
  for (;;) {
    const int frames =
        stb_vorbis_get_samples_short_interleaved(v, out->channels, block.data(), static_cast<int>(block.size()));
    if (frames <= 0) break;
    // The decoder returns frames per channel, while the block holds interleaved samples: 1000
    // stereo frames append 2000 values.
    out->decoded.insert(out->decoded.end(), block.begin(), block.begin() + frames * out->channels);
    // Ends decoding once the cap is passed; what was decoded so far is kept and played.
    if (out->decoded.size() > kMaxSamples) break;
  }
  stb_vorbis_close(v);
  out->frames = out->decoded.size() / static_cast<size_t>(out->channels);
  // Taken only after the last insert, since growing the vector can move its storage.
  out->samples = out->decoded.data();
  return out;
}

}  // namespace

std::shared_ptr<const Pcm> DecodePcm(std::string_view bytes, std::shared_ptr<const void> source, std::string* error) {
  // Only WAV data can be used in place, so the Ogg path has no need of the source's ownership.
  if (bytes.size() >= 4 && bytes.compare(0, 4, "RIFF") == 0) return DecodeWav(bytes, std::move(source), error);
  if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return DecodeOgg(bytes, error);
  return Fail(error, "not a WAV or Ogg Vorbis file");
}

}  // namespace tiptoe
