/*
 * Pins down when renderers share a material and when they copy it, and what material files, shader
 * names and texture edits accept. The renderer tests compare shared_ptr identity, so they tell a
 * clone from the original even when the values are equal. The file tests point the resources path
 * at a temporary folder, write JSON and images there and read them back through Material::Load.
 * The texture tests need neither a scene nor files: they work on byte buffers whose sizes follow
 * from width, height and format.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe {
namespace {

using MaterialTest = testing::SceneFixture;

TEST_F(MaterialTest, SharedMaterialIsSharedAndMaterialClonesOnceOnFirstAccess) {
  auto wall = std::make_shared<Material>("Standard");
  wall->set_color({0.5f, 0.5f, 0.5f, 1});
  auto* a = Make("A")->AddComponent<MeshRenderer>();
  auto* b = Make("B")->AddComponent<MeshRenderer>();
  a->set_sharedMaterial(wall);
  b->set_sharedMaterial(wall);

  // Changing the shared asset shows on everyone using it.
  wall->SetFloat("_Glossiness", 0.7f);
  EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Glossiness"), 0.7f);

  // material() gives A its own copy, once; B keeps the shared one.
  std::shared_ptr<Material> own = a->material();
  EXPECT_NE(own, wall);
  EXPECT_EQ(a->material(), own);
  // The copy takes the renderer's shared slot as well, so both getters return it from here on.
  EXPECT_EQ(a->sharedMaterial(), own);
  EXPECT_EQ(b->sharedMaterial(), wall);
  EXPECT_EQ(own->color(), wall->color());
  EXPECT_FLOAT_EQ(own->GetFloat("_Glossiness"), 0.7f);
  own->set_color(Color::red());
  own->set_shader("Tiptoe/SeeThrough");
  own->SetFloat("_AlphaScale", 0.3f);
  // Colour, shader and floats were all changed on the copy; the original must show none of it.
  EXPECT_EQ(wall->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(wall->shaderName(), "Standard");
  EXPECT_FALSE(wall->HasProperty("_AlphaScale"));

  // A new shared material replaces the copy; the next material() clones that one.
  auto other = std::make_shared<Material>("Unlit/Color");
  a->set_sharedMaterial(other);
  EXPECT_NE(a->material(), other);
  EXPECT_EQ(a->material()->shaderName(), "Unlit/Color");
}

TEST_F(MaterialTest, MaterialsGivesEverySlotItsOwnCopyAndARendererWithoutOneGetsADefault) {
  auto* r = Make("R")->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  // With nothing assigned, material() makes a Standard material instead of returning null.
  EXPECT_EQ(r->material()->shaderName(), "Standard");

  auto m1 = std::make_shared<Material>(), m2 = std::make_shared<Material>("Unlit/Color");
  r->set_sharedMaterials({m1, m2});
  const auto& own = r->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], m1);
  EXPECT_NE(own[1], m2);
  EXPECT_EQ(own[1]->shaderName(), "Unlit/Color");
  // Holding the pointer itself keeps the comparison meaningful even if the next call were to
  // rewrite the list behind `own`.
  auto first = own[0];
  EXPECT_EQ(r->materials()[0], first);
}

TEST(MaterialProperties, ShaderDefaultsSetValuesAndUnknownProperties) {
  Material seeThrough("Tiptoe/SeeThrough");
  EXPECT_TRUE(seeThrough.HasProperty("_AlphaScale"));
  // Nothing has set the value yet, so this 1.0 is the shader's default.
  EXPECT_FLOAT_EQ(seeThrough.GetFloat("_AlphaScale"), 1.0f);
  seeThrough.SetFloat("_AlphaScale", 0.3f);
  EXPECT_FLOAT_EQ(seeThrough.GetFloat("_AlphaScale"), 0.3f);
  EXPECT_TRUE(seeThrough.HasProperty("_Color"));
  EXPECT_TRUE(seeThrough.HasProperty("_MainTex"));
  EXPECT_FALSE(seeThrough.HasProperty("_Nothing"));
  // Reading an unknown float yields 0 and is no error, so HasProperty is the way to tell a missing
  // property from a zero one.
  EXPECT_FLOAT_EQ(seeThrough.GetFloat("_Nothing"), 0.0f);
  EXPECT_TRUE(seeThrough.shader()->transparent());
  EXPECT_EQ(seeThrough.renderQueue(), Material::kTransparentQueue);

  // The clone is a separate material with the same values.
  auto copy = seeThrough.Clone();
  copy->SetFloat("_AlphaScale", 0.9f);
  EXPECT_FLOAT_EQ(seeThrough.GetFloat("_AlphaScale"), 0.3f);
  // Values are copied but the shader object is shared between a material and its clone.
  EXPECT_EQ(copy->shader(), seeThrough.shader());

  Material unknown("No/SuchShader");
  // The constructor falls back to Standard for an unknown name, while set_shader reports the
  // failure by returning false.
  EXPECT_EQ(unknown.shaderName(), "Standard");
  EXPECT_FALSE(unknown.set_shader("No/SuchShader"));
  EXPECT_EQ(unknown.renderQueue(), Material::kOpaqueQueue);
  // Two names lead to the same shader object, not to two equal ones.
  EXPECT_EQ(Shader::Find("Custom/AlphaShader"), Shader::Find("Tiptoe/SeeThrough"));
}

class MaterialFiles : public ::testing::Test {
 protected:
  // Remembers the current resources path before replacing it. The folder is emptied first in case
  // an earlier run with the same process id left files behind, and the subfolders are made here
  // because an ofstream does not create directories.
  void SetUp() override {
    previous_ = Application::resourcesPath();
    root_ = std::filesystem::temp_directory_path() / ("tiptoe-material-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Materials");
    std::filesystem::create_directories(root_ / "Skin");
    Application::SetResourcesPath(root_);
  }
  // The resources path is set for the whole application, so it is put back for the tests that run
  // later in this process.
  void TearDown() override {
    Application::SetResourcesPath(previous_);
    std::filesystem::remove_all(root_);
  }
  // The folder part of `relative` must exist already; an existing file is replaced.
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }
  std::filesystem::path root_, previous_;
};

TEST_F(MaterialFiles, LoadsShaderColourTextureAndFloats) {
  // Four RGBA pixels in two rows: red and green, then blue and half-transparent white. The last
  // argument of the PNG writer is the row stride, 2 pixels * 4 bytes = 8.
  const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  ASSERT_TRUE(stbi_write_png((root_ / "Skin/check.png").c_str(), 2, 2, 4, pixels, 8));
  Write("Materials/Guard.json",
        R"({"shader": "Tiptoe/SeeThrough", "color": "#336699", "mainTexture": "Skin/check",
            "floats": {"_AlphaScale": 0.25}, "renderQueue": 3100})");
  std::string error;
  auto m = Material::Load("Materials/Guard", &error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->shaderName(), "Tiptoe/SeeThrough");
  // Green is the middle pair of #336699: 0x66 is 102, and 102 / 255 = 0.4.
  EXPECT_NEAR(m->color().g, 0x66 / 255.0f, 1e-4);
  EXPECT_FLOAT_EQ(m->GetFloat("_AlphaScale"), 0.25f);
  EXPECT_EQ(m->renderQueue(), 3100);
  ASSERT_TRUE(m->mainTexture());
  EXPECT_EQ(m->mainTexture()->width(), 2);
  // Rows are stored top first, as the file has them.
  EXPECT_EQ(m->mainTexture()->GetPixel(1, 0), (Color{0, 1, 0, 1}));
  EXPECT_NEAR(m->mainTexture()->GetPixel(1, 1).a, 128 / 255.0f, 1e-4);
}

TEST_F(MaterialFiles, BadMaterialFilesAreRefusedWithTheReason) {
  // Each row pairs a file's text with a piece of the message it must cause. The cases run from
  // broken syntax through wrong types to a misspelt key, which is refused and not ignored.
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[1]", "expected an object"},
      {R"({"shader": "Fancy"})", "unknown shader \"Fancy\""},
      {R"({"shader": 3})", "\"shader\": expected a shader name"},
      {R"({"color": [1, 2]})", "\"color\""},
      {R"({"color": "#12345"})", "\"color\""},
      {R"({"mainTexture": "Skin/missing"})", "\"mainTexture\""},
      {R"({"floats": {"_AlphaScale": "high"}})", "\"_AlphaScale\": expected a number"},
      {R"({"renderQueue": -1})", "renderQueue"},
      {R"({"colour": [1, 1, 1]})", "unknown key \"colour\""},
  };
  for (const Case& c : cases) {
    Write("Materials/Bad.json", c.text);
    // Fresh for each case, so a message left by the previous one cannot satisfy the checks.
    std::string error;
    EXPECT_EQ(Material::Load("Materials/Bad", &error), nullptr) << c.text;
    EXPECT_NE(error.find("Materials/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  EXPECT_EQ(Material::Load("Materials/None", &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(ShaderAssets, BuiltInShadersByNameAndUnknownNamesListTheKnownOnes) {
  std::string error;
  // The cast gives null for an asset that is not a shader, so the assertion below checks the type
  // as well as the lookup.
  auto shader = std::dynamic_pointer_cast<Shader>(LoadShaderAsset("Tiptoe/SeeThrough", &error));
  ASSERT_TRUE(shader);
  EXPECT_EQ(shader->kind(), ShaderKind::SeeThrough);
  EXPECT_EQ(LoadShaderAsset("Shiny", &error), nullptr);
  EXPECT_NE(error.find("Shiny"), std::string::npos);
  // The message for a wrong name also lists a shader that was not asked for, which helps whoever
  // mistyped it.
  EXPECT_NE(error.find("Unlit/Transparent"), std::string::npos);
  // A material given a shader object keeps it; none keeps the current one.
  Material m;
  m.set_shader(shader);
  EXPECT_EQ(m.shader(), shader);
  m.set_shader(std::shared_ptr<Shader>());
  EXPECT_EQ(m.shader(), shader);
}

TEST(TextureDecode, RefusesBrokenAndHugeImagesBeforeDecoding) {
  std::string error;
  EXPECT_EQ(Texture::Decode("", "empty.png", &error), nullptr);
  EXPECT_NE(error.find("empty.png"), std::string::npos);
  EXPECT_EQ(Texture::Decode("definitely not an image", "junk.png", &error), nullptr);
  EXPECT_NE(error.find("junk.png"), std::string::npos);

  // A PNG header claiming 9000 x 9000 pixels (300 MB decoded) and nothing else.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x23\x28\0\0\x23\x28\x08\x06\0\0\0\0\0\0\0", 33);
  // The string above is built with an explicit length because the header contains zero bytes, at
  // which a plain literal would end.
  EXPECT_EQ(Texture::Decode(png, "huge.png", &error), nullptr);
  EXPECT_NE(error.find("exceeds"), std::string::npos) << error;
}

TEST(TextureEdits, PixelsAndVersions) {
  Texture t(3, 2, Color::white());
  // 3 * 2 pixels of 4 bytes each.
  EXPECT_EQ(t.pixels().size(), 24u);
  uint64_t v = t.version();
  t.SetPixel(2, 1, Color::black());
  EXPECT_GT(t.version(), v);
  EXPECT_EQ(t.GetPixel(2, 1), Color::black());
  // Reading outside the texture gives clear instead of failing.
  EXPECT_EQ(t.GetPixel(5, 5), Color::clear());
  const uint8_t red[8] = {255, 0, 0, 255, 255, 0, 0, 255};
  // Columns 1 and 2 of row 0, which just fits the width of 3. Starting at column 2, as below, the
  // rectangle would need a fourth column.
  EXPECT_TRUE(t.SetPixelsRect(1, 0, 2, 1, red));
  EXPECT_EQ(t.GetPixel(2, 0), Color::red());
  EXPECT_FALSE(t.SetPixelsRect(2, 0, 2, 1, red));  // does not fit
  // 2 * 2 RGBA pixels take 16 bytes, so 15 are refused and the texture keeps its old size.
  EXPECT_FALSE(t.SetPixels(2, 2, std::vector<uint8_t>(15)));
  EXPECT_EQ(t.width(), 3);
}

TEST(TextureEdits, AlphaTexturesHoldOneByteAPixelAndReadAsWhite) {
  Texture t(4, 2, TextureFormat::Alpha8);
  EXPECT_EQ(t.pixels().size(), 8u);
  EXPECT_EQ(t.GetPixel(0, 0), Color(1, 1, 1, 0));
  const uint8_t coverage[4] = {0, 51, 102, 255};
  // The rectangle starts at column 2 of a 4-wide texture: 0 and 51 go to bytes 2 and 3, 102 and
  // 255 to bytes 6 and 7 in the next row.
  EXPECT_TRUE(t.SetPixelsRect(2, 0, 2, 2, coverage));
  EXPECT_EQ(t.pixels()[3], 51);  // rows of one byte a pixel
  EXPECT_EQ(t.pixels()[6], 102);
  EXPECT_EQ(t.GetPixel(3, 1), Color(1, 1, 1, 1));
  EXPECT_FALSE(t.SetPixelsRect(3, 0, 2, 1, coverage));  // does not fit
  t.SetPixel(0, 1, Color(0.2f, 0.4f, 0.6f, 0.2f));      // the colour has nowhere to go
  // Only alpha is kept: 0.2 * 255 = 51, and the colour reads back as white.
  EXPECT_EQ(t.GetPixel(0, 1), Color(1, 1, 1, 51 / 255.0f));
  EXPECT_FALSE(t.SetPixels(2, 2, std::vector<uint8_t>(16)));  // RGBA-sized: refused
  // Four bytes are right for 2 * 2 pixels in this format, and the texture shrinks from 4 x 2 to
  // that size.
  EXPECT_TRUE(t.SetPixels(2, 2, std::vector<uint8_t>(4, 255)));
  EXPECT_EQ(t.GetPixel(1, 1), Color::white());
}

}  // namespace
}  // namespace tiptoe
