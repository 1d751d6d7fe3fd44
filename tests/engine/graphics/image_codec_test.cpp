/*
 * Checks PNG and JPEG decoding and encoding, and the texture class that holds the pixels. Input
 * comes either from libpng directly, so that the decoder is judged against an independent writer,
 * or from a computed gradient sent through the engine's encoder and back. Exact equality is asked
 * of PNG, a tolerance of JPEG. The rest covers damaged files, which must raise an error carrying
 * the given name, and pixel access at and beyond the borders.
 */
#include "engine/graphics/image_codec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"

using engine::Color32;
using engine::DecodeImage;
using engine::ImageError;
using engine::Ref;
using engine::Texture2D;
using engine::TextureFormat;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
// Alpha 128 makes a decoder that drops or premultiplies alpha fail the comparisons.
constexpr Color32 kBlue{0, 0, 255, 128};

// A 3x2 image written top row first, as image files are, with libpng alone:
// top row red, bottom row blue.
std::vector<std::uint8_t> TopRedBottomBluePng() {
  Color32 rows[6] = {kRed, kRed, kRed, kBlue, kBlue, kBlue};
  png_image image;
  // libpng's simplified API requires the structure to be zeroed before the version is set;
  // leftover bytes could be taken for an open image.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 3;
  image.height = 2;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // This call writes nothing and only measures the size. The second call stores the bytes and sets
  // the size again, so the vector is cut to what was really written.
  EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, rows, 0, nullptr));
  std::vector<std::uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rows, 0, nullptr));
  out.resize(size);
  return out;
}

// Alpha is x + y, so a 37x23 texture runs from 0 to 58 and is translucent throughout; red and
// green differ along x and y, which exposes flipped or swapped axes.
Ref<Texture2D> Gradient(int w, int h, TextureFormat format) {
  auto t = engine::MakeRef<Texture2D>(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel(x, y, Color32(std::uint8_t(x * 255 / w), std::uint8_t(y * 255 / h), 90, std::uint8_t(x + y)));
  return t;
}

// Largest difference of one colour channel. Alpha is left out because JPEG does not store it.
int Distance(Color32 a, Color32 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

TEST(ImageCodec, PixelZeroIsTheLowerLeftCornerOfTheFile) {
  Ref<Texture2D> t = DecodeImage(TopRedBottomBluePng(), "test.png");
  EXPECT_EQ(t->format(), TextureFormat::RGBA32);
  EXPECT_EQ(t->width(), 3);
  EXPECT_EQ(t->height(), 2);
  EXPECT_EQ(t->GetPixel(0, 0), kBlue);
  EXPECT_EQ(t->GetPixel(2, 1), kRed);
  // Our encoder writes the same file order back.
  EXPECT_EQ(DecodeImage(engine::EncodeToPNG(*t), "again")->GetPixels32(), t->GetPixels32());
}

TEST(ImageCodec, PngRoundTripIsExactAndKeepsTheFormat) {
  for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::ARGB32, TextureFormat::RGB24}) {
    SCOPED_TRACE(static_cast<int>(format));
    Ref<Texture2D> source = Gradient(37, 23, format);
    std::vector<std::uint8_t> png = engine::EncodeToPNG(*source, 9);
    // IHDR colour type: 6 with alpha, 2 without.
    ASSERT_GT(png.size(), 26u);
    // Offset 25 is 8 signature bytes, 4 of chunk length, 4 of chunk type, 4 each of width and
    // height, and 1 of bit depth.
    EXPECT_EQ(png[25], format == TextureFormat::RGB24 ? 2 : 6);
    Ref<Texture2D> back = DecodeImage(png, "round.png");
    EXPECT_EQ(back->GetPixels32(), source->GetPixels32());
  }
}

TEST(ImageCodec, JpegRoundTripIsCloseAndOrientedLikePng) {
  Ref<Texture2D> source = Gradient(64, 48, TextureFormat::RGBA32);
  std::vector<std::uint8_t> jpg = engine::EncodeToJPG(*source, 95);
  Ref<Texture2D> back = DecodeImage(jpg, "round.jpg");
  EXPECT_EQ(back->format(), TextureFormat::RGB24);
  ASSERT_EQ(back->width(), 64);
  ASSERT_EQ(back->height(), 48);
  // Three corners and the middle: an image flipped along either axis would miss the tolerance of 8
  // by far.
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 47}, {32, 24}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_LE(Distance(back->GetPixel(x, y), source->GetPixel(x, y)), 8);
    EXPECT_EQ(back->GetPixel(x, y).a, 255);
  }
  EXPECT_LT(engine::EncodeToJPG(*source, 10).size(), jpg.size());
}

