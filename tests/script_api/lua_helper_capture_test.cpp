// LuaHelper's QR codes (read back by a real reader, zbarimg), screen
// captures of the finished frame, and texture scaling.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/canvas/image.h"
#include "engine/display/display.h"
#include "engine/graphics/image_codec.h"
#include "script_api/lua_helper.h"
#include "support/temp_dir.h"
#include "ui/ui_manager_fixture.h"

namespace {

using engine::Color32;
using engine::Ref;

// What zbarimg reads in the PNG file, bytes as they are (its complaints
// about a missing system bus, on standard error, are no part of it).
std::string ZbarRead(const std::filesystem::path& png) {
  // The single quotes keep a path with spaces in one piece when the shell splits the command.
  const std::string command = "zbarimg --raw -q -Sbinary '" + png.string() + "' 2>/dev/null";
  // pclose is the deleter, so the pipe is closed and the child process waited for on every way out
  // of the function.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  // At most one trailing newline is dropped, so the reader's line end does not spoil the
  // comparison with the encoded text. If nothing is decoded the result is empty, which matches
  // none of the expected texts.
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Expects width * height pixels with the bottom row first, the order in which EncodeQR returns
// them. The RGB24 texture has no alpha channel, so only the colours reach the file.
void WritePng(const std::filesystem::path& path, const std::vector<Color32>& pixels, int width, int height) {
  engine::Texture2D texture(width, height, engine::TextureFormat::RGB24, false);
  texture.SetPixels32(pixels);
  const std::vector<std::uint8_t> png = engine::EncodeToPNG(texture);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement.
  // ZbarRead starts another process on it right afterwards and must find it complete. Opening it
  // also truncates what the previous case left under the same name.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

// Only fully opaque, pure black counts as dark. A blended or transparent pixel counts as light, so
// a blurred module edge would not pass for a module.
bool Dark(Color32 c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 255; }

// Each text goes through EncodeQR, a PNG file and an outside decoder, so the test depends on no
// knowledge of the symbol's inner layout.
TEST(EncodeQR, RoundTripsThroughARealReader) {
  testing_support::TempDir dir;
  std::string long_text;
  while (long_text.size() < 1000) long_text += "0123456789abcdefghij";
  long_text.resize(1000);
  // A plain ASCII address, a text of multi-byte UTF-8 characters, and one long enough to need a
  // much larger symbol.
  const std::string cases[] = {"https://example.com/ombrix?user=42&code=AB-7", "扫码领取奖励：蓝色宝石", long_text};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    // A longer text needs more modules, and in 256 pixels each of them would get few pixels to be
    // recognised by. The size compared here is in bytes, not characters.
    const int size = text.size() > 500 ? 512 : 256;
    const std::vector<Color32> pixels = LuaHelper::EncodeQR(text, size, size);
    // Stops before WritePng, which relies on there being one pixel for each position of the
    // texture.
    ASSERT_EQ(pixels.size(), std::size_t(size) * size);
    WritePng(dir / "qr.png", pixels, size, size);
    EXPECT_EQ(ZbarRead(dir / "qr.png"), text);
  }
}

// Upright when written into a texture: the finder patterns (a dark centre
// in a light ring) stand at the top left, top right and bottom left of the
// picture, and the array starts with the bottom row.
TEST(EncodeQR, StandsUprightWithTheBottomRowFirst) {
  const int size = 250;  // version 1 (21 modules) plus the quiet zone: 23 modules of 10 pixels, 10 left over
  const std::vector<Color32> pixels = LuaHelper::EncodeQR("HELLO", size, size);
  // Module (mx, my) counted from the top left of the symbol with its quiet zone.
  const auto module = [&](int mx, int my) {
    // Modules are counted from the top but the array starts at the bottom, hence the size - 1 -
    // yFromTop below. Module (4, 4) is read at x = 50 and 50 rows down, which is row 249 - 50 =
    // 199 of the array.
    const int x = 5 + mx * 10 + 5, yFromTop = 5 + my * 10 + 5;
    return pixels[std::size_t(size - 1 - yFromTop) * size + x];
  };
  // A finder pattern is 7 modules wide: a dark 3x3 centre, a light ring two modules from the
  // middle and a dark border three away. Only the middle and the ring are looked at here. The
  // centre must lie at least two modules inside the symbol, or the ring would be read outside it.
  const auto finderAt = [&](int cx, int cy) {
    if (!Dark(module(cx, cy))) return false;
    // Walks the four sides of the ring together, the top and bottom rows and the left and right
    // columns, so the corners are read twice.
    for (int d = -2; d <= 2; ++d)
      if (Dark(module(cx + d, cy - 2)) || Dark(module(cx + d, cy + 2)) || Dark(module(cx - 2, cy + d)) ||
          Dark(module(cx + 2, cy + d)))
        return false;
    return true;
  };
  // With one module of quiet zone, the middle of the first finder is at 1 + 3 = 4. The opposite
  // one starts 14 modules further on, at 4 + 14 = 18.
  EXPECT_TRUE(finderAt(4, 4));
  EXPECT_TRUE(finderAt(18, 4));
  EXPECT_TRUE(finderAt(4, 18));
  // The corner without a finder is what shows the orientation. Upside down, the three patterns
  // would stand at the top left, bottom left and bottom right, and both this check and the one at
  // (18, 4) would fail.
  EXPECT_FALSE(finderAt(18, 18));
  EXPECT_FALSE(Dark(pixels.front()));  // the quiet zone and margin are white
  EXPECT_FALSE(Dark(module(0, 0)));
}

TEST(EncodeQR, RefusesEmptyTextsAndSizes) {
  // EXPECT_THROW looks only at the type, so the inner handler compares the message and then throws
  // again. Without the rethrow the outer check would see no exception.
  EXPECT_THROW(
      {
        try {
          LuaHelper::EncodeQR("", 64, 64);
        } catch (const std::invalid_argument& e) {
          EXPECT_STREQ(e.what(), "EncodeQR: the QR encoder refused the text (invalid input: the text is empty)");
          throw;
        }
      },
      std::invalid_argument);
  // A zero side is refused even when the text itself can be encoded.
  EXPECT_THROW(LuaHelper::EncodeQR("x", 0, 64), std::invalid_argument);
  EXPECT_EQ(LuaHelper::EncodeQR("x", 7, 5).size(), 35u);  // smaller than a module each: stretched
}

// Captures are asynchronous: a request is answered only when a frame has been run. The tests
// therefore place boxes, ask for a capture, run one frame and then look at the result.
class CaptureTest : public ui_test::WindowTest {
 protected:
  // A coloured image under the UI root, anchored at the root's centre.
  Ref<engine::RectTransform> Box(engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    Ref<engine::SceneObject> go = engine::SceneObject::Create("Box", manager->uiRoot()->Owner());
    go->SetLayer(5);
    Ref<engine::Image> image = go->AddComponent<engine::Image>();
    image->SetColor(color);
    Ref<engine::RectTransform> rect(go->GetTransform().AsRect());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }
  // Requests a capture and runs the frame that delivers it. The callback refers to locals of this
  // function, which works because the frame runs before the function returns. The result is null
  // both for no callback and for a callback without a texture, so the flag tells the two apart.
  Ref<engine::Texture2D> Capture(Ref<engine::RectTransform> rect) {
    Ref<engine::Texture2D> got;
    bool called = false;
    LuaHelper::GenerateScreenCapture(std::move(rect), [&](const Ref<engine::Texture2D>& t) {
      got = t;
      called = true;
    });
    Frames(1);
    EXPECT_TRUE(called);
    return got;
  }
  testing_support::TempDir files;
};

TEST_F(CaptureTest, FullScreenIs1079By1919FromPixelOneOne) {
  // A 2x2 red square in the screen's lower-left corner.
  Box(engine::Vector2(-539, -959), engine::Vector2(2, 2), engine::Color(1, 0, 0, 1));
  const Ref<engine::Texture2D> texture = Capture(nullptr);
  ASSERT_TRUE(texture.IsAlive());
  EXPECT_EQ(texture->width(), 1079);
  EXPECT_EQ(texture->height(), 1919);
  EXPECT_EQ(texture->format(), engine::TextureFormat::RGB24);
  const Color32 red{255, 0, 0, 255};
  // Reads the finished frame directly first, so a box that was not drawn is told apart from a
  // capture that reads the wrong place.
  const Color32 screen11 = engine::Display::Pixels().Row(1)[1];
  EXPECT_EQ(screen11.r, 255);
  // Texture pixel (x, y) is screen pixel (x + 1, y + 1), so the first is still red and its right
  // neighbour is already outside the square.
  const Color32 t00 = texture->GetPixel(0, 0), t10 = texture->GetPixel(1, 0);
  EXPECT_EQ(std::tie(t00.r, t00.g, t00.b), std::tie(red.r, red.g, red.b));  // screen (1, 1)
  EXPECT_NE(t10.r, 255);                                                    // screen (2, 1)
}

// The capture is one pixel smaller than the element in each direction, 199x99 for 200x100, just as
// the full screen gives 1079x1919.
TEST_F(CaptureTest, ElementsAreReadAroundTheirPivot) {
  const Ref<engine::RectTransform> box =
      Box(engine::Vector2(100, 200), engine::Vector2(200, 100), engine::Color(0, 0, 1, 1));
  const Ref<engine::Texture2D> texture = Capture(box);
  ASSERT_TRUE(texture.IsAlive());
  EXPECT_EQ(texture->width(), 199);
  EXPECT_EQ(texture->height(), 99);
  // The two opposite corners and the middle are sampled. If the capture were shifted beyond the
  // box, at least one corner would show the background.
  for (auto [x, y] : {std::pair{0, 0}, {198, 98}, {100, 50}}) {
    const Color32 c = texture->GetPixel(x, y);
    // Checks two channels in one number. Red stays below 1000, so 255000 can only come from blue
    // 255 and red 0.
    EXPECT_EQ(int(c.b) * 1000 + c.r, 255000) << x << "," << y;
  }
  // A zero-sized element: no texture, a warning.
  const Ref<engine::Texture2D> none =
      Capture(Box(engine::Vector2(0, 0), engine::Vector2(0, 0), engine::Color(1, 1, 1, 1)));
  EXPECT_FALSE(none.IsAlive());
  // The warning names the element, so the script's author can find which one had no size.
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "no screen capture of 'Box'"));
}

