// PNG and JPEG decoding and encoding of textures: libpng reads PNG, the
// engine's own writer (png_encoder.h) writes it; libjpeg-turbo does JPEG.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/graphics/texture2d.h"

namespace engine {

// An image that cannot be decoded or encoded. what() is "<where>: <reason>".
class ImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The format is told by the data's signature: PNG gives an RGBA32 texture,
// JPEG an RGB24 one. `where` names the image in messages.
Ref<Texture2D> DecodeImage(const std::vector<std::uint8_t>& bytes, const std::string& where);

// PNG with zlib level 0..9 (clamped); RGB24 textures are written without
// alpha. Throws ImageError for an unreadable texture.
std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture, int compressionLevel = 1);
// Baseline JPEG, quality 1..100 (clamped); alpha is dropped.
std::vector<std::uint8_t> EncodeToJPG(const Texture2D& texture, int quality = 75);

}  // namespace engine