TEST(ImageCodec, BadDataRaisesAnErrorNamingTheImage) {
  std::vector<std::uint8_t> png = TopRedBottomBluePng();
  std::vector<std::uint8_t> jpg = engine::EncodeToJPG(*Gradient(32, 32, TextureFormat::RGB24));
  // The same data claiming ten times the size in its frame header: its
  // entropy-coded data ends (at the end-of-image marker) long before the
  // image is complete.
  std::vector<std::uint8_t> enlarged = jpg;
  // FF C0 starts the baseline frame header. After the marker come two length bytes and one
  // precision byte, so height sits at i + 5 and width at i + 7, both big-endian: 0x0140 is 320.
  // The loop bound keeps i + 8 inside the data.
  for (std::size_t i = 0; i + 8 < enlarged.size(); ++i) {
    if (enlarged[i] == 0xff && enlarged[i + 1] == 0xc0) {
      enlarged[i + 5] = 0x01, enlarged[i + 6] = 0x40, enlarged[i + 7] = 0x01, enlarged[i + 8] = 0x40;  // 320x320
      break;
    }
  }
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // Cutting 20 bytes off the PNG removes the 12-byte IEND chunk and the last 8 bytes before it.
  Case cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"truncated png", {png.begin(), png.begin() + static_cast<long>(png.size() - 20)}},
      {"png signature only", {png.begin(), png.begin() + 8}},
      {"truncated jpeg", {jpg.begin(), jpg.begin() + static_cast<long>(jpg.size() / 2)}},
      {"jpeg signature only", {0xff, 0xd8, 0xff}},
      {"jpeg larger than its data", enlarged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      DecodeImage(c.bytes, "assets/tex/bad.img");
      ADD_FAILURE() << "no error";
    } catch (const ImageError& e) {
      // Searching backwards from position 0 can match only at the start, so this asks that the
      // message begin with the name.
      EXPECT_EQ(std::string(e.what()).rfind("assets/tex/bad.img: ", 0), 0u) << e.what();
    }
  }
}

TEST(ImageCodec, RefusesHeadersWithAbsurdSizes) {
  std::vector<std::uint8_t> png = TopRedBottomBluePng();
  // IHDR width at byte 16: claim 100000 pixels, with the chunk's CRC fixed
  // so that the size check is what refuses it.
  png[16] = 0x00;
  // Bytes 00 01 86 a0 are 100000 in big-endian order; the height stays 2, hence "100000x2" in the
  // message.
  png[17] = 0x01;
  png[18] = 0x86;
  png[19] = 0xa0;
  // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12.
  // It is stored big-endian right behind them, at offset 29.
  std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17));
  png[29] = std::uint8_t(crc >> 24);
  png[30] = std::uint8_t(crc >> 16);
  png[31] = std::uint8_t(crc >> 8);
  png[32] = std::uint8_t(crc);
  try {
    DecodeImage(png, "huge.png");
    ADD_FAILURE() << "no error";
  } catch (const ImageError& e) {
    EXPECT_NE(std::string(e.what()).find("100000x2"), std::string::npos) << e.what();
  }
}

TEST(Texture2D, PixelAccessClampsReadsAndIgnoresWritesOutside) {
  Texture2D t(4, 3);
  t.SetPixel(3, 2, kRed);
  t.SetPixel(4, 0, kBlue);  // outside: ignored
  // If writes clamped as reads do, this one would land on (0, 0), which is checked below to be
  // still unset.
  t.SetPixel(-1, 0, kBlue);
  EXPECT_EQ(t.GetPixel(9, 9), kRed);  // clamped to (3, 2)
  EXPECT_EQ(t.GetPixel(0, 0), Color32());
  EXPECT_EQ(t.GetPixels32()[11], kRed);  // rows from the bottom: (3, 2) is last
  // One short of the 4 x 3 = 12 pixels needed.
  EXPECT_THROW(t.SetPixels32(std::vector<Color32>(11)), std::invalid_argument);

  Texture2D rgb(2, 2, TextureFormat::RGB24);
  EXPECT_EQ(rgb.GetPixel(0, 0), Color32(0, 0, 0, 255));
  rgb.SetPixel(1, 1, kBlue);
  // The blue written has alpha 128, but RGB24 has no place for it and reads back opaque.
  EXPECT_EQ(rgb.GetPixel(1, 1).a, 255);

  for (auto [w, h] : {std::pair{0, 1}, {1, -1}, {Texture2D::kMaxSide + 1, 1}})
    EXPECT_THROW(Texture2D(w, h), std::invalid_argument);
}

TEST(Texture2D, LoadImageReplacesTheTextureOrLeavesItOnBadData) {
  // Must exist before the failing load, so that the warning is captured.
  engine::LogCapture log;
  Texture2D t(1, 1, TextureFormat::RGB24);
  EXPECT_FALSE(t.LoadImage({1, 2, 3}));
  EXPECT_EQ(t.width(), 1);
  EXPECT_EQ(log.Count(engine::LogSeverity::Warning, "not a PNG or JPEG"), 1u);
  EXPECT_TRUE(t.LoadImage(TopRedBottomBluePng()));
  EXPECT_EQ(t.width(), 3);
  // A successful load takes size and format from the file: the 1x1 RGB24 texture becomes 3x2
  // RGBA32.
  EXPECT_EQ(t.format(), TextureFormat::RGBA32);
  EXPECT_EQ(t.GetPixel(0, 1), kRed);
}

TEST(Texture2D, ApplyCanDropThePixels) {
  Texture2D t(2, 2);
  t.Apply();
  EXPECT_TRUE(t.isReadable());
  // The second argument gives up the readable pixels; from then on reading throws a logic_error,
  // while the encoders report an ImageError.
  t.Apply(false, true);
  EXPECT_FALSE(t.isReadable());
  EXPECT_THROW(t.GetPixel(0, 0), std::logic_error);
  EXPECT_THROW(engine::EncodeToPNG(t), ImageError);
  EXPECT_THROW(engine::EncodeToJPG(t), ImageError);
}

}  // namespace
