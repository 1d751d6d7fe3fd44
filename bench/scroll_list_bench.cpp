// The recycling scroll list being dragged: one frame in which the content
// moves by 37 units (what a drag's move does) and the list recycles the
// items that left the viewport, with a pool of 17 items over a viewport of
// 1400 units. The data count must not matter: the frame costs the same for
// 100, 10,000 and 100,000 items, and the run prints the cost per frame at
// each and the ratio of the largest to the smallest (goal: at most 1.1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "core/app.h"
#include "core/app_info.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/layout/rect_transform.h"
#include "engine/platform/device.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "widgets/scroll_rect_ex.h"

namespace {

using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;

struct DraggedList {
  explicit DraggedList(int count) {
    App::Init(engine::MakeRef<AppInfo>());
    canvas->AddComponent<engine::Canvas>();
    Ref<SceneObject> view = SceneObject::Create("List", canvas.Get());
    view->SetActive(false);
    view->AddComponent<RectTransform>()->SetSizeDelta({1000, 1400});
    view->AddComponent<engine::Image>();
    list = view->AddComponent<Framework::ScrollRectEx>();
    content = SceneObject::Create("Content", view.Get())->AddComponent<RectTransform>();
    Ref<SceneObject> item = SceneObject::Create("Item", content->Owner());
    item->AddComponent<RectTransform>()->SetSizeDelta({960, 100});
    item->AddComponent<engine::Image>();
    list->SetContent(content);
    list->SetHorizontal(false);
    list->SetSpacing({0, 10});
    list->SetInertia(false);
    view->SetActive(true);
    // What a script's fill does, cheaply: the item's image takes a colour.
    list->SetOnItemUpdate([this](SceneObject& object, int index) {
      ++fills;
      object.GetComponent<engine::Image>()->SetColor(
          engine::Color(static_cast<float>(index % 7) / 7.0f, 0.5f, 0.5f, 1.0f));
    });
    list->Init(count);
    eng.RunFrame();
  }
  ~DraggedList() { App::Reset(); }

  // One frame of the drag: back and forth between 2000 and 6000 units, so
  // every size sees the same moves, far from the list's ends.
  void Frame() {
    y += dy;
    if (y > 6000 || y < 2000) dy = -dy;
    content->SetAnchoredPosition({0, y});
    eng.RunFrame();
  }

  engine::Engine eng{engine::EngineConfig{60.0}};
  Ref<SceneObject> canvas = SceneObject::Create("Canvas");
  Ref<Framework::ScrollRectEx> list;
  Ref<RectTransform> content;
  float y = 2000;
  float dy = 37;
  long fills = 0;
};

// The fastest of a few 20 ms batches of dragged frames, in nanoseconds per
// frame.
double DraggedFrameNs(int count, double& fillsPerFrame) {
  using Clock = std::chrono::steady_clock;
  engine::Device::SetScreenSize(1080, 1920);
  double best = 0;
  {
    DraggedList dragged(count);
    for (int i = 0; i < 200; ++i) dragged.Frame();  // warm: every item made and filled once
    const long fillsBefore = dragged.fills;
    long framesRun = 0;
    for (int batch = 0; batch < 3; ++batch) {
      long frames = 0;
      const Clock::time_point start = Clock::now();
      Clock::duration spent{};
      while (spent < std::chrono::milliseconds(20)) {
        for (int i = 0; i < 50; ++i) dragged.Frame();
        frames += 50;
        framesRun += 50;
        spent = Clock::now() - start;
      }
      const double ns = std::chrono::duration<double, std::nano>(spent).count() / double(frames);
      best = batch == 0 ? ns : std::min(best, ns);
    }
    fillsPerFrame = double(dragged.fills - fillsBefore) / double(framesRun);
  }
  engine::Device::Reset();
  return best;
}

void BM_ScrollListDraggedFrame(benchmark::State& state) {
  const std::array<int, 3> sizes = {100, 10000, 100000};
  std::array<double, 3> frameNs{};
  double fillsPerFrame = 0;
  for (auto _ : state)
    for (std::size_t i = 0; i < sizes.size(); ++i) frameNs[i] = DraggedFrameNs(sizes[i], fillsPerFrame);
  // About one item in three frames: the drag moves a third of a step.
  state.counters["fills_per_frame"] = fillsPerFrame;
  for (std::size_t i = 0; i < sizes.size(); ++i)
    state.counters["ns_per_frame_" + std::to_string(sizes[i])] = frameNs[i];
  const auto [fastest, slowest] = std::minmax_element(frameNs.begin(), frameNs.end());
  state.counters["ratio"] = *slowest / *fastest;
  state.counters["ratio_100000_to_100"] = frameNs[2] / frameNs[0];
}
BENCHMARK(BM_ScrollListDraggedFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
