// A raycast through the event system over one overlay canvas of 200
// overlapping graphics, as a tap on a busy window does.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/layout/rect_transform.h"
#include "engine/platform/device.h"
#include "engine/pointer/event_system.h"
#include "engine/pointer/graphic_raycaster.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

// Builds a one-canvas scene by hand, updates it once without running a frame, then times
// RaycastAll alone with one fixed pointer position. Setup stays outside the timed loop, and the
// hit count is reported beside the time, so a run that hit nothing can't pass for a fast one.
static void BM_RaycastAll200Graphics(benchmark::State& state) {
  engine::Device::SetScreenSize(1080, 1920);
  {
    engine::Engine eng(engine::EngineConfig{60.0});
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    for (int i = 0; i < 200; ++i) {
      engine::Ref<engine::SceneObject> obj = engine::SceneObject::Create("G", root.Get());
      engine::Ref<engine::RectTransform> rect = obj->AddComponent<engine::RectTransform>();
      // Sides run from 200 to 399 and no position is set, so the graphics differ only in size.
      rect->SetSizeDelta({static_cast<float>(200 + i), static_cast<float>(200 + i)});
      obj->AddComponent<engine::Graphic>();
    }
    engine::Ref<engine::EventSystem> system =
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Canvas::ForceUpdateCanvases();
    engine::Ref<engine::PointerEventData> data = engine::MakeRef<engine::PointerEventData>(system.Get());
    // The middle of the 1080x1920 screen: 1080 / 2 = 540, 1920 / 2 = 960.
    data->position = {540, 960};
    std::vector<engine::RaycastResult> hits;
    for (auto _ : state) {
      system->RaycastAll(*data, hits);
      benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
    // The time of one raycast shared among its graphics (goal: 0.15 us).
    state.counters["per_graphic"] =
        benchmark::Counter(200, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
  // The inner block has ended, so the engine and the scene references are gone before the device
  // changes under them.
  engine::Device::Reset();
}
BENCHMARK(BM_RaycastAll200Graphics);
