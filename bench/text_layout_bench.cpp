// Text layout: a 500-character rich text of mixed Chinese and Latin laid out
// by the text generator (tags, atlas lookups, line breaking, quads). Its floor
// is BM_FreeTypeAdvances500 in font_bench.cpp, FreeType's own advance lookups
// for the same characters at the same size:
//   ombrix_bench --benchmark_filter='TextLayout|FreeTypeAdvances500'
// The text itself comes from there too.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/font.h"
#include "engine/text/text_generator.h"

namespace fontbench {
std::string MixedText500Utf8();
}  // namespace fontbench

namespace {

// The 500 characters with style tags around some of the words (the tags
// come on top of the 500).
std::string RichMixedText500() {
  const std::string plain = fontbench::MixedText500Utf8();
  std::string out;
  int word = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] == ' ') {
      out += (++word % 3 == 0) ? " <color=#FFCC00>" : (word % 3 == 1 ? " <b>" : " <size=30>");
      std::size_t end = plain.find(' ', i + 1);
      if (end == std::string::npos) end = plain.size();
      out.append(plain, i + 1, end - i - 1);
      out += (word % 3 == 0) ? "</color>" : (word % 3 == 1 ? "</b>" : "</size>");
      i = end - 1;
    } else {
      out += plain[i];
    }
  }
  return out;
}

engine::TextGenerationSettings Settings() {
  engine::TextGenerationSettings s;
  s.font = engine::Font::Default();
  s.fontSize = 24;
  s.generationExtents = {600, 2000};
  s.pivot = {0.5f, 0.5f};
  return s;
}

// Lays `text` out again and again, its glyphs already in the atlas (a text
// that changes every frame: a typewriter step, a counter).
void LayOut(benchmark::State& state, const std::string& text) {
  const engine::TextGenerationSettings settings = Settings();
  engine::TextGenerator generator;
  generator.Populate(text, settings);
  for (auto _ : state) {
    generator.Invalidate();
    benchmark::DoNotOptimize(generator.Populate(text, settings));
    benchmark::DoNotOptimize(generator.Verts().data());
  }
  state.counters["glyphs"] = generator.CharacterCountVisible();
  state.counters["lines"] = generator.LineCount();
  state.SetItemsProcessed(state.iterations() * 500);
}

void BM_TextLayoutRichMixed500(benchmark::State& state) { LayOut(state, RichMixedText500()); }
BENCHMARK(BM_TextLayoutRichMixed500)->Unit(benchmark::kMicrosecond);

// The same 500 characters without tags.
void BM_TextLayoutPlainMixed500(benchmark::State& state) { LayOut(state, fontbench::MixedText500Utf8()); }
BENCHMARK(BM_TextLayoutPlainMixed500)->Unit(benchmark::kMicrosecond);

// An unchanged text and settings: the generator keeps its result.
void BM_TextLayoutUnchanged500(benchmark::State& state) {
  const std::string text = RichMixedText500();
  const engine::TextGenerationSettings settings = Settings();
  engine::TextGenerator generator;
  for (auto _ : state) benchmark::DoNotOptimize(generator.Populate(text, settings));
}
BENCHMARK(BM_TextLayoutUnchanged500)->Unit(benchmark::kMicrosecond);

}  // namespace
