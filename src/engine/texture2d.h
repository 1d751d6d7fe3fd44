// A texture with readable pixels. Pixel (0, 0) is the lower-left corner;
// GetPixels32 lists rows from the bottom row up, left to right. RGB24
// textures store alpha as 255.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/object.h"

namespace engine {

enum class TextureFormat { RGB24, RGBA32, ARGB32 };

class Texture2D final : public Object {
 public:
  using TextureFormat = ::engine::TextureFormat;

  // Throws std::invalid_argument unless both sides are positive and within
  // kMaxSide. Pixels start transparent black (opaque black for RGB24).
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  const char* KindName() const override { return "Texture2D"; }

  static constexpr int kMaxSide = 16384;

  int width() const { return m_width; }
  int height() const { return m_height; }
  TextureFormat format() const { return m_format; }
  bool isReadable() const { return m_readable; }

  // Coordinates outside the texture are clamped to the edge. Throws
  // std::logic_error when the texture is not readable.
  Color32 GetPixel(int x, int y) const;
  std::vector<Color32> GetPixels32() const;
  // Coordinates outside the texture are ignored.
  void SetPixel(int x, int y, Color32 c);
  // Throws std::invalid_argument unless there are width*height pixels.
  void SetPixels32(const std::vector<Color32>& pixels);
  // Uploads the pixels (nothing to upload in this engine); with
  // makeNoLongerReadable the pixels are dropped and reading them fails.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

  // Replaces size, format and pixels with a decoded PNG (RGBA32) or JPEG
  // (RGB24). False on bad data; the texture is then unchanged.
  bool LoadImage(const std::vector<std::uint8_t>& data);

  // Direct access for codecs: rows from the bottom up.
  const std::vector<Color32>& Pixels() const;
  // Installs decoded pixels; pixels.size() must be width*height.
  void Reset(int width, int height, TextureFormat format, std::vector<Color32> pixels);

 private:
  void RequireReadable() const;

  int m_width;
  int m_height;
  TextureFormat m_format;
  bool m_readable = true;
  std::vector<Color32> m_pixels;
};

}  // namespace engine
