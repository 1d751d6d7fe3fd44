// What the window manager costs with a real script host and content:
//
//   window_show_hide/N   showing and hiding a loaded dialog (sorting pass,
//                        layer switch, the script's OnShow and OnHide) with N
//                        other shown dialogs on its layer
//   window_open_close    opening a window from its bundle through load,
//                        instantiate and binding (OnLoad, OnShow) and closing
//                        it with destruction and the bundle's unload
//
// Both report windows per second (items processed); the time per iteration
// is one show and one hide.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/pool_manager.h"
#include "core/app.h"
#include "core/lua_host.h"
#include "core/manifest_mapping_config.h"
#include "core/util.h"
#include "engine/assets/bundle_writer.h"
#include "engine/base/log.h"
#include "engine/display/default_ui_scene.h"
#include "engine/platform/application.h"
#include "engine/scene/engine.h"
#include "ui/ui_manager.h"

namespace {

using Framework::Bytes;
using Framework::UI::UIManager;

constexpr const char* g_main = R"(
windows = {}
local function window()
  local w = {}
  function w:OnLoad() end
  function w:OnShow(...) self.shown = (self.shown or 0) + 1 end
  function w:OnUpdate(...) end
  function w:OnHide() end
  function w:OnUnload() end
  return w
end
function GetScript(path)
  windows[path] = windows[path] or window()
  return windows[path]
end
function Start() end function Update() end function LateUpdate() end function FixedUpdate() end
)";

// Main, and window templates "w0" ... "w16" (dialogs; "closing" is
// destroyed when hidden), each in its own bundle; removed at exit.
struct WindowSetup {
  WindowSetup() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrix-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    Bytes main(g_main, g_main + std::char_traits<char>::length(g_main));
    Framework::Util::SimpleEncrypt(main);
    Add("res/lua/main.ombrix", "assets/res/lua/main.bytes", main);
    std::string mapping = R"("res/lua/main.bytes": "res/lua/main.ombrix")";
    for (int i = 0; i <= 17; ++i) {
      const std::string name = i == 17 ? "closing" : "w" + std::to_string(i);
      const std::string prefab =
          R"({"name": ")" + name +
          R"(", "transform": {"type": "Engine.RectTransform"}, "components": [)"
          R"({"type": "Framework.UI.UIBase", "m_path": "ui/", "m_uiType": "Dialog", "m_destroyMode": ")" +
          std::string(i == 17 ? "Hide" : "SceneChange") +
          R"("}], "children": [{"name": "Body", "children": [{"name": "Icon"}, {"name": "Label"}]}]})";
      const std::string entry = "res/ui/prefab/" + name + ".prefab";
      Add("res/ui/" + name + ".ombrix", "assets/" + entry, Bytes(prefab.begin(), prefab.end()));
      mapping += std::string(mapping.empty() ? "" : ",") + "\"" + entry + "\": \"res/ui/" + name + ".ombrix\"";
    }
    engine::Application::Configure({(dir / "content").string(), (dir / "data").string()});
    App::Init(engine::MakeRef<AppInfo>());
    App::SetManifestMapping(Framework::IO::ManifestMappingConfig::Parse("{\"data\": {" + mapping + "}}"));
    engine::Log::SetEnabled(false);
  }
  ~WindowSetup() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  void Add(const std::string& bundle, const std::string& entry, const Bytes& bytes) {
    engine::BundleWriter writer(bundle);
    writer.Add(entry, bytes);
    const Bytes out = writer.Finish();
    const std::filesystem::path path = dir / "content" / bundle;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  }

  std::filesystem::path dir;
};

// An engine with the script host, the pool registry and the default UI scene
// with its manager, for the length of one benchmark function.
struct WindowWorld {
  WindowWorld() {
    static WindowSetup g_setup;
    Lua::instance();
    Framework::Pool::PoolManager::instance()->Create(64);
    scene = engine::BuildDefaultUIScene(1080, 1920);
    manager = UIManager::AttachTo(*scene.uiRoot);
  }

  engine::Engine eng{engine::EngineConfig{60.0}};
  engine::DefaultUIScene scene;
  engine::Ref<UIManager> manager;
};

void BM_WindowShowHide(benchmark::State& state) {
  WindowWorld world;
  UIManager& manager = *world.manager;
  for (int i = 1; i <= state.range(0); ++i) manager.ShowUIImmediate("w" + std::to_string(i), {});
  manager.ShowUIImmediate("w0", {});
  manager.HideUI("w0");
  for (auto _ : state) {
    manager.ShowUIImmediate("w0", {});
    manager.HideUI("w0");
  }
  if (!manager.GetUIBase("w0")) state.SkipWithError("the window did not load");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WindowShowHide)->Name("window_show_hide")->Arg(0)->Arg(16);

void BM_WindowOpenClose(benchmark::State& state) {
  WindowWorld world;
  UIManager& manager = *world.manager;
  for (auto _ : state) {
    manager.ShowUIImmediate("closing", {});
    if (!manager.IsShow("closing")) {
      state.SkipWithError("the window did not open");
      break;
    }
    manager.HideUI("closing");
    state.PauseTiming();
    world.eng.RunFrame();  // the deferred destruction of the instance
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WindowOpenClose)->Name("window_open_close");

}  // namespace
