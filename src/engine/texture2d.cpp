/*
 * Keeps a texture's pixels in one array, row after row, and guards every way in and out of it.
 * Reading and writing calls first require the readable flag, and pixel writes convert colours to
 * what the format stores. Decoded images come in through Reset, which replaces size, format and
 * pixels together and makes the texture readable again after Apply has dropped them.
 */
#include "engine/texture2d.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/image_codec.h"
#include "engine/log.h"

namespace engine {

namespace {

void CheckSize(int width, int height) {
  if (width <= 0 || height <= 0 || width > Texture2D::kMaxSide || height > Texture2D::kMaxSide)
    throw std::invalid_argument("Texture2D: bad size " + std::to_string(width) + "x" + std::to_string(height) +
                                " (each side must be 1.." + std::to_string(Texture2D::kMaxSide) + ")");
}

// RGB24 keeps no alpha of its own, so (10, 20, 30, 0) is stored as (10, 20, 30, 255); the other
// formats keep the colour as given.
Color32 Stored(TextureFormat format, Color32 c) {
  if (format == TextureFormat::RGB24) c.a = 255;
  return c;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format) : m_width(width), m_height(height), m_format(format) {
  CheckSize(width, height);
  // The size check must come first: a negative side cast to size_t would ask for an enormous
  // array.
  m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Stored(format, Color32()));
}

void Texture2D::RequireReadable() const {
  if (!m_readable) throw std::logic_error("Texture '" + Name() + "' is not readable");
}

Color32 Texture2D::GetPixel(int x, int y) const {
  RequireReadable();
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  // Row y starts at y * width, so in a texture 4 wide, pixel (1, 2) is entry 9.
  return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

std::vector<Color32> Texture2D::GetPixels32() const {
  RequireReadable();
  return m_pixels;
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
  RequireReadable();
  // Clamping here, as GetPixel does, would pile outside writes onto the edge pixels.
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] =
      Stored(m_format, c);
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  RequireReadable();
  if (pixels.size() != m_pixels.size())
    throw std::invalid_argument("Texture2D.SetPixels32 on '" + Name() + "': got " + std::to_string(pixels.size()) +
                                " pixels for a " + std::to_string(m_width) + "x" + std::to_string(m_height) +
                                " texture");
  for (std::size_t i = 0; i < pixels.size(); ++i) m_pixels[i] = Stored(m_format, pixels[i]);
}

void Texture2D::Apply(bool, bool makeNoLongerReadable) {
  if (makeNoLongerReadable) {
    m_readable = false;
    m_pixels = {};
  }
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& data) {
  try {
    Ref<Texture2D> decoded = DecodeImage(data, "Texture2D.LoadImage on '" + Name() + "'");
    // Decoding has finished by now, so an ImageError from it leaves the old pixels in place.
    Reset(decoded->m_width, decoded->m_height, decoded->m_format, std::move(decoded->m_pixels));
    return true;
  } catch (const ImageError& e) {
    Log::Warning(e.what());
    return false;
  }
}

const std::vector<Color32>& Texture2D::Pixels() const {
  RequireReadable();
  return m_pixels;
}

// Both checks run before the first assignment, so a throw changes nothing. Pixels are installed as
// given, without Stored, so RGB24 callers must supply alpha 255 themselves.
void Texture2D::Reset(int width, int height, TextureFormat format, std::vector<Color32> pixels) {
  CheckSize(width, height);
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw std::invalid_argument("Texture2D: pixel count does not match the size");
  m_width = width;
  m_height = height;
  m_format = format;
  m_pixels = std::move(pixels);
  m_readable = true;
}

}  // namespace engine
