// A rich text drawn through the scene renderer and compared with
// tests/golden/text_rich.png. OMBRIX_UPDATE_GOLDEN=1 (`make golden`) writes
// the reference instead; a mismatch writes the drawn image to
// golden-actual/text_rich.png under the working directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/image_codec.h"
#include "engine/text.h"
#include "render_fixture.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;

// Serves both the reference and the mismatch image, so the two are encoded alike. Creating the
// parent directories first matters because an ofstream does not make them.
void WritePng(const FrameBuffer& fb, const fs::path& path) {
  Texture2D t(fb.Width(), fb.Height());
  t.SetPixels32(fb.Pixels());
  const std::vector<std::uint8_t> png = EncodeToPNG(t, 9);
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

class TextGoldenImage : public RenderTest {};

TEST_F(TextGoldenImage, RichTextMatchesTheReference) {
  SceneObject& c = *MakeCanvas("C")->Owner();
  Add<Image>("Back", c, {0, 0}, {160, 120}, {0.15f, 0.2f, 0.3f, 1});
  Ref<Text> text = Add<Text>("Label", c, {0, 0}, {150, 110}, {1, 1, 0.9f, 1});
  text->SetFontSize(16);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetText("<color=#FF5050>Red</color> <color=lime>green</color>\n<size=26>Big</size> <b>Bold</b>\n"
                "<i>Italic</i> <b><i>both</i></b>\n中文<color=cyan>文字</color>");
  const FrameBuffer fb = Draw();

  // Without OMBRIX_SOURCE_DIR the path is relative, so the test must then run from the source
  // root.
  const fs::path golden = fs::path(std::getenv("OMBRIX_SOURCE_DIR") ? std::getenv("OMBRIX_SOURCE_DIR") : ".") /
                          "tests" / "golden" / "text_rich.png";
  // Only the exact value "1" switches to writing. The early return skips the comparison, so such a
  // run says nothing about the picture.
  if (const char* update = std::getenv("OMBRIX_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    WritePng(fb, golden);
    return;
  }
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in) << golden << " is missing; `make golden` writes it";
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const Ref<Texture2D> want = DecodeImage(bytes, golden.string());
  // The loop below reads both images at the same coordinates, so a size mismatch has to stop the
  // test here.
  ASSERT_EQ(want->width(), fb.Width());
  ASSERT_EQ(want->height(), fb.Height());
  int worst = 0, wx = 0, wy = 0;
  for (int y = 0; y < fb.Height(); ++y)
    for (int x = 0; x < fb.Width(); ++x) {
      const Color32 a = fb.GetPixel(x, y), b = want->GetPixel(x, y);
      // The largest difference of the four channels, not their sum: (10, 20, 30, 255) against (12,
      // 20, 27, 255) gives 3, which is over the limit of 2. The strict comparison below keeps the
      // first of equally bad pixels in row order.
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      if (d > worst) worst = d, wx = x, wy = y;
    }
  if (worst > 2) {
    const fs::path actual = fs::current_path() / "golden-actual" / "text_rich.png";
    WritePng(fb, actual);
    ADD_FAILURE() << "text_rich: pixel (" << wx << ", " << wy << ") differs by " << worst
                  << " from the golden; drawn image written to " << actual;
  }
}

}  // namespace
}  // namespace render_test
