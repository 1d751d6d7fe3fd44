#include "engine/texture2d.h"

#include <stdexcept>

namespace engine {

Texture2D::Texture2D(int width, int height, TextureFormat format) : m_width(width), m_height(height), m_format(format) {
  m_pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}
Color32 Texture2D::GetPixel(int, int) const { return {}; }
std::vector<Color32> Texture2D::GetPixels32() const { return m_pixels; }
void Texture2D::SetPixel(int, int, Color32) {}
void Texture2D::SetPixels32(const std::vector<Color32>&) {}
void Texture2D::Apply(bool, bool) {}
bool Texture2D::LoadImage(const std::vector<std::uint8_t>&) { return false; }
const std::vector<Color32>& Texture2D::Pixels() const { return m_pixels; }
void Texture2D::Reset(int, int, TextureFormat, std::vector<Color32>) {}
void Texture2D::RequireReadable() const {}

}  // namespace engine
