/*
 * Converts between compressed image bytes and textures, whose rows run bottom-up while PNG and
 * JPEG run top-down, so the rows are reversed on the way in and out. DecodeImage chooses a decoder
 * by signature; each decoder checks the header's size before allocating pixels, then hands the
 * finished pixels to a new texture. The encoders first require a readable texture. Failures from
 * the libraries surface as ImageError, after the library's state has been released.
 */
#include "engine/graphics/image_codec.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/graphics/png_encoder.h"

namespace engine {

// The C libraries report errors through callbacks that must not return, so
// they longjmp back to the function that started the work. Every C++ object
// in those functions is created before setjmp, and nothing between the
// library call and the jump has a destructor to skip.

namespace {

// Refuses images whose pixels would not fit a texture (and absurd headers
// that would make us allocate gigabytes).
constexpr std::uint64_t kMaxPixels = std::uint64_t(64) << 20;

// The side limits are tested before the area, and || stops at the first failure, so the product is
// formed only from small sides and cannot overflow. The area limit is 64 * 1048576 = 67108864
// pixels: 8192 x 8192 just fits.
void CheckDecodedSize(std::uint64_t width, std::uint64_t height, const std::string& where) {
  if (width == 0 || height == 0 || width > static_cast<std::uint64_t>(Texture2D::kMaxSide) ||
      height > static_cast<std::uint64_t>(Texture2D::kMaxSide) || width * height > kMaxPixels)
    throw ImageError(where + ": image size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is not supported (at most " + std::to_string(Texture2D::kMaxSide) + " per side and " +
                     std::to_string(kMaxPixels) + " pixels)");
}

bool IsPng(const std::vector<std::uint8_t>& b) {
  static const std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  // The length test comes first so that memcmp never reads past a short input.
  return b.size() >= 8 && std::memcmp(b.data(), kSig, 8) == 0;
}

bool IsJpeg(const std::vector<std::uint8_t>& b) {
  return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
}

// ---- PNG ----

Ref<Texture2D> DecodePng(const std::vector<std::uint8_t>& bytes, const std::string& where) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    // The message lives inside the image struct, so it is copied before the struct is released.
    std::string why = image.message;
    png_image_free(&image);
    throw ImageError(where + ": bad PNG data (" + why + ")");
  }
  // The size check throws a C++ exception, which libpng knows nothing of; its read state has to be
  // freed here before the exception goes on.
  try {
    CheckDecodedSize(image.width, image.height, where);
  } catch (...) {
    png_image_free(&image);
    throw;
  }
  // Asks libpng to convert whatever the file holds to four 8-bit channels, matching the layout of
  // the pixel vector.
  image.format = PNG_FORMAT_RGBA;
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  static_assert(sizeof(Color32) == 4);
  // A negative stride stores the bottom row first, which is the texture's order.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), -w * 4, nullptr)) {
    std::string why = image.message;
    png_image_free(&image);
    throw ImageError(where + ": bad PNG data (" + why + ")");
  }
  auto texture = MakeRef<Texture2D>(w, h, TextureFormat::RGBA32);
  // Moves the pixels into the texture rather than copying them.
  texture->Reset(w, h, TextureFormat::RGBA32, std::move(pixels));
  return texture;
}

// ---- JPEG ----

struct JpegErrors {
  // Must stay the first member: JpegFail turns the library's pointer to it back into a pointer to
  // the whole struct.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegFail(j_common_ptr c) {
  // Valid because c->err was set to the address of pub, which is also the address of the enclosing
  // JpegErrors.
  auto* errors = reinterpret_cast<JpegErrors*>(c->err);
  (*c->err->format_message)(c, errors->message);
  // Lands in the setjmp branch of DecodeJpeg or EncodeToJPG, which cleans up and throws. That
  // function must still be running.
  std::longjmp(errors->jump, 1);
}

void JpegErrorExit(j_common_ptr c) { JpegFail(c); }

// Warnings are dropped, except data that ends early, at the end of the
// input or at a marker before the image is complete (a truncated file, or a
// frame header claiming more pixels than the data holds): the library would
// fill the rest with grey and call it a success.
void JpegEmit(j_common_ptr c, int level) {
  // libjpeg passes -1 for a warning and 0 or more for trace messages.
  if (level < 0 && (c->err->msg_code == JWRN_JPEG_EOF || c->err->msg_code == JWRN_HIT_MARKER)) JpegFail(c);
}

void InstallJpegErrors(JpegErrors& errors) {
  // Fills in every default handler, so the two replacements have to follow it.
  jpeg_std_error(&errors.pub);
  errors.pub.error_exit = JpegErrorExit;
  errors.pub.emit_message = JpegEmit;
  errors.message[0] = '\0';
}

