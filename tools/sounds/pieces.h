#pragma once
// The game's music and effects, each rendered from code into a sample buffer.
#include <functional>
#include <string>
#include <vector>

#include "tools/sounds/synth.h"

namespace tiptoe::sounds {

struct Piece {
  std::string name;  // the file is Audio/<name>.wav
  std::function<Buffer()> render;
};

// The background music (a loop) first, then every effect.
const std::vector<Piece>& Pieces();

// Beats per minute and length in beats of the music loop.
constexpr float kMusicTempo = 104.0f;
constexpr int kMusicBeats = 32;

}  // namespace tiptoe::sounds
