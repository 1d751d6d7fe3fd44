// What the asset pool costs once an asset's instances are pooled:
//
//   pool_load_pooled   LoadFromPool of a name whose instance is idle (handed
//                      out under the pool's object), then UnloadToPool of it
//                      again
//   pool_instantiate   the same template instantiated and destroyed, for
//                      comparison
//
// Both report instances per second (items processed).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/asset_extensions.h"
#include "content/asset_manager.h"
#include "content/asset_pool.h"
#include "core/app.h"
#include "core/manifest_mapping_config.h"
#include "engine/assets/bundle_writer.h"
#include "engine/platform/application.h"
#include "engine/scene/engine.h"
#include "events/schedule.h"

namespace {

const char* const kEffect = "res/fx/effect.prefab";

// A content directory with res/fx.ombrix holding a small template of three
// objects; removed at exit. The application is configured for it by each
// benchmark (another benchmark file may configure its own directory).
struct PoolSetup {
  PoolSetup() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrix-pool-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    const std::string effect = R"({"name": "Effect", "children": [{"name": "Glow"}, {"name": "Spark"}]})";
    engine::BundleWriter writer("res/fx.ombrix");
    writer.Add("assets/res/fx/effect.prefab", std::vector<std::uint8_t>(effect.begin(), effect.end()));
    const std::vector<std::uint8_t> bundle = writer.Finish();
    std::filesystem::create_directories(dir / "content/res");
    std::ofstream(dir / "content/res/fx.ombrix", std::ios::binary)
        .write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
  }
  ~PoolSetup() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  void Install() const {
    engine::Application::Configure({(dir / "content").string(), (dir / "data").string()});
    App::Init(engine::MakeRef<AppInfo>());
    App::manifestMapping()->TryAdd(kEffect, "res/fx.ombrix");
  }
  std::filesystem::path dir;
};

const PoolSetup& PoolContent() {
  static PoolSetup g_setup;
  return g_setup;
}

void BM_PoolLoadPooled(benchmark::State& state) {
  PoolContent().Install();
  engine::Engine engineInstance{engine::EngineConfig{60.0}};
  auto& pool = *Framework::Pool::AssetPool::instance();
  engine::Ref<engine::SceneObject> got;
  auto take = [&got](engine::Ref<engine::SceneObject> go) { got = std::move(go); };
  pool.LoadFromPool(kEffect, take, false);
  if (!got) {
    state.SkipWithError("the template did not load");
    return;
  }
  pool.UnloadToPool(got);
  for (auto _ : state) {
    pool.LoadFromPool(kEffect, take, false);
    pool.UnloadToPool(got);
  }
  state.SetItemsProcessed(state.iterations());
  Framework::Event::Schedule::instance().UnSchedule();
}
BENCHMARK(BM_PoolLoadPooled)->Name("pool_load_pooled");

void BM_PoolInstantiate(benchmark::State& state) {
  PoolContent().Install();
  engine::Engine engineInstance{engine::EngineConfig{60.0}};
  auto handle = Framework::OmbrixAsset::AssetManager::instance()->AssetBundleLoad(kEffect);
  if (!handle->mainAsset()) {
    state.SkipWithError("the template did not load");
    return;
  }
  for (auto _ : state) {
    engine::Ref<engine::SceneObject> go = handle->Instantiate(kEffect);
    engine::Object::DestroyImmediate(go.Raw());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolInstantiate)->Name("pool_instantiate");

}  // namespace
