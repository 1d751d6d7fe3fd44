// The widget effects on their hot paths: greying a graphic that already has
// its effect material, a circle outline of a 500-glyph text beside the plain
// text's rebuild, and stepping skeleton animations.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/app.h"
#include "core/app_info.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/text/text.h"
#include "widgets/circle_outline.h"
#include "widgets/ui_effect_ins.h"

namespace {

using engine::Ref;

// Member order matters here: the engine is built before the root object and destroyed after it, so
// the root is created and released while the engine exists. The constructor body runs once both
// members are ready, and the destructor resets the app before either of them goes.
struct Screen {
  Screen() {
    App::Init(engine::MakeRef<AppInfo>());
    root->AddComponent<engine::Canvas>();
  }
  ~Screen() { App::Reset(); }

  // Hangs a new object under the canvas root and sizes its RectTransform before the graphic is
  // added, so the graphic starts out with its final size.
  template <class G>
  Ref<G> Add(engine::Vector2 size) {
    Ref<engine::SceneObject> obj = engine::SceneObject::Create("G", root.Get());
    obj->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    return obj->AddComponent<G>();
  }

  engine::Engine engine{engine::EngineConfig{60.0}};
  Ref<engine::SceneObject> root = engine::SceneObject::Create("Canvas");
};

// SetGray on and off again on a graphic whose effect material exists.
void BM_SetGrayOnOwnMaterial(benchmark::State& state) {
  Screen screen;
  Ref<engine::Image> image = screen.Add<engine::Image>({100, 100});
  // Done once outside the loop so that the timed calls find the effect material already made.
  Framework::UIEffectIns::SetGray(image.Get(), true, 1);
  // Starts at false because the image has just been greyed: the first timed call turns grey off,
  // the next turns it on, and no call repeats the state before it.
  bool on = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Framework::UIEffectIns::SetGray(image.Get(), on, 1));
    on = !on;
  }
}
BENCHMARK(BM_SetGrayOnOwnMaterial)->Unit(benchmark::kNanosecond);

// A 500-glyph text rebuilt, plain (0) or with the default circle outline (1).
void BM_TextRebuild500Glyphs(benchmark::State& state) {
  Screen screen;
  Ref<engine::Text> text = screen.Add<engine::Text>({2000, 400});
  // To fit 500 glyphs in the 2000 units of width, each could take only 4 units, too few for a W at
  // size 20. Overflow lets the line run past the rect instead of wrapping.
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  text->SetFontSize(20);
  text->SetText(std::string(500, 'W'));
  if (state.range(0) == 1) text->Owner()->AddComponent<VertexEffects::CircleOutline>();
  // The first rebuild stays out of the timing, along with the one-time work it brings.
  engine::Canvas::ForceUpdateCanvases();
  for (auto _ : state) {
    // Marked dirty on each pass so that the forced update has this text to rebuild.
    text->SetVerticesDirty();
    engine::Canvas::ForceUpdateCanvases();
  }
  state.SetLabel(state.range(0) == 1 ? "circle outline" : "plain");
  state.counters["vertices"] = double(text->CanvasRendererRef().Vertices().size());
}
BENCHMARK(BM_TextRebuild500Glyphs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both rotation tracks end on the angle they start with (0 for armR, -6 for neck), so the
// one-second loop joins without a jump.
const char* kFigure = R"({
  "atlases": [{"texture": "atlas.png"}],
  "bones": [{"name": "root"}, {"name": "legL", "parent": "root", "x": -25, "y": 40},
            {"name": "legR", "parent": "root", "x": 25, "y": 40}, {"name": "neck", "parent": "root", "y": 180},
            {"name": "armL", "parent": "root", "x": -45, "y": 165, "rotation": 200},
            {"name": "armR", "parent": "root", "x": 45, "y": 165, "rotation": -20}],
  "slots": [{"name": "legL", "bone": "legL", "region": [0, 0, 8, 8]}, {"name": "legR", "bone": "legR", "region": [0, 0, 8, 8]},
            {"name": "body", "bone": "root", "region": [0, 0, 8, 8]}, {"name": "armL", "bone": "armL", "region": [0, 0, 8, 8]},
            {"name": "head", "bone": "neck", "region": [0, 0, 8, 8]}, {"name": "armR", "bone": "armR", "region": [0, 0, 8, 8]}],
  "animations": {"wave": {"duration": 1,
    "bones": {"armR": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}, {"time": 1, "angle": 0}]},
              "neck": {"rotate": [{"time": 0, "angle": -6}, {"time": 0.5, "angle": 6}, {"time": 1, "angle": -6}]}},
    "events": [{"time": 0.5, "name": "wave"}]}}
})";

// 100 figures stepped and posed as a frame does; time per figure.
void BM_StepSkeletons(benchmark::State& state) {
  engine::Engine engine{engine::EngineConfig{60.0}};
  Ref<engine::Texture2D> atlas = engine::MakeRef<engine::Texture2D>(8, 8);
  // The resolver ignores the requested name and hands back the 8 by 8 texture, which the slots'
  // regions cover exactly, so no image file is needed.
  Ref<engine::SkeletonData> data = engine::SkeletonData::Parse(
      kFigure, "figure.skeleton", [atlas](const std::string&) { return Ref<engine::Object>(atlas); });
  std::vector<Ref<engine::SkeletonAnimation>> figures;
  for (int i = 0; i < state.range(0); ++i) {
    Ref<engine::SceneObject> obj = engine::SceneObject::Create("Figure");
    // Kept inactive until data, animation name and loop flag are set, so activation finds the
    // component fully configured.
    obj->SetActive(false);
    Ref<engine::SkeletonAnimation> s = obj->AddComponent<engine::SkeletonAnimation>();
    s->SetSkeletonDataAsset(data);
    s->SetAnimationName("wave");
    s->SetLoop(true);
    obj->SetActive(true);
    figures.push_back(s);
  }
  for (auto _ : state)
    for (const Ref<engine::SkeletonAnimation>& s : figures) {
      // Time moves first so that the mesh is built from the new pose; 60 iterations play the
      // animation through once.
      s->State()->Update(1.0f / 60);
      s->UpdateMesh();
    }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // The inverted rate gives time divided by figures stepped: 1,000 iterations of 100 figures in
  // 0.2 s would show 2 microseconds.
  state.counters["time_per_animation"] =
      benchmark::Counter(double(state.iterations() * state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_StepSkeletons)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
