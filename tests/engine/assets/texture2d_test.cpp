/*
 * Exercises Texture2D through its public calls: pixel writes and reads in each format, block
 * bounds, bilinear sampling, the version counter, Reinitialize, the engine-wide shared textures
 * and the PNG and JPEG codecs. Pixels are written by one route and read back by another, so a
 * fault in either shows up. Row 0 is the bottom row, and pixel lists run left to right, then
 * upwards. Refused changes must throw and leave the old pixels and size in place, which several
 * tests confirm by reading the texture again afterwards.
 */
#include "engine/graphics/texture2d.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/assets/asset_reader.h"
#include "engine/graphics/image_codec.h"

using engine::Color;
using engine::Color32;
using engine::MakeRef;
using engine::Ref;
using engine::Texture2D;
using engine::TextureFormat;
using engine::TextureWrapMode;

namespace {

// RGB24 has no place for alpha, so a written 100 reads back as 255 by every route tried here; the
// two formats with alpha must return the 100 and start out transparent.
TEST(Texture2D, EachFormatKeepsOrDropsAlphaOnEveryWrite) {
  struct Case {
    TextureFormat format;
    std::uint8_t fresh;   // alpha of a new texture
    std::uint8_t stored;  // alpha after writing 100
  };
  for (const Case& c : {Case{TextureFormat::RGB24, 255, 255}, Case{TextureFormat::RGBA32, 0, 100},
                        Case{TextureFormat::ARGB32, 0, 100}}) {
    SCOPED_TRACE(static_cast<int>(c.format));
    Texture2D t(3, 2, c.format);
    EXPECT_EQ(t.GetPixel(2, 1), Color32(0, 0, 0, c.fresh));
    t.SetPixel(0, 0, Color32(1, 2, 3, 100));
    EXPECT_EQ(t.GetPixel(0, 0), Color32(1, 2, 3, c.stored));
    // 100 / 255.0f must convert back to the byte 100, so that the same expected value serves the
    // float and the byte writes.
    t.SetPixels(std::vector<Color>(6, Color(1, 0, 0, 100 / 255.0f)));
    // Index 5 is the last of the 3x2 pixels, at (2, 1): 1 * 3 + 2.
    EXPECT_EQ(t.GetPixels32()[5], Color32(255, 0, 0, c.stored));
    EXPECT_FLOAT_EQ(t.GetPixels()[5].a, c.stored / 255.0f);
    // The block covers columns 1 and 2 of the top row, so its second pixel lands on (2, 1).
    t.SetPixels32(1, 1, 2, 1, {Color32(7, 7, 7, 100), Color32(8, 8, 8, 100)});
    EXPECT_EQ(t.GetPixel(2, 1), Color32(8, 8, 8, c.stored));
  }
}

TEST(Texture2D, BlocksLandRowsBottomUpAndMustFit) {
  Texture2D t(3, 3);
  // A 2x2 block at (1, 0): its first row is the texture's bottom row.
  t.SetPixels32(1, 0, 2, 2, {Color32(1, 0, 0, 1), Color32(2, 0, 0, 1), Color32(3, 0, 0, 1), Color32(4, 0, 0, 1)});
  EXPECT_EQ(t.GetPixel(1, 0).r, 1);
  EXPECT_EQ(t.GetPixel(2, 0).r, 2);
  // The block is two wide, so the third value starts its second row, one row up at the same x.
  EXPECT_EQ(t.GetPixel(1, 1).r, 3);
  EXPECT_EQ(t.GetPixel(2, 1).r, 4);
  EXPECT_EQ(t.GetPixel(0, 0).r, 0);

  // Each message is a part of the expected error text, since the test searches for it within
  // what().
  struct Bad {
    int x, y, w, h;
    std::size_t count;
    const char* message;
  };
  // In the first case the pixel count is right but columns 2 and 3 are asked for, and 3 is
  // outside. The last case covers the whole texture, for which the message says "texture" instead
  // of "block".
  for (const Bad& b : {Bad{2, 0, 2, 1, 2, "block at (2, 0) of 2x1 does not lie inside the 3x3 texture"},
                       Bad{-1, 0, 1, 1, 1, "block at (-1, 0)"}, Bad{0, 0, 2, 2, 3, "got 3 pixels for a 2x2 block"},
                       Bad{0, 0, 3, 3, 8, "got 8 pixels for a 3x3 texture"}}) {
    SCOPED_TRACE(b.message);
    try {
      t.SetPixels32(b.x, b.y, b.w, b.h, std::vector<Color32>(b.count));
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
    }
  }
  // The refused writes must not have touched what the valid block stored.
  EXPECT_EQ(t.GetPixel(1, 0).r, 1);
}

TEST(Texture2D, BilinearReadsMixTexelCentresAndFollowTheWrapMode) {
  // Black on the left, white on the right.
  Texture2D t(2, 1);
  // With two texels across, the centres lie at u = 0.25 and u = 0.75; a read between them mixes
  // the two in proportion to the distance.
  t.SetPixels32({Color32(0, 0, 0, 255), Color32(255, 255, 255, 255)});
  EXPECT_EQ(t.GetPixelBilinear(0.25f, 0.5f), Color::Black());  // the centre of texel 0
  EXPECT_EQ(t.GetPixelBilinear(0.75f, 0.5f), Color::White());
  EXPECT_EQ(t.GetPixelBilinear(0.5f, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
  // 0.375 * 2 - 0.5 = 0.25, so a quarter of white. The v of 0.9 has no effect, because both
  // vertical neighbours are the single row.
  EXPECT_EQ(t.GetPixelBilinear(0.375f, 0.9f), Color(0.25f, 0.25f, 0.25f, 1.0f));

  // At u = 0 the left neighbour is the right edge when repeating, the left
  // texel itself when clamping.
  t.SetWrapMode(TextureWrapMode::Repeat);
  EXPECT_EQ(t.GetPixelBilinear(0.0f, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
  // Repeating drops the whole part: 1.25 reads as 0.25, the centre of the black texel.
  EXPECT_EQ(t.GetPixelBilinear(1.25f, 0.5f), Color::Black());
  t.SetWrapMode(TextureWrapMode::Clamp);
  EXPECT_EQ(t.GetPixelBilinear(0.0f, 0.5f), Color::Black());
  // Clamping takes u = 7 to the right edge and v = -3 to the bottom.
  EXPECT_EQ(t.GetPixelBilinear(7.0f, -3.0f), Color::White());
}

TEST(Texture2D, EveryChangeOfPixelsSizeOrFormatBumpsTheVersion) {
  Texture2D t(2, 2);
  // All changes run in this order on one texture. The whole-texture writes pass four pixels, so
  // they must come before Reinitialize makes it 3x1.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"SetPixel", [&] { t.SetPixel(0, 0, Color32(1, 1, 1, 1)); }},
      {"SetPixel Color", [&] { t.SetPixel(1, 0, Color::Red()); }},
      {"SetPixels32", [&] { t.SetPixels32(std::vector<Color32>(4)); }},
      {"SetPixels", [&] { t.SetPixels(std::vector<Color>(4)); }},
      {"SetPixels32 block", [&] { t.SetPixels32(0, 0, 1, 1, {Color32()}); }},
      {"Reinitialize", [&] { t.Reinitialize(3, 1); }},
      {"Reinitialize format", [&] { t.Reinitialize(3, 1, TextureFormat::RGB24, false); }},
      {"LoadImage", [&] { t.LoadImage(engine::EncodeToPNG(Texture2D(5, 5))); }},
      {"Apply dropping pixels", [&] { t.Apply(false, true); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // Taken anew for each change, so that one call's bump cannot hide another's lack of it. The
    // version only has to grow, by whatever step.
    const auto before = t.PixelsVersion();
    change();
    EXPECT_GT(t.PixelsVersion(), before);
  }
  // Reads and a plain upload change nothing.
  Texture2D u(2, 2);
  const auto version = u.PixelsVersion();
  u.GetPixels32();
  u.GetPixelBilinear(0.5f, 0.5f);
  u.Apply();
  // Unlike a block that does not fit, which throws, a single pixel outside is dropped silently,
  // and the version must not move for it.
  u.SetPixel(5, 5, Color32(1, 1, 1, 1));  // outside: ignored
  EXPECT_EQ(u.PixelsVersion(), version);
}

TEST(Texture2D, ReinitializeReplacesSizeAndFormatWithFreshPixels) {
  Texture2D t(2, 2);
  t.SetPixel(0, 0, Color32(9, 9, 9, 9));
  // Drops the readable pixels first, to show that Reinitialize makes the texture readable again.
  t.Apply(false, true);
  EXPECT_TRUE(t.Reinitialize(4, 3, TextureFormat::RGB24, true));
  EXPECT_EQ(t.width(), 4);
  EXPECT_EQ(t.height(), 3);
  EXPECT_EQ(t.format(), TextureFormat::RGB24);
  EXPECT_TRUE(t.isReadable());
  // The levels are 4x3, 2x1 and 1x1: each side is halved, rounded down and kept at 1 or more.
  EXPECT_EQ(t.mipmapCount(), 3);
  EXPECT_EQ(t.GetPixels32(), std::vector<Color32>(12, Color32(0, 0, 0, 255)));
  // A zero width is refused before anything changes, so the width below is still 4.
  EXPECT_THROW(t.Reinitialize(0, 3), std::invalid_argument);
  EXPECT_EQ(t.width(), 4);
}

TEST(Texture2D, SharedTexturesAreReadableAndCannotBeChanged) {
  Ref<Texture2D> white = Texture2D::WhiteTexture();
  ASSERT_TRUE(white);
  EXPECT_EQ(Texture2D::WhiteTexture(), white);
  EXPECT_EQ(white->width(), 4);
  EXPECT_EQ(white->GetPixels32(), std::vector<Color32>(16, Color32(255, 255, 255, 255)));
  EXPECT_EQ(Texture2D::BlackTexture()->GetPixel(3, 3), Color32(0, 0, 0, 255));
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"SetPixel", [&] { white->SetPixel(0, 0, Color32()); }},
      {"SetPixels32", [&] { white->SetPixels32(std::vector<Color32>(16)); }},
      {"Reinitialize", [&] { white->Reinitialize(2, 2); }},
      {"LoadImage", [&] { white->LoadImage(engine::EncodeToPNG(Texture2D(1, 1))); }},
      {"Apply dropping pixels", [&] { white->Apply(true, true); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    try {
      change();
      ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
      // std::invalid_argument is a logic_error too, so only the exact text proves that the call
      // was refused for being shared and not for a bad argument.
      EXPECT_EQ(std::string(e.what()), "Texture 'WhiteTexture' is shared by the whole engine and cannot be changed");
    }
  }
  EXPECT_EQ(white->GetPixel(0, 0), Color32(255, 255, 255, 255));
  EXPECT_TRUE(white->isReadable());

  // Destroyed by mistake, it comes back on the next call.
  engine::Object::DestroyImmediate(white.Get());
  Ref<Texture2D> again = Texture2D::WhiteTexture();
  ASSERT_TRUE(again);
  // A new object takes the place of the destroyed one, so references held from before do not come
  // back to life.
  EXPECT_NE(again, white);
}

// Images in bundles are mostly sprites and atlases: sampled at their edges
// they must not blend in the opposite edge, so they load clamped; a texture
// made by code keeps the repeat mode.
TEST(Texture2D, ImagesFromContentClampTheirEdges) {
  EXPECT_EQ(Texture2D(2, 2).wrapMode(), TextureWrapMode::Repeat);
  Texture2D source(2, 1);
  source.SetPixel(0, 0, Color32(255, 0, 0, 255));
  source.SetPixel(1, 0, Color32(0, 0, 255, 255));
  const Ref<engine::Object> loaded =
      engine::ReadAsset("assets/res/ui/tex/bar.png", engine::EncodeToPNG(source), "bar.png", nullptr);
  auto* texture = dynamic_cast<Texture2D*>(loaded.Get());
  // Stops the test here, as the lines below use the pointer.
  ASSERT_NE(texture, nullptr);
  // At u = 1 the read falls halfway between the blue texel and its right neighbour. Clamping makes
  // that neighbour blue as well; repeating would mix in the red one.
  EXPECT_EQ(texture->wrapMode(), TextureWrapMode::Clamp);
  // At the right edge the blue texel stays blue.
  EXPECT_EQ(Color32(texture->GetPixelBilinear(1.0f, 0.5f)), Color32(0, 0, 255, 255));
}

TEST(Texture2D, EncodesThroughTheCodecs) {
  Texture2D t(2, 1, TextureFormat::ARGB32);
  t.SetPixels32({Color32(10, 20, 30, 40), Color32(50, 60, 70, 80)});
  Ref<Texture2D> back = engine::DecodeImage(t.EncodeToPNG(), "png");
  // PNG is lossless and carries alpha, so the pixels must match exactly, whatever channel order
  // the source format has.
  EXPECT_EQ(back->GetPixels32(), t.GetPixels32());
  Ref<Texture2D> jpeg = engine::DecodeImage(t.EncodeToJPG(90), "jpeg");
  // JPEG has no alpha, hence RGB24. It is also lossy, so colours are not compared.
  EXPECT_EQ(jpeg->format(), TextureFormat::RGB24);
  EXPECT_EQ(jpeg->width(), 2);
}

}  // namespace
