/*
 * Encodes generated pictures with varied sizes, channel layouts, compression levels and thread
 * counts, then reads the files back by two separate routes: the engine's decoder and a Python
 * script. Further tests let a callback fill the rows while encoding runs, and check that failures
 * and impossible sizes surface as ImageError. Pictures are stored bottom row first while PNG files
 * start at the top, so comparisons with raw file data must flip the rows.
 */
#include "engine/graphics/png_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/graphics/image_codec.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

using engine::Color32;
using engine::PngEncoder;
using engine::PngOptions;

namespace {

// Smooth areas, edges and noise, as a game screen has; bottom row first.
std::vector<Color32> Picture(int w, int h, unsigned seed) {
  // The standard fixes this generator's output, so a seed gives the same noise everywhere.
  std::mt19937 rng(seed);
  std::vector<Color32> px(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color32& c = px[std::size_t(y) * std::size_t(w) + std::size_t(x)];
      // Red and green wrap past 255. Blue switches between 30 and 200 in 64-pixel squares: (64, 0)
      // gives 200, (64, 64) gives 30 again. Alpha is 255 in the left third and 128 to 191
      // elsewhere.
      c = Color32(std::uint8_t(x * 3), std::uint8_t(y * 2), std::uint8_t((x ^ y) & 0x40 ? 200 : 30),
                  std::uint8_t(x < w / 3 ? 255 : 128 + x % 64));
      if ((x + y) % 7 == 0) c.b = std::uint8_t(rng());
    }
  return px;
}

struct Case {
  const char* name;
  int w, h;
  bool alpha;
  int level, threads;
};

// Every band split, level class and channel layout; the tall one has bands
// longer than deflate's 32 KB window, the thin ones fewer rows than bands.
const Case g_cases[] = {
    {"one pixel", 1, 1, true, 1, 8},
    {"odd width RGB", 257, 5, false, 1, 3},
    {"fewer rows than bands", 40, 3, true, 1, 8},
    {"tall RGB, eight bands", 64, 700, false, 1, 8},
    {"tall RGBA, one band", 64, 700, true, 1, 1},
    {"stored", 33, 20, true, 0, 4},
    {"adaptive filters", 120, 90, true, 6, 3},
    {"best, RGB", 50, 61, false, 9, 2},
};

TEST(PngEncoder, DecodesWithLibpngToTheSamePixels) {
  // The output vector is shared as well, so a call must replace the previous file and not append
  // to it.
  PngEncoder encoder;  // one encoder for all: its buffers are reused
  std::vector<std::uint8_t> png;
  for (const Case& c : g_cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Color32> px = Picture(c.w, c.h, unsigned(c.w * c.h));
    PngOptions options;
    options.alpha = c.alpha;
    options.level = c.level;
    options.threads = c.threads;
    encoder.Encode(px.data(), c.w, c.h, options, png);
    const engine::Ref<engine::Texture2D> back = engine::DecodeImage(png, c.name);
    ASSERT_EQ(back->width(), c.w);
    ASSERT_EQ(back->height(), c.h);
    int wrong = 0;
    for (std::size_t i = 0; i < px.size(); ++i) {
      Color32 want = px[i];
      // Without alpha the file has no such channel, and the decoder fills in 255.
      if (!c.alpha) want.a = 255;
      wrong += back->Pixels()[i] != want;
    }
    EXPECT_EQ(wrong, 0);
    // The same input and settings give the same file, whatever came before.
    std::vector<std::uint8_t> again;
    // A fresh encoder and an empty vector must give byte for byte what the reused ones gave, which
    // shows that no state carries over between cases.
    PngEncoder().Encode(px.data(), c.w, c.h, options, again);
    EXPECT_EQ(again, png);
  }
}

TEST(PngEncoder, DecodesWithPythonsZlibToTheSamePixels) {
  if (std::system("python3 -c '' 2> /dev/null") != 0) GTEST_SKIP() << "python3 is not installed";
  testing_support::TempDir dir;
  PngEncoder encoder;
  for (const Case& c : g_cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Color32> px = Picture(c.w, c.h, 7);
    PngOptions options;
    options.alpha = c.alpha;
    options.level = c.level;
    options.threads = c.threads;
    std::vector<std::uint8_t> png;
    encoder.Encode(px.data(), c.w, c.h, options, png);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the child process starts.
    std::ofstream(dir / "in.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    testing_support::ChildProcess python("png_inflate", "tests/support/png_inflate.py",
                                         {(dir / "in.png").string(), (dir / "out.raw").string()});
    // The predicate accepts the first line, whatever it says; the check below then shows that line
    // if it is not an "ok".
    const std::string line = python.WaitLine([](const std::string&) { return true; }, "its verdict");
    ASSERT_EQ(line.rfind("ok ", 0), 0u) << line;
    // Read only after the verdict line, since the script has to have written it by then.
    std::ifstream in(dir / "out.raw", std::ios::binary);
    const std::vector<std::uint8_t> raw((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::uint8_t> want;
    // The expected data is plain pixels, 3 or 4 bytes each, without PNG's filter byte at the head
    // of each row.
    for (int y = c.h - 1; y >= 0; --y)  // PNG rows run from the top
      for (int x = 0; x < c.w; ++x) {
        const Color32 p = px[std::size_t(y) * std::size_t(c.w) + std::size_t(x)];
        want.insert(want.end(), {p.r, p.g, p.b});
        if (c.alpha) want.push_back(p.a);
      }
    EXPECT_EQ(raw, want);
  }
}

// A source that draws the rows as the bands ask gives the file of the
// finished picture; each row is made once, and a failure names itself.
TEST(PngEncoder, RowsMadeByTheBandsThemselves) {
  PngEncoder encoder;
  for (const Case& c : g_cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Color32> px = Picture(c.w, c.h, 3);
    PngOptions options;
    options.alpha = c.alpha;
    options.level = c.level;
    options.threads = c.threads;
    std::vector<std::uint8_t> want, got;
    encoder.Encode(px.data(), c.w, c.h, options, want);
    // The filler colour shows up in the file if a row is encoded before the callback has drawn it.
    std::vector<Color32> canvas(px.size(), Color32(9, 9, 9, 9));
    // Counters are atomic because bands may call back from several threads at once; they start at
    // zero.
    std::vector<std::atomic<int>> made(std::size_t(c.h));
    encoder.Encode(canvas.data(), c.w, c.h, options, got, [&](int rowBegin, int rowEnd) {
      for (int y = rowBegin; y < rowEnd; ++y) {
        made[std::size_t(y)].fetch_add(1);
        std::copy_n(px.begin() + std::ptrdiff_t(y) * c.w, c.w, canvas.begin() + std::ptrdiff_t(y) * c.w);
      }
    });
    EXPECT_EQ(got, want);
    // Counts rows never asked for as well as rows asked for twice.
    EXPECT_EQ(std::count_if(made.begin(), made.end(), [](const std::atomic<int>& n) { return n != 1; }), 0);
  }
  std::vector<Color32> canvas(64 * 64);
  std::vector<std::uint8_t> png;
  PngOptions options;
  options.threads = 4;
  try {
    encoder.Encode(canvas.data(), 64, 64, options, png, [](int rowBegin, int) {
      // Only the call that starts at row 0 fails. Its runtime_error must leave Encode as an
      // ImageError that still contains the text.
      if (rowBegin == 0) throw std::runtime_error("no rows today");
    });
    ADD_FAILURE() << "encoded";
  } catch (const engine::ImageError& e) {
    EXPECT_NE(std::string(e.what()).find("no rows today"), std::string::npos) << e.what();
  }
}

TEST(PngEncoder, RefusesSizesPngCannotHold) {
  PngEncoder encoder;
  std::vector<std::uint8_t> png;
  // A single pixel is enough because each size has to be refused before any pixel is read; the
  // widest case would otherwise run far past it.
  const Color32 px{};
  // 1 << 29 is 536870912, a width PNG's header can express, but at four bytes a pixel the row
  // takes 2^31 bytes, one more than a signed 32-bit integer holds.
  for (auto [w, h] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-3, 2}, std::pair{1 << 29, 1}}) {
    try {
      encoder.Encode(&px, w, h, {}, png);
      ADD_FAILURE() << w << "x" << h << " was encoded";
    } catch (const engine::ImageError& e) {
      EXPECT_NE(std::string(e.what()).find("image size " + std::to_string(w) + "x" + std::to_string(h)),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