TEST_F(CaptureTest, TheTouchEffectIsHiddenWhileTheCaptureReads) {
  // The object is never handed to LuaHelper, so the test relies on its name and must keep it.
  Ref<engine::SceneObject> effect = engine::SceneObject::Create("MouseClick");
  std::string seen;
  LuaHelper::GenerateFullScreenCapture(
      [&](const Ref<engine::Texture2D>&) { seen += effect->ActiveSelf() ? "shown " : "hidden "; });
  // It is hidden as soon as the capture is requested, not when the frame runs, so the frame that
  // gets read is already drawn without it.
  EXPECT_FALSE(effect->ActiveSelf());
  Frames(1);
  // The callback runs before the effect is shown again, and it ran exactly once. A second call
  // would have added another word.
  EXPECT_EQ(seen, "hidden ");
  EXPECT_TRUE(effect->ActiveSelf());
  // Inactive before: inactive after.
  effect->SetActive(false);
  // The earlier state has to be remembered. Simply activating the object after each capture would
  // switch on an effect that was off before.
  LuaHelper::GenerateFullScreenCapture([&](const Ref<engine::Texture2D>&) { seen += "again"; });
  Frames(1);
  EXPECT_EQ(seen, "hidden again");
  EXPECT_FALSE(effect->ActiveSelf());
  // A callback that raises still shows it again.
  effect->SetActive(true);
  // The exception does not come out of Frames. It ends up in the log as an error, and the effect
  // is restored all the same.
  LuaHelper::GenerateFullScreenCapture(
      [](const Ref<engine::Texture2D>&) { throw std::runtime_error("callback broke"); });
  Frames(1);
  EXPECT_TRUE(effect->ActiveSelf());
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "callback broke"));
}

