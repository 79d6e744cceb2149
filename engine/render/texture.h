#pragma once
// An image kept on the CPU (top row first), drawn by the renderer: RGBA8, or Alpha8 (one byte of
// coverage a pixel, drawn as white with that alpha: glyph atlases, a quarter of the memory). The GPU
// copy is made the first time a frame draws the texture and updated after the pixels change, so
// textures can be created, loaded and edited in runs without a window.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tiptoe {

namespace gl {
class TextureUploads;
}

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };
enum class TextureFormat { RGBA8, Alpha8 };

class Texture : public Object {
 public:
  static constexpr const char* kAssetType = "Texture";
  // Largest width or height accepted from a file or a caller (keeps a hostile header from asking
  // for gigabytes).
  static constexpr int kMaxSize = 8192;

  Texture() = default;
  // A texture of the given size, every pixel `fill`. Sizes are clamped to 0..kMaxSize.
  Texture(int width, int height, Color fill = Color::clear());
  // A texture of the given format and size, every byte 0 (clear).
  Texture(int width, int height, TextureFormat format);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
  // Rows of width() * bytesPerPixel() bytes.
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // Replaces the image; false (texture unchanged) when the size is out of range or `bytes` is not
  // width * height * bytesPerPixel() long.
  bool SetPixels(int width, int height, std::vector<uint8_t> bytes);
  // Writes pixels in the texture's format into the rectangle at (x, y) of size w x h; false when
  // it does not fit.
  bool SetPixelsRect(int x, int y, int w, int h, const uint8_t* bytes);
  Color GetPixel(int x, int y) const;    // clear outside the image; Alpha8 reads white
  void SetPixel(int x, int y, Color c);  // Alpha8 keeps the alpha only

  FilterMode filterMode() const { return filterMode_; }
  void set_filterMode(FilterMode mode);
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void set_wrapMode(TextureWrapMode mode);

  // Grows every time the pixels or sampling settings change (the renderer re-uploads then).
  uint64_t version() const { return version_; }

  // Decodes a PNG or JPEG held in memory. `origin` names the data in error messages.
  static std::shared_ptr<Texture> Decode(std::string_view bytes, std::string_view origin, std::string* error);
  // The image of the resource at `path` ("Skin/img3" reads Resources/Skin/img3.png, or .jpg).
  static std::shared_ptr<Texture> Load(std::string_view path, std::string* error);

 private:
  friend class gl::TextureUploads;
  int width_ = 0;
  int height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA8;
  std::vector<uint8_t> pixels_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
  uint64_t version_ = 1;
  // The renderer's GPU copy of this texture (opaque here; released with the texture).
  mutable std::shared_ptr<void> gpu_;
};

// The loader the asset registry uses for "Texture".
std::shared_ptr<Object> LoadTextureAsset(std::string_view path, std::string* error);

}  // namespace tiptoe
