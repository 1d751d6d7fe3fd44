// What loading a small Lua module through the content path costs, beside
// reading the same bytes from a plain file:
//
//   content_load_lua   AssetExtensions::LoadLua (mapping, bundle open, object
//                      load), byte complement restored, handle unloaded with
//                      its bundle
//   content_plain_read the module's scrambled bytes read from a file and
//                      complemented
//
// Both report loads per second (items processed).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/asset_extensions.h"
#include "content/asset_manager.h"
#include "core/app.h"
#include "core/util.h"
#include "engine/assets/bundle_writer.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/scene/engine.h"

namespace {

using Framework::Bytes;
using Framework::Util;

// A content directory with res/lua/main.ombrix and the same module as a
// plain file, an engine and the launch settings; removed at exit.
struct ContentSetup {
  ContentSetup() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrix-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    std::string module = "local M = {}\n";
    for (int i = 0; i < 40; ++i)
      module += "function M.f" + std::to_string(i) + "(x) return x + " + std::to_string(i) + " end\n";
    module += "return M\n";
    Bytes scrambled(module.begin(), module.end());
    Util::SimpleEncrypt(scrambled);
    engine::BundleWriter writer("res/lua/main.ombrix");
    writer.Add("assets/res/lua/main.bytes", scrambled);
    const Bytes bundle = writer.Finish();
    std::filesystem::create_directories(dir / "content/res/lua");
    Write(dir / "content/res/lua/main.ombrix", bundle);
    Write(dir / "main.bytes", scrambled);
    engine::Application::Configure({(dir / "content").string(), (dir / "data").string()});
    App::Init(engine::MakeRef<AppInfo>());
  }
  ~ContentSetup() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  static void Write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path dir;
};

ContentSetup& Setup() {
  static ContentSetup g_setup;
  return g_setup;
}

void BM_ContentLoadLua(benchmark::State& state) {
  Setup();
  // Each benchmark that needs scene objects runs its own engine (one at a
  // time), so none may outlive its function.
  engine::Engine engineInstance{engine::EngineConfig{60.0}};
  auto& manager = *Framework::OmbrixAsset::AssetManager::instance();
  for (auto _ : state) {
    auto handle = Framework::OmbrixAsset::AssetExtensions::LoadLua(manager, "main", nullptr, false);
    Bytes bytes = handle->bytes();
    Util::SimpleDecrypt(bytes);
    benchmark::DoNotOptimize(bytes.data());
    manager.UnloadAsset(handle, true);
    if (bytes.empty()) state.SkipWithError("the module did not load");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ContentLoadLua)->Name("content_load_lua");

void BM_ContentPlainRead(benchmark::State& state) {
  const std::filesystem::path file = Setup().dir / "main.bytes";
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Util::SimpleDecrypt(bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ContentPlainRead)->Name("content_plain_read");

}  // namespace