TEST_F(CaptureTest, SavesReplaceFilesAndEncodedFormsComeFromScripts) {
  const std::filesystem::path png = files / "out" / "shot.png", jpg = files / "shot.jpg";
  std::filesystem::create_directories(png.parent_path());
  // The old file makes sure that saving replaces the contents. Leftover or appended bytes would
  // keep the PNG from being read back below.
  std::ofstream(png) << "old contents";
  Box(engine::Vector2(0, 0), engine::Vector2(64, 32), engine::Color(0, 1, 0, 1));
  // All six captures are requested before any frame runs, and the single frame below serves them
  // all. The box is looked up by name from the UI root, so it must exist before this script runs.
  Run("box = LuaHelper.uiRoot:Find('Box'); saved = {}\n"
      "LuaHelper.SaveScreenCaptureToPNG('" +
      png.string() +
      "', box, function() saved[#saved + 1] = 'png' end)\n"
      "LuaHelper.SaveFullScreenCaptureToJPG('" +
      jpg.string() +
      "', function() saved[#saved + 1] = 'jpg' end)\n"
      "LuaHelper.GenerateScreenCaptureToPNG(box, function(bytes) pngBytes = bytes end)\n"
      "LuaHelper.GenerateFullScreenCaptureToJPG(function(bytes) jpgBytes = bytes end)\n"
      "local image = Engine.GameObject.New('Shown', Engine.Image):GetComponent(Engine.Image)\n"
      "LuaHelper.GenerateScreenCaptureToImage(box, image, function() shown = image.sprite.texture.width end)\n"
      "LuaHelper.GenerateScreenCaptureToImage(box, nil, function() error('not called') end)");
  Frames(1);
  // The callbacks come in the order of the requests.
  EXPECT_EQ(Run("return table.concat(saved, ' ')").at(0), LuaValue("png jpg"));
  engine::Texture2D read(1, 1);
  std::ifstream in(png, std::ios::binary);
  // The extra parentheses keep this from being parsed as the declaration of a function.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_TRUE(read.LoadImage(bytes));
  // Width and height in one number: the 64x32 box gives a capture of 63x31, so 63 * 1000 + 31. The
  // texture starts as 1x1 and takes its size from the loaded image.
  EXPECT_EQ(read.width() * 1000 + read.height(), 63031);
  // Bytes 2 to 4 of a PNG signature spell its name, and a JPEG file starts with FF D8, so the two
  // forms cannot be mixed up unnoticed. The third value is the width of the texture shown in the
  // image component, again 64 - 1.
  EXPECT_EQ(Run("return pngBytes:sub(2, 4), jpgBytes:byte(1) * 256 + jpgBytes:byte(2), shown"),
            (std::vector<LuaValue>{LuaValue("PNG"), LuaValue(0xFFD8), LuaValue(63)}));
  EXPECT_TRUE(std::filesystem::exists(jpg));
  // With a nil image the callback must not run. If it did, its error would have been logged like
  // the one in the test of the touch effect.
  EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "not called"));
}

