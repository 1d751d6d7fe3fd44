/*
 * DecodeImage throws ImageError with the caller's `where` in front; both encoders return an empty
 * byte list.
 */
#include "engine/image_codec.h"

namespace engine {

Ref<Texture2D> DecodeImage(const std::vector<std::uint8_t>&, const std::string& where) {
  throw ImageError(where + ": not built yet");
}
std::vector<std::uint8_t> EncodeToPNG(const Texture2D&, int) { return {}; }
std::vector<std::uint8_t> EncodeToJPG(const Texture2D&, int) { return {}; }

}  // namespace engine
