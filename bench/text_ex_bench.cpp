// The text widget's markup, each beside its peer in the same iteration (the
// ratio is the widget's time over the peer's):
//   text_ex_find_mark   FindMark over a 2 KB text with 20 marks, beside a
//                       bare PCRE2 JIT scan of the same pattern over the
//                       same text (goal: at most 3x);
//   text_ex_populate    a full population of a 500-character mixed Chinese
//                       and Latin text with marks (both passes, layout,
//                       boxes), beside the plain engine text laying out the
//                       same glyphs (goal: at most 1.5x) and beside
//                       FreeType's advance lookups for the 500 characters
//                       (the floor).
//   ombrix_bench --benchmark_filter='text_ex'
#define PCRE2_CODE_UNIT_WIDTH 8
#include <benchmark/benchmark.h>
#include <pcre2.h>

#include <chrono>
#include <string>

#include "engine/canvas/canvas.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text.h"
#include "widgets/text_ex.h"

namespace fontbench {
const std::u32string& MixedText500();
std::string MixedText500Utf8();
long FreeTypeAdvanceSum(std::u32string_view text, int size);
}  // namespace fontbench

namespace {

using Clock = std::chrono::steady_clock;
using engine::Ref;

// The mark pattern as the widget compiles it.
constexpr const char* kMarkPattern =
    R"((<u[\s]*(color=#[A-Za-z0-9]+)*[\s]*(>[\s\S]*?<)/u>|<url[\s]*(color=#[A-Za-z0-9]+)*[\s]*(href="[^>]*")*[\s]*(>[\s\S]*?<)/url>|<img[\s]*(width=[0-9]+)*[\s]*(name="[^>]*")+[\s]*(>[\s\S]?<)/img>))";

// About 2 KB: plain sentences with 20 marks among them, a third of each kind.
std::string Text2K() {
  std::string out;
  for (int i = 0; i < 20; ++i) {
    out += "The road north climbs past the old mill and the river bend, ";
    switch (i % 3) {
      case 0:
        out += "<u color=#FFCC00>a marked word</u>";
        break;
      case 1:
        out += "<url href=\"quest_" + std::to_string(i) + "\">the quest</url>";
        break;
      default:
        out +=
            "<img name=\"coin\">"
            "\u3000"
            "</img>";
        break;
    }
    out += " then on. ";
  }
  return out;
}

long BarePcreScan(const pcre2_code* code, pcre2_match_data* data, const std::string& text) {
  long found = 0;
  PCRE2_SIZE start = 0;
  while (pcre2_jit_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0, data, nullptr) > 0) {
    start = pcre2_get_ovector_pointer(data)[1];
    ++found;
  }
  return found;
}

void BM_FindMark2K(benchmark::State& state) {
  engine::Engine engine{engine::EngineConfig{60.0}};
  const std::string text = Text2K();
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kMarkPattern), PCRE2_ZERO_TERMINATED,
                                   PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  Framework::MarkList marks;
  double oursSeconds = 0, pcreSeconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(Framework::FindMark(text, marks, 24, 24, 16));
    const auto middle = Clock::now();
    benchmark::DoNotOptimize(BarePcreScan(code, data, text));
    const auto end = Clock::now();
    oursSeconds += std::chrono::duration<double>(middle - start).count();
    pcreSeconds += std::chrono::duration<double>(end - middle).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["marks"] = static_cast<double>(marks.size());
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["find_mark_us"] = oursSeconds * 1e6 / n;
  state.counters["pcre2_jit_us"] = pcreSeconds * 1e6 / n;
  state.counters["ratio"] = oursSeconds / pcreSeconds;
  Framework::MarkPool::Current().GetToPool(marks);
  pcre2_match_data_free(data);
  pcre2_code_free(code);
}
BENCHMARK(BM_FindMark2K)->Name("text_ex_find_mark")->Unit(benchmark::kMicrosecond);

// The 500 characters with a mark around every fifth word-like run and an
// image now and then (the markup comes on top of the 500).
std::string MarkedMixedText500() {
  const std::string plain = fontbench::MixedText500Utf8();
  std::string out;
  int word = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] == ' ') {
      std::size_t end = plain.find(' ', i + 1);
      if (end == std::string::npos) end = plain.size();
      const std::string run = plain.substr(i + 1, end - i - 1);
      switch (++word % 5) {
        case 0:
          out += " <u>" + run + "</u>";
          break;
        case 2:
          out += " <url href=\"w" + std::to_string(word) + "\">" + run + "</url>";
          break;
        case 4:
          out +=
              " <img name=\"coin\">"
              "\u3000"
              "</img>" +
              run;
          break;
        default:
          out += " " + run;
          break;
      }
      i = end - 1;
    } else {
      out += plain[i];
    }
  }
  return out;
}

template <class T>
Ref<T> AddText(engine::SceneObject& canvas, const std::string& text) {
  Ref<engine::SceneObject> obj = engine::SceneObject::Create("Text", &canvas);
  obj->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 2000});
  Ref<T> t = obj->AddComponent<T>();
  t->SetFontSize(24);
  t->SetText(text);
  return t;
}

void BM_TextExPopulate500(benchmark::State& state) {
  engine::Engine engine{engine::EngineConfig{60.0}};
  Ref<engine::SceneObject> canvas = engine::SceneObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  Ref<Framework::TextEx> rich = AddText<Framework::TextEx>(*canvas, MarkedMixedText500());
  rich->SetUseEx(true);
  engine::Canvas::ForceUpdateCanvases();
  // The plain text lays out what the widget hands to its generator.
  Ref<engine::Text> plain = AddText<engine::Text>(*canvas, rich->cacheText());
  engine::Canvas::ForceUpdateCanvases();
  double richSeconds = 0, plainSeconds = 0, freeTypeSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    rich->CachedTextGenerator().Invalidate();
    rich->UpdateGeometry();
    const auto t1 = Clock::now();
    plain->CachedTextGenerator().Invalidate();
    plain->UpdateGeometry();
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(fontbench::FreeTypeAdvanceSum(fontbench::MixedText500(), 24));
    const auto t3 = Clock::now();
    richSeconds += std::chrono::duration<double>(t1 - t0).count();
    plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    freeTypeSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["marks"] = static_cast<double>(rich->markList().size());
  state.counters["text_ex_us"] = richSeconds * 1e6 / n;
  state.counters["plain_us"] = plainSeconds * 1e6 / n;
  state.counters["freetype_us"] = freeTypeSeconds * 1e6 / n;
  state.counters["ratio_plain"] = richSeconds / plainSeconds;
  state.counters["ratio_freetype"] = richSeconds / freeTypeSeconds;
}
BENCHMARK(BM_TextExPopulate500)->Name("text_ex_populate")->Unit(benchmark::kMicrosecond);

}  // namespace
