// Fonts: what FreeType itself costs to measure a line of mixed Chinese and
// Latin text (the floor any text layout stands on), and what the font adds:
// filling the glyph atlas, and reading glyphs already in it.
//
// The text layout benchmarks beside this file compare with the floor by
// declaring the functions of namespace fontbench below:
//   namespace fontbench { const std::u32string& MixedText500();
//                         std::string MixedText500Utf8();
//                         long FreeTypeAdvanceSum(std::u32string_view text, int size); }
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <string>
#include <string_view>

#include "engine/base/utf8.h"
#include "engine/text/font.h"
#include "engine/text/font_face.h"

namespace fontbench {

// 500 characters of a chat line or quest text: Chinese with Latin words,
// digits, punctuation and spaces mixed in.
const std::u32string& MixedText500() {
  static const std::u32string text = [] {
    const std::u32string piece = U"欢迎来到Ombrix世界！今天的任务: collect 12 gems, 然后回到城镇 (Level 3)。";
    std::u32string s;
    while (s.size() < 500) s += piece;
    s.resize(500);
    return s;
  }();
  return text;
}

std::string MixedText500Utf8() {
  std::string out;
  for (char32_t c : MixedText500()) engine::utf8::Append(out, c);
  return out;
}

// The sum of the advances of `text` at `size` pixels from FreeType alone:
// per character the first default face that has it (its char-map lookup) and
// FT_Get_Advance with the load flags the fonts use. 26.6 pixels.
long FreeTypeAdvanceSum(std::u32string_view text, int size) {
  const auto& faces = engine::FontFace::Defaults();
  for (const auto& face : faces) face->Activate(size);
  long sum = 0;
  for (char32_t ch : text) {
    for (const auto& face : faces) {
      FT_Face ft = face->Handle();
      FT_UInt glyph = FT_Get_Char_Index(ft, ch);
      if (!glyph) continue;
      FT_Fixed advance = 0;
      FT_Get_Advance(ft, glyph, engine::FontFace::LoadFlags(), &advance);
      sum += long(advance >> 10);
      break;
    }
  }
  return sum;
}

}  // namespace fontbench

namespace {

// The floor: FreeType's own advance lookups for 500 characters.
void BM_FreeTypeAdvances500(benchmark::State& state) {
  const std::u32string& text = fontbench::MixedText500();
  for (auto _ : state) benchmark::DoNotOptimize(fontbench::FreeTypeAdvanceSum(text, 24));
  state.SetItemsProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(BM_FreeTypeAdvances500);

// The same text through the font once its glyphs are in the atlas: a request
// that finds everything, then one GetCharacterInfo per character (what a
// layout does per glyph).
void BM_FontCharacterInfo500(benchmark::State& state) {
  engine::Ref<engine::Font> font = engine::Font::Default();
  const std::u32string& text = fontbench::MixedText500();
  font->RequestCharactersInTexture(text, 24);
  engine::CharacterInfo info;
  for (auto _ : state) {
    font->RequestCharactersInTexture(text, 24);
    long sum = 0;
    for (char32_t ch : text) {
      font->GetCharacterInfo(ch, info, 24);
      sum += info.advance;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(BM_FontCharacterInfo500);

// Rendering and packing: the distinct glyphs of the text (about 40) into a
// new font's empty atlas, at a size given by the argument.
void BM_FontFillAtlas(benchmark::State& state) {
  const auto& bytes = *engine::FontFace::Defaults().front()->Bytes();
  const std::u32string& text = fontbench::MixedText500();
  const int size = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    engine::Ref<engine::Font> font = engine::Font::Parse(bytes, "DejaVuSans.ttf");
    font->HasCharacter(U'a');  // opens the face outside the timing
    state.ResumeTiming();
    benchmark::DoNotOptimize(font->RequestCharactersInTexture(text, size));
  }
}
BENCHMARK(BM_FontFillAtlas)->Arg(16)->Arg(48);

}  // namespace
