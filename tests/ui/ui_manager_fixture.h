// Test support for windows: script content whose Main hands out window tables
// by module path (GetScript returns windows[path]), the default UI scene with
// the window manager on its root, the pool registry, and window templates
// written as bundles "res/ui/<name>.ombrix" holding
// "assets/res/ui/prefab/<name>.prefab".
//
// MakeWindow(name) in Lua registers a table for module "ui.<name>" whose five
// functions append "<name>:<step>[:<args>]" to the global list `calls` and keep
// the last show arguments in `<table>.got` (a stack entry argument is noted as
// "entry(<its saved args joined by '/'>)").
#pragma once

#include <string>
#include <vector>

#include "content/pool_manager.h"
#include "engine/display/default_ui_scene.h"
#include "engine/scene/scene.h"
#include "script_api/script_content.h"
#include "ui/ui_manager.h"

namespace ui_test {

using engine::Ref;
using engine::lua::LuaValue;
using Framework::UI::UIBase;
using Framework::UI::UIData;
using Framework::UI::UIManager;

// Settings of one window template: Window("Bag").Layer("Popup").Dialog().
struct Window {
  explicit Window(std::string n) : name(std::move(n)) {}
  Window& Layer(std::string v) { return layer = std::move(v), *this; }
  Window& Dialog() { return type = "Dialog", *this; }
  Window& DestroyOnHide() { return destroyMode = "Hide", *this; }
  Window& ActiveMode() { return mode = "Active", *this; }
  Window& SortOrder(int v) { return sortOrder = v, *this; }
  Window& WithoutBase() { return withBase = false, *this; }
  Window& Children(std::string json) { return extraChildren = std::move(json), *this; }

  std::string name;
  std::string layer = "Default";
  std::string type = "Window";
  std::string destroyMode = "SceneChange";
  std::string mode = "Layer";
  int sortOrder = 0;
  bool withBase = true;
  std::string extraChildren;  // JSON objects appended to the root's children
};

inline constexpr const char* g_mainSource = R"(
windows = {}
calls = {}
local function text(...)
  local parts = {}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    if type(v) == 'userdata' then
      parts[#parts + 1] = 'entry(' .. table.concat(v.args, '/') .. ')'
    else
      parts[#parts + 1] = tostring(v)
    end
  end
  return table.concat(parts, ',')
end
function MakeWindow(name)
  local w = {}
  local function note(step, ...)
    local args = text(...)
    calls[#calls + 1] = name .. ':' .. step .. (args ~= '' and (':' .. args) or '')
  end
  function w:OnLoad() note('load') end
  function w:OnShow(...) self.got = {...}; note('show', ...) end
  function w:OnUpdate(...) self.got = {...}; note('update', ...) end
  function w:OnHide() note('hide') end
  function w:OnUnload() note('unload') end
  windows['ui.' .. name] = w
  return w
end
function GetScript(path) return windows[path] end
function Start() end
function Update() end
function LateUpdate() end
function FixedUpdate() end
)";

class WindowTest : public testing_support::ScriptContent {
 protected:
  WindowTest() {
    AddModule("Main", g_mainSource);
    Host();
    Framework::Pool::PoolManager::instance()->Create(64);
    scene = engine::BuildDefaultUIScene(1080, 1920);
    manager = UIManager::AttachTo(*scene.uiRoot);
  }

  // Writes the window's template bundle, adds it to the mapping and makes
  // its script table.
  void AddWindow(const Window& w) {
    std::string components;
    if (w.withBase)
      components = R"({"type": "Framework.UI.UIBase", "m_path": "ui/", "m_uiLayer": ")" + w.layer +
                   R"(", "m_uiType": ")" + w.type + R"(", "m_destroyMode": ")" + w.destroyMode +
                   R"(", "m_showOrHideMode": ")" + w.mode + R"(", "m_sortOrder": )" + std::to_string(w.sortOrder) + "}";
    const std::string prefab = R"({"name": ")" + w.name +
                               R"(", "layer": 5, "transform": {"type": "Engine.RectTransform",)"
                               R"( "m_anchorMin": {"Vector2": [0, 0]}, "m_anchorMax": {"Vector2": [1, 1]}},)"
                               R"( "components": [)" +
                               components + R"(], "children": [{"name": "Body"})" + w.extraChildren + "]}";
    const std::string lower = engine::AsciiLower(w.name);
    const std::string bundle = "res/ui/" + lower + ".ombrix";
    const std::string entry = "res/ui/prefab/" + lower + ".prefab";
    engine::BundleWriter writer(bundle);
    writer.Add("assets/" + entry, Framework::Bytes(prefab.begin(), prefab.end()));
    testing_support::WriteFile(content / bundle, writer.Finish());
    mapping += std::string(mapping.empty() ? "" : ",") + "\"" + entry + "\": \"" + bundle + "\"";
    InstallMapping();
    Run("MakeWindow('" + w.name + "')");
  }
  void AddWindows(const std::vector<Window>& windows) {
    for (const Window& w : windows) AddWindow(w);
  }

  std::vector<LuaValue> Run(const std::string& source) { return Lua::instance()->State()->DoString(source); }

  // The calls the window scripts noted since the last look, space-separated.
  std::string Calls() {
    const std::vector<LuaValue> out = Run("local s = table.concat(calls, ' '); calls = {}; return s");
    return std::string(out.at(0).AsString().value_or(""));
  }

  Ref<UIBase> Shown(const std::string& name) { return manager->GetUIBase(name); }
  int Order(const std::string& name) { return Shown(name)->sortingOrder(); }
  // Runs frames until the window is shown (at most `limit`).
  void FramesUntilShown(const std::string& name, int limit = 10) {
    for (int i = 0; i < limit && !manager->IsShow(name); ++i) Frames(1);
  }
  std::vector<std::string> StackNames() const {
    std::vector<std::string> names;
    for (const auto& entry : manager->windowStack()) names.push_back(entry->name());
    return names;
  }

  engine::DefaultUIScene scene;
  Ref<UIManager> manager;
};

}  // namespace ui_test
