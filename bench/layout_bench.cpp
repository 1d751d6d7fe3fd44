// The classic list: a scroll view whose content carries a vertical layout
// group and a content size fitter, with 500 items that each lay out an icon
// and a label in a horizontal group (502 layout controllers). A frame where
// nothing changed costs only the change polling of the controllers; a frame
// where one item is switched off lays the whole list out again.
#include <benchmark/benchmark.h>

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