TEST_F(CaptureTest, QRCodesShowInImagesAndTexturesScale) {
  Run("qrImage = Engine.GameObject.New('QR', Engine.Image):GetComponent(Engine.Image)\n"
      "LuaHelper.GenerateQRToImage('https://example.com', qrImage)\n"
      "LuaHelper.GenerateQRToImage('https://example.com', nil)");
  EXPECT_EQ(Run("local s = qrImage.sprite; return s.texture.width, s.texture.height, s.pivot.x, s.rect.width").at(0),
            LuaValue(256));
  Ref<engine::Texture2D> source = engine::MakeRef<engine::Texture2D>(2, 1, engine::TextureFormat::RGBA32, false);
  source->SetPixels32({Color32{255, 0, 0, 255}, Color32{0, 0, 255, 255}});
  source->Apply();
  // Scaling to the same size still gives a new texture, so a caller can change or destroy the
  // result without touching the source.
  const Ref<engine::Texture2D> same = LuaHelper::ScaleTexture2D(source, 2, 1);
  ASSERT_TRUE(same.IsAlive());
  EXPECT_NE(same.Get(), source.Get());
  EXPECT_EQ(same->format(), engine::TextureFormat::RGBA32);
  // Pixel 1 is sampled at u = 0.5, halfway between the two texel centres.
  const Color32 mid = same->GetPixel(1, 0);
  EXPECT_NEAR(mid.r, 128, 1);
  EXPECT_NEAR(mid.b, 128, 1);
  // An absent source gives an absent result, not an exception.
  EXPECT_FALSE(LuaHelper::ScaleTexture2D(nullptr, 4, 4).IsAlive());
  EXPECT_EQ(LuaHelper::ScaleTexture2D(source, 8, 4)->width(), 8);
}

}  // namespace
