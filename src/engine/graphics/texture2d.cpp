/*
 * Keeps a texture's pixels in one bottom-up, row-major array and guards each read and write of
 * them. Writers first check that the texture is neither shared nor stripped of its pixels, pass
 * each colour through Stored so that RGB24 alpha stays 255, and then call Changed to move the
 * version on. Reinitialize and LoadImage both end in Reset, the one place that replaces size,
 * format and pixels together and makes a dropped texture readable again.
 */
#include "engine/graphics/texture2d.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/base/log.h"
#include "engine/graphics/image_codec.h"

namespace engine {

namespace {

// Must run before Area is used on a size: a negative side cast to std::size_t would become a huge
// count.
void CheckSize(int width, int height) {
  if (width <= 0 || height <= 0 || width > Texture2D::kMaxSide || height > Texture2D::kMaxSide)
    throw std::invalid_argument("Texture2D: bad size " + std::to_string(width) + "x" + std::to_string(height) +
                                " (each side must be 1.." + std::to_string(Texture2D::kMaxSide) + ")");
}

Color32 Stored(TextureFormat format, Color32 c) {
  if (format == TextureFormat::RGB24) c.a = 255;
  return c;
}

// Widens before multiplying. It also gives the offset of a row's first pixel, as row times row
// width.
std::size_t Area(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }

// A texel index along one side for the wrap mode.
int Wrap(int i, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
  // C++ remainders keep the sign of the dividend, so with size 4 index 5 gives 1, while -1 stays
  // -1 and needs the added size to become 3.
  i %= size;
  return i < 0 ? i + size : i;
}

// A texel coordinate that is safe to turn into an int (NaN reads as 0).
float Bounded(float v) {
  // NaN is the one value unequal to itself. Casting it, or a float beyond int's range, to int is
  // undefined, hence this test and the clamp below, which also catches infinities.
  if (!(v == v)) return 0.0f;
  return std::clamp(v, -1.0e6f, 1.0e6f);
}

// The caller sets m_shared only after this returns; set earlier, the fill would throw in
// RequireChangeable.
Ref<Texture2D> MakeShared(const char* name, Color32 colour) {
  auto texture = MakeRef<Texture2D>(4, 4, TextureFormat::RGBA32);
  texture->SetName(name);
  texture->SetPixels32(std::vector<Color32>(16, colour));
  return texture;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format) : Texture2D(width, height, format, false) {}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : m_width(width), m_height(height), m_format(format), m_mipChain(mipChain) {
  CheckSize(width, height);
  m_pixels.assign(Area(width, height), Stored(format, Color32()));
}

// The shared textures are the process's: they cannot be changed, so no run
// leaves anything in them (and one destroyed is made anew).
Ref<Texture2D> Texture2D::WhiteTexture() {
  static Ref<Texture2D> white;
  if (!white) {
    white = MakeShared("WhiteTexture", Color32(255, 255, 255, 255));
    white->m_shared = true;
  }
  return white;
}

Ref<Texture2D> Texture2D::BlackTexture() {
  static Ref<Texture2D> black;
  if (!black) {
    black = MakeShared("BlackTexture", Color32(0, 0, 0, 255));
    black->m_shared = true;
  }
  return black;
}

int Texture2D::mipmapCount() const {
  if (!m_mipChain) return 1;
  // Counts halvings down to 1 of the longer side: 256 gives 9 levels, 300 also 9, and 1 gives 1.
  return std::bit_width(static_cast<unsigned>(std::max(m_width, m_height)));
}

void Texture2D::RequireReadable() const {
  if (!m_readable) throw std::logic_error("Texture '" + Name() + "' is not readable");
}

void Texture2D::RequireChangeable() const {
  if (m_shared) throw std::logic_error("Texture '" + Name() + "' is shared by the whole engine and cannot be changed");
}

Color32 Texture2D::GetPixel(int x, int y) const {
  RequireReadable();
  // Clamps whatever the wrap mode is; only GetPixelBilinear follows m_wrapMode.
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

std::vector<Color32> Texture2D::GetPixels32() const {
  RequireReadable();
  return m_pixels;
}

std::vector<Color> Texture2D::GetPixels() const {
  RequireReadable();
  return {m_pixels.begin(), m_pixels.end()};
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  RequireReadable();
  // The half-texel shift puts whole numbers on texel centres. With width 4, u = 0.5 gives 1.5, an
  // even mix of texels 1 and 2; u = 0 gives -0.5, which mixes texels -1 and 0, and -1 wraps to 3
  // or clamps to 0.
  const float fx = Bounded(u * static_cast<float>(m_width) - 0.5f);
  const float fy = Bounded(v * static_cast<float>(m_height) - 0.5f);
  // Floor, not a plain cast: -0.5 must go to -1 so that the weight is 0.5 and not negative.
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  const float tx = fx - x0f, ty = fy - y0f;
  const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
  auto texel = [this](int x, int y) {
    x = Wrap(x, m_width, m_wrapMode);
    y = Wrap(y, m_height, m_wrapMode);
    return Color(
        m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)]);
  };
  const Color bottom = Color::LerpUnclamped(texel(x0, y0), texel(x0 + 1, y0), tx);
  const Color top = Color::LerpUnclamped(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx);
  return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
  RequireChangeable();
  RequireReadable();
  // Checked after the guards, so a shared texture throws even for a pixel outside it. Nothing is
  // written here, so the version stays.
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  At(x, y) = Stored(m_format, c);
  Changed();
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) { SetPixels32(0, 0, m_width, m_height, pixels); }

void Texture2D::SetPixels(const std::vector<Color>& pixels) { SetPixels(0, 0, m_width, m_height, pixels); }

// Runs before the first pixel is written, so a rejected block leaves the texture and its version
// as they were.
void Texture2D::CheckBlock(const char* call, int x, int y, int blockWidth, int blockHeight, std::size_t count) const {
  RequireChangeable();
  RequireReadable();
  // Made only for a message: a block written per stroke costs no allocation.
  const auto where = [&] { return std::string("Texture2D.") + call + " on '" + Name() + "': "; };
  // Subtracting from the side avoids the int overflow that x + blockWidth could hit. In a texture
  // 4 wide, x = 3 leaves room for 1 column. An empty block passes if it comes with no pixels.
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || blockWidth > m_width - x || blockHeight > m_height - y)
    throw std::invalid_argument(where() + "the block at (" + std::to_string(x) + ", " + std::to_string(y) + ") of " +
                                std::to_string(blockWidth) + "x" + std::to_string(blockHeight) +
                                " does not lie inside the " + std::to_string(m_width) + "x" + std::to_string(m_height) +
                                " texture");
  if (count != Area(blockWidth, blockHeight))
    throw std::invalid_argument(where() + "got " + std::to_string(count) + " pixels for a " +
                                std::to_string(blockWidth) + "x" + std::to_string(blockHeight) +
                                (blockWidth == m_width && blockHeight == m_height ? " texture" : " block"));
}

void Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, const std::vector<Color32>& pixels) {
  SetPixels32(x, y, blockWidth, blockHeight, std::span<const Color32>(pixels));
}

void Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels) {
  CheckBlock("SetPixels32", x, y, blockWidth, blockHeight, pixels.size());
  // The source is packed by the block's width, not the texture's: in a block 3 wide, row 1, column
  // 2 reads pixels[5].
  for (int row = 0; row < blockHeight; ++row)
    for (int col = 0; col < blockWidth; ++col)
      At(x + col, y + row) = Stored(m_format, pixels[Area(row, blockWidth) + static_cast<std::size_t>(col)]);
  Changed();
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& pixels) {
  CheckBlock("SetPixels", x, y, blockWidth, blockHeight, pixels.size());
  for (int row = 0; row < blockHeight; ++row)
    for (int col = 0; col < blockWidth; ++col)
      At(x + col, y + row) = Stored(m_format, Color32(pixels[Area(row, blockWidth) + static_cast<std::size_t>(col)]));
  Changed();
}

void Texture2D::Apply(bool, bool makeNoLongerReadable) {
  // Without the flag the call does nothing, even on a shared texture. With it, the width and
  // height remain while the array empties, so later reads rely on RequireReadable to stop them.
  if (makeNoLongerReadable) {
    RequireChangeable();
    m_readable = false;
    m_pixels = {};
    Changed();
  }
}

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, m_format, m_mipChain); }

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool hasMipMap) {
  RequireChangeable();
  CheckSize(width, height);
  // Reset may throw, so m_mipChain is set only after it succeeds.
  Reset(width, height, format, std::vector<Color32>(Area(width, height), Stored(format, Color32())));
  m_mipChain = hasMipMap;
  return true;
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& data) {
  RequireChangeable();
  try {
    // Decodes into a separate texture, so an ImageError leaves this one untouched. Other
    // exceptions pass through to the caller.
    Ref<Texture2D> decoded = DecodeImage(data, "Texture2D.LoadImage on '" + Name() + "'");
    Reset(decoded->m_width, decoded->m_height, decoded->m_format, std::move(decoded->m_pixels));
    return true;
  } catch (const ImageError& e) {
    Log::Warning(e.what());
    return false;
  }
}

// The qualified name reaches the free function; a bare EncodeToPNG would find this member.
std::vector<std::uint8_t> Texture2D::EncodeToPNG() const { return ::engine::EncodeToPNG(*this); }

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const { return ::engine::EncodeToJPG(*this, quality); }

const std::vector<Color32>& Texture2D::Pixels() const {
  // The returned reference shows later writes, and replacing or dropping the pixels empties or
  // changes what it refers to.
  RequireReadable();
  return m_pixels;
}

void Texture2D::Reset(int width, int height, TextureFormat format, std::vector<Color32> pixels) {
  RequireChangeable();
  CheckSize(width, height);
  // The last check before members change, so a throw leaves the old state whole. At indexes by
  // m_width and relies on this count.
  if (pixels.size() != Area(width, height))
    throw std::invalid_argument("Texture2D: pixel count does not match the size");
  m_width = width;
  m_height = height;
  m_format = format;
  m_pixels = std::move(pixels);
  if (format == TextureFormat::RGB24)
    for (Color32& p : m_pixels) p.a = 255;
  m_readable = true;
  Changed();
}

}  // namespace engine
