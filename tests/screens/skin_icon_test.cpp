// Skin icons drawn from the avatars: a figure in the middle of a transparent square, the same
// picture again for the same skin, none for a skin without an avatar, and a picture the skin
// folder holds used instead of a drawing.
#include "game/screens/skin_icon.h"

#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/setup/registration.h"
#include "engine/core/application.h"
#include "engine/render/texture.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe {
namespace {

class SkinIconTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(PrepareWorld(world, &error)) << error;
    Log::StartCapture();
  }
  void TearDown() override { Log::StopCapture(); }
};

TEST_F(SkinIconTest, AnAvatarIsDrawnIntoATransparentSquare) {
  SkinIcons& icons = world.GetSystem<SkinIcons>();
  auto icon = icons.Get(5);
  ASSERT_NE(icon, nullptr);
  const int size = SkinIcons::kIconSize;
  ASSERT_EQ(icon->width(), size);
  ASSERT_EQ(icon->height(), size);
  EXPECT_EQ(icon->GetPixel(0, 0).a, 0.0f);
  EXPECT_EQ(icon->GetPixel(size - 1, size - 1).a, 0.0f);
  EXPECT_GT(icon->GetPixel(size / 2, size / 2).a, 0.9f);
  EXPECT_EQ(icons.Get(5), icon);
  // Two skins are two different figures.
  auto other = icons.Get(8);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other->pixels(), icon->pixels());
  // The avatar used for drawing never stays in the scene.
  Step();
  for (const auto& object : world.objects()) {
    if (!object->isTemplate()) {
      EXPECT_NE(object->name(), "Avatar5");
    }
  }
}

TEST_F(SkinIconTest, APictureInTheSkinFolderIsUsedInsteadOfADrawing) {
  const std::filesystem::path previous = Application::resourcesPath();
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("tiptoe-skin-icon-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Skin");
  const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  ASSERT_TRUE(stbi_write_png((root / "Skin/img5.png").c_str(), 2, 1, 4, pixels, 8));
  Application::SetResourcesPath(root);
  auto icon = world.GetSystem<SkinIcons>().Get(5);
  Application::SetResourcesPath(previous);
  std::filesystem::remove_all(root);

  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width(), 2);
  EXPECT_EQ(icon->height(), 1);
  EXPECT_EQ(icon->GetPixel(0, 0).r, 1.0f);
  EXPECT_EQ(icon->GetPixel(1, 0).b, 1.0f);
}

TEST_F(SkinIconTest, ASkinWithoutPictureOrAvatarHasNoIconAndSaysSo) {
  EXPECT_EQ(world.GetSystem<SkinIcons>().Get(9999), nullptr);
  bool named = false;
  for (const Log::Line& line : Log::Captured()) named |= line.error && line.text.find("9999") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace tiptoe
