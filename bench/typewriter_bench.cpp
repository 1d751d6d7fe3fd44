// One typewriter step of a 500-character mixed Chinese and Latin text with
// marks (underlines, links, inline images, colours and bold words), halfway
// through the run: the text for n characters built from the segments, then
// the widget's rebuild of it (both markup passes, layout, mark boxes), as the
// frame of a step does. Beside it, the start of a run: cutting the text into
// segments once. The tag pattern's greedy part after a tag's name makes the
// stretch from the first <u> (or <url>) to the last </u> one segment whose
// format carries all but the last pair's content, so most of this text
// appears at once and the run has fewer characters than the text.
//   ombrix_bench --benchmark_filter='typewriter'
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/base/utf8.h"
#include "engine/canvas/canvas.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "widgets/text_ex.h"
#include "widgets/typewriter.h"

namespace fontbench {
std::string MixedText500Utf8();
}  // namespace fontbench

namespace {

using Clock = std::chrono::steady_clock;
using engine::Ref;
using Framework::Typewriter;

// The 500 characters with a tag pair around every other word-like run, by
// turns an underline, a link, a colour, bold, and an image before the run.
std::string TypewriterText500() {
  const std::string plain = fontbench::MixedText500Utf8();
  std::string out;
  int word = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] != ' ') {
      out += plain[i];
      continue;
    }
    std::size_t end = plain.find(' ', i + 1);
    if (end == std::string::npos) end = plain.size();
    const std::string run = plain.substr(i + 1, end - i - 1);
    switch (++word % 10) {
      case 1:
        out += " <u>" + run + "</u>";
        break;
      case 3:
        out += " <url href=\"w" + std::to_string(word) + "\">" + run + "</url>";
        break;
      case 5:
        out += " <color=#FFCC00>" + run + "</color>";
        break;
      case 7:
        out += " <b>" + run + "</b>";
        break;
      case 9:
        out += " <img name=\"coin\">\u3000</img>" + run;
        break;
      default:
        out += " " + run;
        break;
    }
    i = end - 1;
  }
  return out;
}

void BM_TypewriterStep500(benchmark::State& state) {
  engine::Engine engine{engine::EngineConfig{60.0}};
  Ref<engine::SceneObject> canvas = engine::SceneObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  Ref<engine::SceneObject> obj = engine::SceneObject::Create("Text", canvas.Get());
  obj->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 2000});
  Ref<Framework::TextEx> text = obj->AddComponent<Framework::TextEx>();
  text->SetFontSize(24);
  text->SetUseEx(true);

  const std::string value = TypewriterText500();
  std::vector<Typewriter> segments;
  const int count = static_cast<int>(engine::utf8::CodePointCount(Typewriter::Find(value, segments)));
  const int n = count / 2;
  std::string shown;
  Typewriter::TextFor(segments, n, shown);
  text->SetText(shown);
  engine::Canvas::ForceUpdateCanvases();  // the glyphs in the atlas

  double buildSeconds = 0, rebuildSeconds = 0, findSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    Typewriter::TextFor(segments, n, shown);
    const auto t1 = Clock::now();
    text->SetText(std::string());  // the step's text is new to the widget
    text->SetText(shown);
    text->CachedTextGenerator().Invalidate();
    text->UpdateGeometry();
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(Typewriter::Find(value, segments));
    const auto t3 = Clock::now();
    buildSeconds += std::chrono::duration<double>(t1 - t0).count();
    rebuildSeconds += std::chrono::duration<double>(t2 - t1).count();
    findSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["characters"] = count;
  state.counters["segments"] = static_cast<double>(segments.size());
  state.counters["marks"] = static_cast<double>(text->markList().size());
  state.counters["step_text_us"] = buildSeconds * 1e6 / iterations;
  state.counters["step_rebuild_us"] = rebuildSeconds * 1e6 / iterations;
  state.counters["run_start_find_us"] = findSeconds * 1e6 / iterations;
  Typewriter::GetToPool(segments);
}
BENCHMARK(BM_TypewriterStep500)->Name("typewriter_step")->Unit(benchmark::kMicrosecond);

}  // namespace
