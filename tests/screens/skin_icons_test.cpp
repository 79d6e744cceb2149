// Skin icons drawn from the shipped avatar prefabs: a figure on a clear background, one picture per
// skin, made once, and an empty icon with an error line for a skin without an avatar.
#include "game/screens/skin_icons.h"

#include <gtest/gtest.h>

#include "app/setup/registration.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

class SkinIconsTest : public SceneFixture {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(PrepareWorld(world, &error)) << error;
    Log::StartCapture();
  }
  void TearDown() override { Log::StopCapture(); }
  static int Opaque(const Texture& t) {
    int n = 0;
    for (size_t i = 3; i < t.pixels().size(); i += 4) n += t.pixels()[i] > 128;
    return n;
  }
};

TEST_F(SkinIconsTest, EachSkinIsDrawnFromItsAvatarOnAClearBackground) {
  SkinIcons& icons = world.GetSystem<SkinIcons>();
  auto first = icons.Icon(1);
  auto other = icons.Icon(13);
  ASSERT_TRUE(first && other);
  EXPECT_EQ(first->width(), SkinIcons::kIconSize);
  const int area = first->width() * first->height();
  EXPECT_GT(Opaque(*first), area / 10) << "no figure";
  EXPECT_LT(Opaque(*first), area * 9 / 10) << "no background";
  EXPECT_EQ(first->GetPixel(0, 0).a, 0.0f);
  EXPECT_EQ(first->GetPixel(first->width() - 1, first->height() - 1).a, 0.0f);
  EXPECT_NE(first->pixels(), other->pixels()) << "two skins, one picture";
  EXPECT_EQ(icons.Icon(1), first) << "drawn again";
}

TEST_F(SkinIconsTest, ASkinWithoutAvatarOrPictureHasAnEmptyIconAndSaysSo) {
  EXPECT_EQ(world.GetSystem<SkinIcons>().Icon(999), nullptr);
  bool said = false;
  for (const Log::Line& line : Log::Captured())
    said = said || (line.error && line.text.find("skin 999") != std::string::npos);
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace tiptoe::testing
