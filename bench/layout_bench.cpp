// The classic list: a scroll view whose content carries a vertical layout
// group and a content size fitter, with 500 items that each lay out an icon
// and a label in a horizontal group (502 layout controllers). A frame where
// nothing changed looks at no controller (rect transforms tell the layout of
// changes), so its cost does not grow with the list; a frame where one item
// is switched off lays the whole list out again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/controls/scroll_rect.h"
#include "engine/layout/content_size_fitter.h"
#include "engine/layout/horizontal_layout_group.h"
#include "engine/layout/layout_element.h"
#include "engine/layout/layout_rebuilder.h"
#include "engine/layout/rect_transform.h"
#include "engine/layout/vertical_layout_group.h"
#include "engine/platform/device.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace {

using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;

struct List {
  Ref<SceneObject> canvas;
  Ref<engine::ScrollRect> scroll;
  Ref<RectTransform> content;
  std::vector<Ref<SceneObject>> items;
};

Ref<RectTransform> Rect(SceneObject& obj, engine::Vector2 size) {
  Ref<RectTransform> rect = obj.AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition({0, 0});
  return rect;
}

List MakeList(int count) {
  List list;
  list.canvas = SceneObject::Create("Canvas");
  list.canvas->AddComponent<engine::Canvas>();
  Ref<SceneObject> view = SceneObject::Create("Scroll", list.canvas.Get());
  Rect(*view, {600, 1200});
  list.scroll = view->AddComponent<engine::ScrollRect>();
  Ref<SceneObject> content = SceneObject::Create("Content", view.Get());
  list.content = Rect(*content, {0, 0});
  list.content->SetAnchorMin({0, 1});
  list.content->SetAnchorMax({1, 1});
  list.content->SetPivot({0.5f, 1});
  content->AddComponent<engine::VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
  content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  list.scroll->SetContent(list.content);
  for (int i = 0; i < count; ++i) {
    Ref<SceneObject> item = SceneObject::Create("Item", content.Get());
    Rect(*item, {600, 100});
    item->AddComponent<engine::LayoutElement>()->SetPreferredHeight(100);
    item->AddComponent<engine::HorizontalLayoutGroup>();
    for (const char* part : {"Icon", "Label"}) {
      Ref<SceneObject> child = SceneObject::Create(part, item.Get());
      Rect(*child, {100, 100});
      child->AddComponent<engine::LayoutElement>()->SetPreferredWidth(100);
    }
    list.items.push_back(item);
  }
  return list;
}

void BM_ListFrameUnchanged(benchmark::State& state) {
  engine::Device::SetScreenSize(1080, 1920);
  {
    engine::Engine eng(engine::EngineConfig{60.0});
    List list = MakeList(static_cast<int>(state.range(0)));
    eng.RunFrame();
    for (auto _ : state) engine::LayoutRebuilder::PerformQueuedRebuilds();
    state.counters["height"] = list.content->Size().y;
    state.counters["ns_per_item"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  engine::Device::Reset();
}
BENCHMARK(BM_ListFrameUnchanged)->Arg(100)->Arg(500)->Arg(2000);

// The fastest of a few 20 ms batches of unchanged frames of a list, in
// nanoseconds per frame.
double UnchangedFrameNs(int count) {
  using Clock = std::chrono::steady_clock;
  engine::Device::SetScreenSize(1080, 1920);
  double best = 0;
  {
    engine::Engine eng(engine::EngineConfig{60.0});
    List list = MakeList(count);
    eng.RunFrame();
    for (int batch = 0; batch < 3; ++batch) {
      long frames = 0;
      const Clock::time_point start = Clock::now();
      Clock::duration spent{};
      while (spent < std::chrono::milliseconds(20)) {
        for (int i = 0; i < 100; ++i) engine::LayoutRebuilder::PerformQueuedRebuilds();
        frames += 100;
        spent = Clock::now() - start;
      }
      const double ns = std::chrono::duration<double, std::nano>(spent).count() / double(frames);
      best = batch == 0 ? ns : std::min(best, ns);
    }
  }
  engine::Device::Reset();
  return best;
}

// The three sizes in one run: the cost per item at each, and the ratios of
// the largest to the smallest cost per item and per frame. With no work per
// item the frame costs the same at every size, so the cost per item falls
// as the list grows.
void BM_ListFrameUnchangedSizes(benchmark::State& state) {
  const std::array<int, 3> sizes = {100, 500, 2000};
  std::array<double, 3> frameNs{};
  for (auto _ : state)
    for (std::size_t i = 0; i < sizes.size(); ++i) frameNs[i] = UnchangedFrameNs(sizes[i]);
  std::array<double, 3> perItem{};
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    perItem[i] = frameNs[i] / sizes[i];
    state.counters["ns_per_item_" + std::to_string(sizes[i])] = perItem[i];
  }
  const auto [minItem, maxItem] = std::minmax_element(perItem.begin(), perItem.end());
  const auto [minFrame, maxFrame] = std::minmax_element(frameNs.begin(), frameNs.end());
  state.counters["per_item_ratio"] = *maxItem / *minItem;
  state.counters["per_frame_ratio"] = *maxFrame / *minFrame;
}
BENCHMARK(BM_ListFrameUnchangedSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ListFrameOneItemToggled(benchmark::State& state) {
  engine::Device::SetScreenSize(1080, 1920);
  {
    engine::Engine eng(engine::EngineConfig{60.0});
    List list = MakeList(static_cast<int>(state.range(0)));
    eng.RunFrame();
    bool on = true;
    for (auto _ : state) {
      on = !on;
      list.items[7]->SetActive(on);
      engine::LayoutRebuilder::PerformQueuedRebuilds();
    }
    state.counters["height"] = list.content->Size().y;
  }
  engine::Device::Reset();
}
BENCHMARK(BM_ListFrameOneItemToggled)->Arg(500);

// A whole engine frame of the list at rest (scripts, canvas update, drawing
// to the frame buffer included).
void BM_ListEngineFrame(benchmark::State& state) {
  engine::Device::SetScreenSize(1080, 1920);
  {
    engine::Engine eng(engine::EngineConfig{60.0});
    List list = MakeList(static_cast<int>(state.range(0)));
    eng.RunFrame();
    for (auto _ : state) eng.RunFrame();
  }
  engine::Device::Reset();
}
BENCHMARK(BM_ListEngineFrame)->Arg(500);

}  // namespace
