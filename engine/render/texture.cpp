/*
 * Keeps an image's pixels in CPU memory and builds images from encoded files. Load finds and reads
 * a resource file and passes its bytes to Decode, which checks the header, decodes to RGBA and
 * stores the result through SetPixels. Sizes are bounded before storage is made, so pixels_ stays
 * width * height * bytesPerPixel() bytes long and the index arithmetic relies on that. Successful
 * pixel writes and real changes of sampling mode raise version_, which tells the renderer that its
 * GPU copy is stale.
 */
#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/atomic_file.h"
#include "engine/core/resources.h"

namespace tiptoe {

namespace {
// Clamping comes first so that the cast stays in range: 1.7 gives 255 and -0.2 gives 0. lround
// rounds halves away from zero, so 0.5 (127.5) becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
bool SizeOk(int w, int h) { return w >= 0 && h >= 0 && w <= Texture::kMaxSize && h <= Texture::kMaxSize; }
}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(std::clamp(width, 0, kMaxSize)), height_(std::clamp(height, 0, kMaxSize)) {
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
}

Texture::Texture(int width, int height, TextureFormat format)
    : width_(std::clamp(width, 0, kMaxSize)), height_(std::clamp(height, 0, kMaxSize)), format_(format) {
  // bytesPerPixel() reads format_, which the initialiser list has already set. resize fills the
  // new bytes with 0.
  pixels_.resize(static_cast<size_t>(width_) * height_ * bytesPerPixel());
}

bool Texture::SetPixels(int width, int height, std::vector<uint8_t> bytes) {
  // The range check runs first, so a negative size never reaches the cast to size_t. The format
  // stays as it is and decides the length: 2 x 3 needs 24 bytes in RGBA8 and 6 in Alpha8.
  if (!SizeOk(width, height) || bytes.size() != static_cast<size_t>(width) * height * bytesPerPixel()) return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(bytes);
  ++version_;
  return true;
}

bool Texture::SetPixelsRect(int x, int y, int w, int h, const uint8_t* bytes) {
  // Comparing x with width_ - w avoids the overflow x + w could have. In a texture 10 wide, x = 7
  // with w = 4 is refused because 7 > 6. The product w * h is reached only once the rectangle is
  // known to fit, so it cannot overflow either.
  if (x < 0 || y < 0 || w < 0 || h < 0 || x > width_ - w || y > height_ - h || (w * h > 0 && !bytes)) return false;
  const size_t bpp = static_cast<size_t>(bytesPerPixel());
  // Source rows are packed, w * bpp bytes each, while rows in the texture lie width_ * bpp apart,
  // hence one copy per row. At x = 2, y = 1 in an RGBA8 texture 8 wide, the first copy lands at
  // byte (8 + 2) * 4 = 40.
  for (int row = 0; row < h; ++row)
    std::memcpy(&pixels_[(static_cast<size_t>(y + row) * width_ + x) * bpp], bytes + static_cast<size_t>(row) * w * bpp,
                static_cast<size_t>(w) * bpp);
  ++version_;
  return true;
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const size_t at = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) return {1, 1, 1, pixels_[at] / 255.0f};
  const uint8_t* p = &pixels_[at * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Each write inside the image raises version_, even when the colour is unchanged. For many pixels,
// SetPixelsRect raises it once for the whole block.
void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (format_ == TextureFormat::Alpha8) {
    pixels_[static_cast<size_t>(y) * width_ + x] = ToByte(c.a);
    ++version_;
    return;
  }
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++version_;
}

void Texture::set_filterMode(FilterMode mode) {
  // Setting the current mode again must not raise version_, or the renderer would upload an
  // unchanged image.
  if (mode == filterMode_) return;
  filterMode_ = mode;
  ++version_;
}

void Texture::set_wrapMode(TextureWrapMode mode) {
  if (mode == wrapMode_) return;
  wrapMode_ = mode;
  ++version_;
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, std::string_view origin, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<Texture> {
    if (error) *error = std::string(origin) + ": " + why;
    return nullptr;
  };
  if (bytes.empty()) return fail("empty image file");
  // stb_image takes the length as an int, so a longer buffer has to be refused before the cast
  // below.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return fail("image file too large");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Read the header first so that a hostile size is refused before anything is allocated.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels))
    return fail(std::string("not a readable PNG or JPEG image (") + stbi_failure_reason() + ")");
  if (w <= 0 || h <= 0 || w > kMaxSize || h > kMaxSize)
    return fail("image size " + std::to_string(w) + " x " + std::to_string(h) + " exceeds " + std::to_string(kMaxSize) +
                " x " + std::to_string(kMaxSize));
  // The final 4 asks for RGBA whatever the file holds; `channels` still reports the file's own
  // count, so it must not be used to size the buffer.
  stbi_uc* decoded = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!decoded) return fail(std::string("cannot decode image (") + stbi_failure_reason() + ")");
  std::vector<uint8_t> rgba(decoded, decoded + static_cast<size_t>(w) * h * 4);
  stbi_image_free(decoded);
  auto texture = std::make_shared<Texture>();
  texture->SetPixels(w, h, std::move(rgba));
  return texture;
}

std::shared_ptr<Texture> Texture::Load(std::string_view path, std::string* error) {
  auto file = Resources::Find(path, {".png", ".jpg", ".jpeg"}, error);
  if (!file) return nullptr;
  auto bytes = ReadWholeFile(*file, Resources::kMaxFileBytes, error);
  if (!bytes) return nullptr;
  // Error lines name only the file found ("img3.png"), while the texture's name is the resource
  // path as the caller gave it.
  auto texture = Decode(*bytes, file->filename().string(), error);
  if (texture) texture->set_name(std::string(path));
  return texture;
}

std::shared_ptr<Object> LoadTextureAsset(std::string_view path, std::string* error) {
  return Texture::Load(path, error);
}

}  // namespace tiptoe
