// What `ombrix pack` costs on a content tree of 1,000 small files: 300
// scripts, 600 plain files (one bundle each, a third of them grouped by
// bundle.json) and 100 window templates that each refer to two of them.
// Every iteration packs the whole tree and replaces the output folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content_packer.h"
#include "engine/base/file_system.h"
#include "engine/scene/component.h"

// A component that refers to two assets, as a game's components do.
class Holder : public engine::Component {
  OMBRIX_COMPONENT(Holder, engine::Component)
 public:
  engine::Ref<engine::Object> m_a, m_b;
};
OMBRIX_DEFINE_TYPE(Holder, "Bench.Packer.Holder") {
  t.Field("m_a", &Holder::m_a);
  t.Field("m_b", &Holder::m_b);
}

namespace {

namespace fs = std::filesystem;

class BenchTree {
 public:
  BenchTree() {
    std::string pattern = (fs::temp_directory_path() / "ombrix-pack-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    m_root = pattern;
    Put("launch.json", R"({"m_assetVersion": "1.0"})");
    Put("app.json", R"({"version": "1.0.0"})");
    const std::string filler(400, 'x');
    for (int i = 0; i < 300; ++i)
      Put("res/lua/m" + std::to_string(i / 30) + "/mod" + std::to_string(i) + ".lua",
          "local M = {} -- " + filler + "\nreturn M\n");
    for (int i = 0; i < 600; ++i) {
      const std::string folder = i < 200 ? "res/data/group" + std::to_string(i / 50) : "res/data/own";
      Put(folder + "/item" + std::to_string(i) + ".txt", filler + std::to_string(i));
    }
    for (int g = 0; g < 4; ++g)
      Put("res/data/group" + std::to_string(g) + "/bundle.json",
          R"({"name": "res/data/group)" + std::to_string(g) + R"(.ombrix"})");
    for (int i = 0; i < 100; ++i) {
      auto ref = [](int n) { return R"({"asset": "assets/res/data/own/item)" + std::to_string(200 + n) + R"(.txt"})"; };
      Put("res/ui/prefab/win" + std::to_string(i) + ".prefab",
          R"({"name": "Win", "components": [{"type": "Bench.Packer.Holder", "m_a": )" + ref(i) + R"(, "m_b": )" +
              ref(i + 1) + "}]}");
    }
  }
  ~BenchTree() {
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }
  BenchTree(const BenchTree&) = delete;
  BenchTree& operator=(const BenchTree&) = delete;

  fs::path Source() const { return m_root / "src"; }
  fs::path Output() const { return m_root / "out"; }

 private:
  void Put(const std::string& rel, const std::string& text) {
    const fs::path path = Source() / rel;
    engine::FileSystem::CreateDirectories(path.parent_path());
    engine::FileSystem::WriteFile(path, text);
  }

  fs::path m_root;
};

void BM_PackThousandFiles(benchmark::State& state) {
  BenchTree tree;
  for (auto _ : state) {
    const ombrix::PackSummary summary = ombrix::PackContent(tree.Source(), tree.Output());
    benchmark::DoNotOptimize(summary.bundleBytes);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PackThousandFiles)->Unit(benchmark::kMillisecond);

}  // namespace