Ref<Texture2D> DecodeJpeg(const std::vector<std::uint8_t>& bytes, const std::string& where) {
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
  std::vector<Color32> pixels;
  cinfo.err = &errors.pub;
  // Has to precede creating the decompressor, since creation can already report an error.
  InstallJpegErrors(errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    throw ImageError(where + ": bad JPEG data (" + errors.message + ")");
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Set after the header is read, which picks a default output space, and before decompression
  // starts, when the choice takes effect.
  cinfo.out_color_space = JCS_EXT_RGBA;
  // Tested before the pixels are allocated; as with PNG, the library's state is released before
  // the exception leaves.
  try {
    CheckDecodedSize(cinfo.image_width, cinfo.image_height, where);
  } catch (...) {
    jpeg_destroy_decompress(&cinfo);
    throw;
  }
  jpeg_start_decompress(&cinfo);
  const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
  pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  while (cinfo.output_scanline < cinfo.output_height) {
    // The first scanline is the top of the picture and goes to the last row: with h = 4, scanlines
    // 0, 1, 2, 3 land in rows 3, 2, 1, 0.
    std::size_t row = static_cast<std::size_t>(h - 1 - static_cast<int>(cinfo.output_scanline));
    JSAMPROW target = reinterpret_cast<JSAMPROW>(&pixels[row * static_cast<std::size_t>(w)]);
    jpeg_read_scanlines(&cinfo, &target, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  auto texture = MakeRef<Texture2D>(w, h, TextureFormat::RGB24);
  texture->Reset(w, h, TextureFormat::RGB24, std::move(pixels));
  return texture;
}

std::string TextureWhere(const Texture2D& texture) { return "texture '" + texture.Name() + "'"; }

// Returns a reference into the texture, so the texture must outlive its use; `what` names the
// operation in the message.
const std::vector<Color32>& ReadablePixels(const Texture2D& texture, const char* what) {
  if (!texture.isReadable()) throw ImageError(std::string(what) + " of " + TextureWhere(texture) + ": not readable");
  return texture.Pixels();
}

}  // namespace

Ref<Texture2D> DecodeImage(const std::vector<std::uint8_t>& bytes, const std::string& where) {
  if (IsPng(bytes)) return DecodePng(bytes, where);
  if (IsJpeg(bytes)) return DecodeJpeg(bytes, where);
  throw ImageError(where + ": not a PNG or JPEG image");
}

std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture, int compressionLevel) {
  const std::vector<Color32>& pixels = ReadablePixels(texture, "EncodeToPNG");
  PngOptions options;
  options.level = compressionLevel;
  // Every format except RGB24 is written with an alpha channel.
  options.alpha = texture.format() != TextureFormat::RGB24;
  std::vector<std::uint8_t> out;
  try {
    PngEncoder().Encode(pixels.data(), texture.width(), texture.height(), options, out);
  } catch (const ImageError& e) {
    // Rethrown with the texture's name in front, since the encoder sees only raw pixels.
    throw ImageError("EncodeToPNG of " + TextureWhere(texture) + ": " + e.what());
  }
  return out;
}

std::vector<std::uint8_t> EncodeToJPG(const Texture2D& texture, int quality) {
  const std::vector<Color32>& pixels = ReadablePixels(texture, "EncodeToJPG");
  const int w = texture.width(), h = texture.height();
  std::vector<std::uint8_t> out;
  jpeg_compress_struct cinfo;
  JpegErrors errors;
  // Starting from null makes jpeg_mem_dest allocate the output with malloc, so it is released with
  // free, not delete.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  cinfo.err = &errors.pub;
  InstallJpegErrors(errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    throw ImageError("EncodeToJPG of " + TextureWhere(texture) + ": " + errors.message);
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_RGBA;
  // Derives its defaults from the input colour space, so that must be set before this call; the
  // quality comes after, as the defaults would overwrite it.
  jpeg_set_defaults(&cinfo);
  // TRUE keeps the quantization values within 8 bits, as baseline JPEG requires.
  jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Reads the texture from its last row down, so the top of the picture is written first.
    std::size_t row = static_cast<std::size_t>(h - 1 - static_cast<int>(cinfo.next_scanline));
    JSAMPROW source = reinterpret_cast<JSAMPROW>(const_cast<Color32*>(&pixels[row * static_cast<std::size_t>(w)]));
    jpeg_write_scanlines(&cinfo, &source, 1);
  }
  jpeg_finish_compress(&cinfo);
  // Only after jpeg_finish_compress do buffer and size describe the complete output. It is copied
  // out before being freed.
  out.assign(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

}  // namespace engine
