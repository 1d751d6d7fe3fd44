// Comparing a drawn frame with a reference image in tests/golden/.
// OMBRIX_UPDATE_GOLDEN=1 writes the reference instead (`make golden`); a
// mismatch names the worst pixel and writes the drawn image to
// golden-actual/<name>.png under the working directory.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/graphics/frame_buffer.h"
#include "engine/graphics/image_codec.h"
#include "engine/graphics/texture2d.h"

namespace render_test {

namespace fs = std::filesystem;

// Largest difference allowed in a single colour channel: a pixel off by 2 passes, one off by 3
// fails.
inline constexpr int kTolerance = 2;

// Without OMBRIX_SOURCE_DIR the path is relative, so the tests must then run from the source root.
inline fs::path GoldenDir() {
  const char* src = std::getenv("OMBRIX_SOURCE_DIR");
  return fs::path(src ? src : ".") / "tests" / "golden";
}

inline void WritePng(const engine::FrameBuffer& fb, const fs::path& path) {
  engine::Texture2D t(fb.Width(), fb.Height());
  t.SetPixels32(fb.Pixels());
  const std::vector<std::uint8_t> png = engine::EncodeToPNG(t, 9);
  // An output stream does not create directories, so they have to exist before the file is opened.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

inline void ExpectMatchesGolden(const engine::FrameBuffer& fb, const std::string& name) {
  const fs::path golden = GoldenDir() / (name + ".png");
  // Handled before the reference is opened, so a golden that does not exist yet can be written.
  // Values other than "1" still compare.
  if (const char* update = std::getenv("OMBRIX_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    WritePng(fb, golden);
    return;
  }
  std::ifstream in(golden, std::ios::binary);
  // A failed ASSERT returns from this helper only; the calling test carries on. The size checks
  // below also keep the pixel loop within both images.
  ASSERT_TRUE(in) << golden << " is missing; `make golden` writes it";
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const engine::Ref<engine::Texture2D> want = engine::DecodeImage(bytes, golden.string());
  ASSERT_EQ(want->width(), fb.Width());
  ASSERT_EQ(want->height(), fb.Height());
  int worst = 0, wx = 0, wy = 0;
  for (int y = 0; y < fb.Height(); ++y)
    for (int x = 0; x < fb.Width(); ++x) {
      const engine::Color32 a = fb.GetPixel(x, y), b = want->GetPixel(x, y);
      // A pixel counts by its worst channel, not the sum: differences of 2, 0, 5 and 0 give 5.
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      // Strictly greater, so among equally bad pixels the first one scanned is reported.
      if (d > worst) {
        worst = d;
        wx = x;
        wy = y;
      }
    }
  if (worst > kTolerance) {
    const fs::path actual = fs::current_path() / "golden-actual" / (name + ".png");
    WritePng(fb, actual);
    ADD_FAILURE() << name << ": pixel (" << wx << ", " << wy << ") is " << fb.GetPixel(wx, wy) << ", the golden "
                  << want->GetPixel(wx, wy) << " (difference " << worst << " > " << kTolerance
                  << "); drawn image written to " << actual;
  }
}

}  // namespace render_test
