/*
 * Opens a Vorbis decoder in a 256 KiB arena, and again in a 4 MiB one only if the first proved too
 * small.
 */
#include "engine/desktop/vorbis_arena.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace tiptoe {

stb_vorbis* OpenVorbisInArena(std::string_view bytes, std::vector<char>& arena, int& error) {
  constexpr size_t kArenaBytes[] = {256 * 1024, 4 * 1024 * 1024};
  error = 0;
  stb_vorbis* v = nullptr;
  for (size_t size : kArenaBytes) {
    arena.assign(size, 0);
    // Built anew each round, because assign may have moved the arena's storage.
    stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                               &error, &alloc);
    if (v || error != VORBIS_outofmem) break;
  }
  return v;
}

}  // namespace tiptoe
