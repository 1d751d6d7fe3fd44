// Rect transform layout and camera conversions: the work the renderer and the
// UI do per graphic and per frame. A rect transform derives its layout from
// its parents whenever it is read, so the cost of world corners grows with
// the depth of the UI tree.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/canvas/rect_transform_utility.h"
#include "engine/layout/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace {

// A chain of `depth` stretched rect transforms with a small element at the
// end, as nested windows, panels and lists build up.
engine::Ref<engine::RectTransform> Chain(int depth) {
  engine::Ref<engine::RectTransform> at;
  for (int i = 0; i < depth; ++i) {
    engine::Ref<engine::SceneObject> obj = engine::SceneObject::Create("Level", at ? at->Owner() : nullptr);
    engine::Ref<engine::RectTransform> rect = obj->AddComponent<engine::RectTransform>();
    if (i == 0) {
      rect->SetSizeDelta({1080, 1920});
    } else {
      rect->SetAnchorMin({0, 0});
      rect->SetAnchorMax({1, 1});
      rect->SetSizeDelta({-10, -10});
      rect->SetAnchoredPosition({1, 2});
    }
    at = rect;
  }
  return at;
}

void BM_WorldCorners(benchmark::State& state) {
  engine::Engine engine{engine::EngineConfig{60.0}};
  engine::Ref<engine::RectTransform> leaf = Chain(static_cast<int>(state.range(0)));
  std::array<engine::Vector3, 4> corners;
  for (auto _ : state) {
    leaf->GetWorldCorners(corners);
    benchmark::DoNotOptimize(corners.data());
  }
}
BENCHMARK(BM_WorldCorners)->Arg(4)->Arg(16);

void BM_ScreenPointToLocalPoint(benchmark::State& state) {
  engine::Engine engine{engine::EngineConfig{60.0}};
  engine::Ref<engine::RectTransform> leaf = Chain(8);
  engine::Ref<engine::Camera> camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->GetTransform().SetPosition({0, 0, -1000});
  engine::Vector2 local;
  for (auto _ : state) {
    bool hit = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*leaf, {300, 700}, camera.Get(), local);
    benchmark::DoNotOptimize(hit);
    benchmark::DoNotOptimize(local);
  }
}
BENCHMARK(BM_ScreenPointToLocalPoint);

}  // namespace
