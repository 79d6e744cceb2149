// The rendered music and effects: in range, soft at the edges, and the loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/desktop/audio_clip.h"
#include "game/audio/sound_effect.h"
#include "tests/support/scene_fixture.h"
#include "tools/sounds/pieces.h"

namespace tiptoe::testing {
namespace {

using sounds::Buffer;
using sounds::Pieces;

// Whether the step from the last sample round to the first is like the steps next to it: a loop
// cut from a longer rendering, or one whose tail was dropped, jumps there (a click on every turn).
bool JoinsRoundTheLoop(const std::vector<float>& s) {
  const size_t n = s.size();
  const float seam = std::fabs(s[0] - s[n - 1]);
  const float around = std::max(
      {std::fabs(s[n - 1] - s[n - 2]), std::fabs(s[n - 2] - s[n - 3]), std::fabs(s[1] - s[0]), std::fabs(s[2] - s[1])});
  return seam <= 2 * around + 1e-4f;
}

TEST(SoundsTest, EveryPieceIsHeardWithoutClippingAndOneShotsStartAndEndInSilence) {
  for (const auto& piece : Pieces()) {
    const Buffer b = piece.render();
    const std::vector<float>& s = b.samples();
    ASSERT_GT(s.size(), 1000u) << piece.name;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.2f) << piece.name;
    EXPECT_LE(peak, 0.7f) << piece.name;
    const bool loops = piece.name == "Music" || piece.name == "Fan";
    if (loops) {
      EXPECT_TRUE(JoinsRoundTheLoop(s)) << piece.name;
    } else {
      EXPECT_LT(std::fabs(s.front()), 1e-3f) << piece.name;
      EXPECT_LT(std::fabs(s.back()), 1e-3f) << piece.name;
    }
  }
}

TEST(SoundsTest, TheMusicLoopsOnAWholeNumberOfBarsWithItsTailFoldedIntoItsStart) {
  const Buffer music = Pieces().front().render();
  ASSERT_EQ(Pieces().front().name, "Music");
  const float seconds = static_cast<float>(sounds::kMusicBeats) * 60.0f / sounds::kMusicTempo;
  EXPECT_EQ(music.size(), static_cast<size_t>(seconds * sounds::kRate + 0.5f));
  EXPECT_EQ(sounds::kMusicBeats % 4, 0);
  // Every note starts from silence, so only the last bar ringing on past the end makes the very
  // first sample sound.
  EXPECT_GT(std::fabs(music.samples()[0]), 1e-3f);
}

TEST(SoundsTest, EveryEffectTheGameCanAskForIsRenderedAndReadsBackAsAClip) {
  TempDataFolder folder;
  for (SoundEffect effect : kAllSoundEffects) {
    const std::string name(SoundEffectName(effect));
    auto piece = std::find_if(Pieces().begin(), Pieces().end(), [&](const auto& p) { return p.name == name; });
    ASSERT_NE(piece, Pieces().end()) << name;
    const Buffer b = piece->render();
    const std::string path = (folder.path() / (name + ".wav")).string();
    std::string error;
    ASSERT_TRUE(b.WriteWav(path, &error)) << error;
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto clip = AudioClip::Decode(std::move(bytes), name, &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), sounds::kRate);
    EXPECT_NEAR(clip->length(), static_cast<float>(b.size()) / sounds::kRate, 1e-4f) << name;
  }
}

}  // namespace
}  // namespace tiptoe::testing
