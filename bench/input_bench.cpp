// What gestures and touch effects cost.
//
//   gesture_frame/script      one frame of the gesture processor with two
//                             moving fingers and 10 Lua listeners of the
//                             two-finger move: the touches fed and settled
//                             (the "Input" stage), then the processor's Update
//   gesture_frame/input_only  the touches fed and settled alone, the floor
//                             of the line above
//   click_effect/shown        a tap that shows a pooled click effect, and the
//                             frame two seconds later that gives it back
//   click_effect/pool_trip    the same template taken from the pool and
//                             given back by hand, beside one such frame
//   click_effect/frame_only   that frame alone (an engine with the effects'
//                             component, the pool and the asset manager)
//
// Each reports time_per_item: the time per frame, or per effect.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "content/asset_manager.h"
#include "content/asset_pool.h"
#include "core/app.h"
#include "engine/assets/bundle_writer.h"
#include "engine/canvas/canvas.h"
#include "engine/layout/rect_transform.h"
#include "engine/lua/lua_callback.h"
#include "engine/lua/lua_error.h"
#include "engine/lua/lua_state.h"
#include "engine/lua/value_types.h"
#include "engine/platform/application.h"
#include "engine/pointer/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "input/gesture_processor.h"
#include "input/mouse_click.h"

// Named: the benchmark files are compiled in batches, where anonymous
// namespaces of two files meet.
namespace input_bench {

using engine::Vector2;

constexpr int kListeners = 10;
const char* const kClick = "res/fx/click.prefab";

void PerItem(benchmark::State& state, std::int64_t itemsPerIteration) {
  const auto items = static_cast<std::int64_t>(state.iterations()) * itemsPerIteration;
  state.SetItemsProcessed(items);
  state.counters["time_per_item"] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Two fingers down, moved apart and back every other frame.
void MoveFingers(std::int64_t frame) {
  const float spread = (frame % 2 == 0) ? 100.0f : 140.0f;
  engine::Input::MoveTouch(0, {540.0f - spread, 960.0f});
  engine::Input::MoveTouch(1, {540.0f + spread, 960.0f});
  engine::Input::Update();
}

void BM_GestureFrame(benchmark::State& state, bool withProcessor) {
  engine::Engine engineInstance{engine::EngineConfig{60.0}};
  engine::lua::LuaState lua;
  lua.DoChunk("calls = 0; function moved(centre, dis) calls = calls + 1 end", "=bench");
  const engine::lua::LuaFunction moved = lua.Global().GetFunction("moved");
  GestureProcessor processor;
  for (int i = 0; i < kListeners; ++i) {
    processor.onDoubleMoving.Add(engine::lua::ToHostCallback(engine::lua::LuaCallback<void(Vector2, float)>(moved)));
  }
  engine::Input::PressTouch(0, {440, 960});
  engine::Input::PressTouch(1, {640, 960});
  engine::Input::Update();
  if (withProcessor) processor.Update();
  std::int64_t frame = 0;
  for (auto _ : state) {
    MoveFingers(++frame);
    if (withProcessor) processor.Update();
  }
  PerItem(state, 1);
  if (withProcessor && lua.Global().Get("calls").AsInteger() != frame * kListeners)
    state.SkipWithError("listeners missed");
}
BENCHMARK_CAPTURE(BM_GestureFrame, script, true)->Name("gesture_frame/script");
BENCHMARK_CAPTURE(BM_GestureFrame, input_only, false)->Name("gesture_frame/input_only");

// A content directory with a small effect template; removed at exit.
struct EffectContent {
  EffectContent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrix-input-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    const std::string effect =
        R"({"name": "Click", "components": [{"type": "Engine.SpriteRenderer"}],
            "children": [{"name": "Inner", "components": [{"type": "Engine.SpriteRenderer"}]}]})";
    engine::BundleWriter writer("res/fx.ombrix");
    writer.Add("assets/res/fx/click.prefab", std::vector<std::uint8_t>(effect.begin(), effect.end()));
    const std::vector<std::uint8_t> bundle = writer.Finish();
    std::filesystem::create_directories(dir / "content/res");
    std::ofstream(dir / "content/res/fx.ombrix", std::ios::binary)
        .write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
  }
  ~EffectContent() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::filesystem::path dir;
};

// An engine whose every frame is two seconds of game time, with the effects'
// component over a screen-filling canvas and the template already pooled.
struct EffectScene {
  EffectScene() {
    static EffectContent g_content;
    engine::Application::Configure({(g_content.dir / "content").string(), (g_content.dir / "data").string()});
    App::Init(engine::MakeRef<AppInfo>());
    App::manifestMapping()->TryAdd(kClick, "res/fx.ombrix");
    engine::Time::SetMaximumDeltaTime(MouseClick::g_returnDelay);
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("UIRoot");
    root->AddComponent<engine::Canvas>();
    engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("MouseClick", root.Get());
    holder->SetActive(false);
    click = holder->AddComponent<MouseClick>();
    click->SetCanvasRoot(root->GetComponent<engine::RectTransform>());
    click->SetClickName(kClick);
    holder->SetActive(true);
    eng.RunFrame();
    click->SingleTouchBegin({540, 960});
    click->SingleTouchEnd({540, 960});  // the first load
    for (int i = 0; i < 3; ++i) eng.RunFrame();
  }
  ~EffectScene() {
    engine::Time::SetMaximumDeltaTime(1.0 / 3.0);
    App::Reset();
    engine::Application::Reset();
  }
  bool Pooled() const {
    engine::Ref<Framework::Pool::AssetPool::AB> record = Framework::Pool::AssetPool::instance()->Find(kClick);
    return record && record->pool().size() == 1 && click->pendingReturns() == 0;
  }
  engine::Engine eng{engine::EngineConfig{1.0 / MouseClick::g_returnDelay}};
  engine::Ref<MouseClick> click;
};

void BM_ClickEffect(benchmark::State& state, int mode) {
  EffectScene scene;
  if (!scene.Pooled()) {
    state.SkipWithError("the effect is not pooled");
    return;
  }
  auto& pool = *Framework::Pool::AssetPool::instance();
  engine::Ref<engine::SceneObject> got;
  auto take = [&got](engine::Ref<engine::SceneObject> go) { got = std::move(go); };
  for (auto _ : state) {
    if (mode == 0) {
      scene.click->SingleTouchBegin({540, 960});
      scene.click->SingleTouchEnd({540, 960});
    } else if (mode == 1) {
      pool.LoadFromPool(kClick, take, false);
      pool.UnloadToPool(got);
    }
    scene.eng.RunFrame();
  }
  PerItem(state, 1);
  if (!scene.Pooled()) state.SkipWithError("the effect did not come back");
}
BENCHMARK_CAPTURE(BM_ClickEffect, shown, 0)->Name("click_effect/shown");
BENCHMARK_CAPTURE(BM_ClickEffect, pool_trip, 1)->Name("click_effect/pool_trip");
BENCHMARK_CAPTURE(BM_ClickEffect, frame_only, 2)->Name("click_effect/frame_only");

}  // namespace input_bench
