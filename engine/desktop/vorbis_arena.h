#pragma once
// Opens an Ogg Vorbis stream inside a buffer of ours: some of the decoder's error paths forget what
// they allocated, and a bounded arena also bounds what a hostile file can make it allocate.
#include <string_view>
#include <vector>

struct stb_vorbis;

namespace tiptoe {

// The decoder for `bytes`, living in `arena` (which must outlast it), or null with the decoder's
// error in `error`.
stb_vorbis* OpenVorbisInArena(std::string_view bytes, std::vector<char>& arena, int& error);

}  // namespace tiptoe
