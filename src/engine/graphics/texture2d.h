// A texture with readable pixels. Pixel (0, 0) is the lower-left corner;
// GetPixels32 lists rows from the bottom row up, left to right. RGB24
// textures store alpha as 255 (alpha written to them is dropped); RGBA32 and
// ARGB32 keep it.
//
// Every change of the pixels, the size or the format makes PixelsVersion()
// grow, so that whoever draws a texture may keep what it derived from the
// pixels until the version moves.
//
// WhiteTexture() and BlackTexture() are 4x4 textures shared by the whole
// engine. They are readable but nobody may change them: every call that
// would (SetPixel, SetPixels, Reinitialize, LoadImage, Apply dropping the
// pixels, ...) throws std::logic_error.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {

enum class TextureFormat { RGB24, RGBA32, ARGB32 };
// How samples between texels are taken. Trilinear reads as Bilinear here
// (the engine keeps no mipmaps).
enum class FilterMode { Point, Bilinear, Trilinear };
// What coordinates outside 0..1 reach: the texture repeated, or its edge.
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D final : public Object {
 public:
  using TextureFormat = ::engine::TextureFormat;
  static constexpr const char* g_kindName = "Texture2D";

  // Throws std::invalid_argument unless both sides are positive and within
  // kMaxSide. Pixels start transparent black (opaque black for RGB24).
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  // mipChain is remembered (mipmapCount) but no mipmaps are kept.
  Texture2D(int width, int height, TextureFormat format, bool mipChain);
  const char* KindName() const override { return g_kindName; }

  static constexpr int kMaxSide = 16384;

  // The engine's shared 4x4 textures, opaque white and opaque black (RGBA32).
  // A destroyed one is made anew on the next call.
  static Ref<Texture2D> WhiteTexture();
  static Ref<Texture2D> BlackTexture();
  // True for the shared textures above, which cannot be changed.
  bool isShared() const { return m_shared; }

  int width() const { return m_width; }
  int height() const { return m_height; }
  TextureFormat format() const { return m_format; }
  bool isReadable() const { return m_readable; }
  // 1 without a mip chain, else the number of levels a full chain has.
  int mipmapCount() const;

  FilterMode filterMode() const { return m_filterMode; }
  void SetFilterMode(FilterMode mode) { m_filterMode = mode; }
  TextureWrapMode wrapMode() const { return m_wrapMode; }
  void SetWrapMode(TextureWrapMode mode) { m_wrapMode = mode; }

  // Grows with every change of pixels, size or format.
  std::uint64_t PixelsVersion() const { return m_version; }

  // Coordinates outside the texture are clamped to the edge. Throws
  // std::logic_error when the texture is not readable.
  Color32 GetPixel(int x, int y) const;
  std::vector<Color32> GetPixels32() const;
  std::vector<Color> GetPixels() const;
  // The colour at normalised coordinates (u, v): texel centres lie at
  // ((x + 0.5) / width, (y + 0.5) / height); the four nearest texels are
  // mixed, and coordinates beyond the texture follow the wrap mode.
  Color GetPixelBilinear(float u, float v) const;

  // Coordinates outside the texture are ignored.
  void SetPixel(int x, int y, Color32 c);
  void SetPixel(int x, int y, const Color& c) { SetPixel(x, y, Color32(c)); }
  // Throw std::invalid_argument unless there are width*height pixels.
  void SetPixels32(const std::vector<Color32>& pixels);
  void SetPixels(const std::vector<Color>& pixels);
  // A block of blockWidth x blockHeight pixels (rows bottom-up) at (x, y).
  // Throws std::invalid_argument unless the block lies inside the texture and
  // there are blockWidth*blockHeight pixels.
  void SetPixels32(int x, int y, int blockWidth, int blockHeight, const std::vector<Color32>& pixels);
  // The same from pixels held elsewhere (a part of a larger buffer).
  void SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& pixels);

  // Uploads the pixels (nothing to upload in this engine); with
  // makeNoLongerReadable the pixels are dropped and reading them fails.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

  // New size and format; the pixels start as a new texture's. The texture is
  // readable again. Throws std::invalid_argument for a bad size.
  bool Reinitialize(int width, int height);
  bool Reinitialize(int width, int height, TextureFormat format, bool hasMipMap);

  // Replaces size, format and pixels with a decoded PNG (RGBA32) or JPEG
  // (RGB24). False on bad data; the texture is then unchanged.
  bool LoadImage(const std::vector<std::uint8_t>& data);
  // See image_codec.h. Throw ImageError for an unreadable texture.
  std::vector<std::uint8_t> EncodeToPNG() const;
  std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

  // Copies the screen's pixels in `source` (screen pixels, origin lower
  // left) to (destX, destY) of this texture; parts outside the screen or the
  // texture are left out. Defined with the screen (display.cpp).
  void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

  // Direct access for codecs: rows from the bottom up.
  const std::vector<Color32>& Pixels() const;
  // Installs decoded pixels; pixels.size() must be width*height.
  void Reset(int width, int height, TextureFormat format, std::vector<Color32> pixels);

 private:
  void RequireReadable() const;
  void RequireChangeable() const;
  void CheckBlock(const char* call, int x, int y, int blockWidth, int blockHeight, std::size_t count) const;
  Color32& At(int x, int y) {
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
  }
  void Changed() { ++m_version; }

  int m_width;
  int m_height;
  TextureFormat m_format;
  bool m_readable = true;
  bool m_mipChain = false;
  bool m_shared = false;
  FilterMode m_filterMode = FilterMode::Bilinear;
  TextureWrapMode m_wrapMode = TextureWrapMode::Repeat;
  std::uint64_t m_version = 1;
  std::vector<Color32> m_pixels;
};

}  // namespace engine
