#include "engine/desktop/audio_clip.h"

#include "engine/desktop/little_endian.h"
#include "engine/desktop/vorbis_arena.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/resources.h"

namespace tiptoe {

namespace {
// Walks the RIFF chunks for the format and the data size; every offset is checked against the file.
bool ReadWav(std::string_view b, float& length, int& channels, int& frequency, std::string& why) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return why = "not a WAV file", false;
  size_t at = 12;
  uint32_t byteRate = 0, dataBytes = 0;
  bool haveFormat = false, haveData = false;
  while (at + 8 <= b.size()) {
    uint32_t size = Le32(b, at + 4);
    size_t body = at + 8;
    if (b.compare(at, 4, "fmt ") == 0) {
      if (size < 16 || body + 16 > b.size()) return why = "truncated WAV format chunk", false;
      uint16_t format = Le16(b, body);
      if (format != 1 && format != 3 && format != 0xFFFE)
        return why = "unsupported WAV encoding " + std::to_string(format), false;
      channels = Le16(b, body + 2);
      frequency = static_cast<int>(Le32(b, body + 4));
      byteRate = Le32(b, body + 8);
      haveFormat = true;
    } else if (b.compare(at, 4, "data") == 0) {
      // A truncated final chunk counts for what is there.
      dataBytes = static_cast<uint32_t>(std::min<size_t>(size, b.size() - body));
      haveData = true;
    }
    size_t next = body + static_cast<size_t>(size) + (size & 1u);
    if (next <= at) break;
    at = next;
  }
  if (!haveFormat) return why = "WAV file without a format chunk", false;
  if (!haveData) return why = "WAV file without sound data", false;
  if (channels < 1 || channels > 8 || frequency < 1000 || frequency > 384000 || byteRate == 0)
    return why = "WAV format out of range", false;
  length = static_cast<float>(dataBytes) / static_cast<float>(byteRate);
  return true;
}

// The stream's second packet, the comment header, joined from the segments of its pages; empty
// when the pages end before it does.
std::string CommentPacket(std::string_view b) {
  std::string packet;
  size_t page = 0;
  int finished = 0;  // packets completed so far
  while (page + 27 <= b.size() && b.compare(page, 4, "OggS") == 0) {
    const size_t segments = static_cast<uint8_t>(b[page + 26]);
    size_t data = page + 27 + segments;
    if (data > b.size()) return {};
    for (size_t s = 0; s < segments; ++s) {
      const size_t length = static_cast<uint8_t>(b[page + 27 + s]);
      if (data + length > b.size()) return {};
      if (finished == 1) packet.append(b.substr(data, length));
      data += length;
      if (length < 255 && ++finished == 2) return packet;
    }
    page = data;
  }
  return {};
}

// The decoder trusts the comment header's count and lengths: a length of 2 GiB or more turns
// negative inside it, and it then writes before its buffer. Every length must fit in the packet.
bool CommentHeaderFits(const std::string& p) {
  if (p.size() < 7 || p[0] != 3 || p.compare(1, 6, "vorbis") != 0) return false;
  size_t at = 7;
  auto skipString = [&] {
    if (p.size() - at < 4) return false;
    const uint32_t n = Le32(p, at);
    at += 4;
    if (n > p.size() - at) return false;
    at += n;
    return true;
  };
  if (!skipString() || p.size() - at < 4) return false;  // the vendor
  const uint32_t comments = Le32(p, at);
  at += 4;
  if (comments > (p.size() - at) / 4) return false;
  for (uint32_t i = 0; i < comments; ++i)
    if (!skipString()) return false;
  return true;
}

bool ReadOgg(std::string_view b, float& length, int& channels, int& frequency, std::string& why) {
  if (!CommentHeaderFits(CommentPacket(b)))
    return why = "not a readable Ogg Vorbis file (no comment header, or one with lengths beyond it)", false;
  std::vector<char> arena;
  int err = 0;
  stb_vorbis* v = OpenVorbisInArena(b, arena, err);
  if (!v) return why = "not a readable Ogg Vorbis file (error " + std::to_string(err) + ")", false;
  stb_vorbis_info info = stb_vorbis_get_info(v);
  channels = info.channels;
  frequency = static_cast<int>(info.sample_rate);
  length = stb_vorbis_stream_length_in_seconds(v);
  stb_vorbis_close(v);
  if (channels < 1 || frequency < 1 || !(length >= 0)) return why = "Ogg Vorbis stream without sound", false;
  return true;
}
}  // namespace

namespace {
// Reads the length and format from the header of `bytes`.
bool Parse(std::string_view bytes, float& length, int& channels, int& frequency, std::string_view origin,
           std::string* error) {
  std::string why;
  bool ok = false;
  if (bytes.size() > AudioClip::kMaxBytes) {
    why = "sound file larger than 32 MiB";
  } else if (bytes.size() >= 4 && bytes.compare(0, 4, "RIFF") == 0) {
    ok = ReadWav(bytes, length, channels, frequency, why);
  } else if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
    ok = ReadOgg(bytes, length, channels, frequency, why);
  } else {
    why = "not a WAV or Ogg Vorbis file";
  }
  if (!ok && error) *error = std::string(origin) + ": " + why;
  return ok;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::string bytes, std::string_view origin, std::string* error) {
  auto clip = std::make_shared<AudioClip>();
  if (!Parse(bytes, clip->length_, clip->channels_, clip->frequency_, origin, error)) return nullptr;
  clip->bytes_ = std::move(bytes);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path, std::string* error) {
  auto found = Resources::Find(path, {".ogg", ".wav"}, error);
  if (!found) return nullptr;
  auto file = MappedFile::Open(*found, kMaxBytes, error);
  if (!file) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  if (!Parse(file->bytes(), clip->length_, clip->channels_, clip->frequency_, found->filename().string(), error))
    return nullptr;
  // Only the header was needed: the rest waits for the mixer.
  file->DropPages();
  clip->file_ = std::make_shared<const MappedFile>(std::move(*file));
  clip->set_name(std::string(path));
  return clip;
}

std::shared_ptr<Object> LoadAudioClipAsset(std::string_view path, std::string* error) {
  return AudioClip::Load(path, error);
}

}  // namespace tiptoe
