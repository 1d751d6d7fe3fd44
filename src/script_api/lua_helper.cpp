#include "script_api/lua_helper.h"

#include <filesystem>
#include <stdexcept>

#include "content/asset_extensions.h"
#include "content/asset_manager.h"
#include "content/asset_pool.h"
#include "content/material_pool.h"
#include "content/path_util.h"
#include "content/shader_pool.h"
#include "core/app.h"
#include "core/manifest_mapping_config.h"
#include "engine/assets/asset_bundle.h"
#include "engine/math/layer_mask.h"
#include "engine/platform/application.h"
#include "engine/pointer/event_trigger.h"
#include "engine/skeleton/skeleton_animation.h"
#include "ui/ui_manager.h"
#include "widgets/ui_effect_ins.h"
#include "widgets/ui_root_size.h"

using Framework::PathUtil;
using Framework::Util;
using Framework::OmbrixAsset::AssetManager;

std::string LuaHelper::GetString(const std::string& key, const std::string& defaultValue) {
  return Util::GetString(key, defaultValue);
}
std::int32_t LuaHelper::GetInt(const std::string& key, std::int32_t defaultValue) {
  return Util::GetInt(key, defaultValue);
}
float LuaHelper::GetFloat(const std::string& key, float defaultValue) { return Util::GetFloat(key, defaultValue); }
void LuaHelper::SetString(const std::string& key, const std::string& value) { Util::SetString(key, value); }
void LuaHelper::SetInt(const std::string& key, std::int32_t value) { Util::SetInt(key, value); }
void LuaHelper::SetFloat(const std::string& key, float value) { Util::SetFloat(key, value); }
void LuaHelper::DeleteKey(const std::string& key) { Util::DeleteKey(key); }
void LuaHelper::DeleteAll() { Util::DeleteAll(); }
void LuaHelper::Save() { Util::Save(); }

namespace {
// This text is the stored form of a boolean: SetBool writes it and GetBool compares with it, so
// changing it would make values already saved as true read as false.
const char* BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

bool LuaHelper::GetBool(const std::string& key, bool defaultValue) {
  // The default takes the same text form, so when Util::GetString hands it back the result equals
  // defaultValue. The match is exact: a stored "true" or "1" reads as false, even when
  // defaultValue is true.
  return Util::GetString(key, BoolText(defaultValue)) == "True";
}

void LuaHelper::SetBool(const std::string& key, bool value) { Util::SetString(key, BoolText(value)); }

std::string LuaHelper::GetMD5(const std::string& path) { return Util::GetMD5(path); }

void LuaHelper::WriteAllBytes(const std::string& path, const Framework::Bytes& bytes) {
  Util::WriteAllBytes(path, bytes);
}

namespace {

// The path without trailing "/" and "/." parts (a root stays itself): with
// them the system looks through a link at the end of the path, which must be
// removed as a link instead.
std::filesystem::path WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1) {
    if (path.back() == '/')
      path.pop_back();
    else if (path.ends_with("/."))
      path.pop_back();
    else
      break;
  }
  return path;
}

}  // namespace

void LuaHelper::DeleteFileOrDirectory(const std::string& given, bool cleanDirectory) {
  namespace fs = std::filesystem;
  const fs::path path = WithoutTrailingSeparators(given);
  // symlink_status: a link is looked at as a link, never followed.
  const fs::file_status status = fs::symlink_status(path);
  if (fs::is_directory(status)) {
    std::error_code ec;
    if (fs::equivalent(path, "/", ec))
      throw std::invalid_argument("LuaHelper.DeleteFileOrDirectory: '" + given +
                                  "' is the file system root, which is never deleted");
    if (!cleanDirectory) {
      fs::remove_all(path);
      return;
    }
    std::vector<fs::path> directories;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
      if (entry.is_directory() && !entry.is_symlink())
        directories.push_back(entry.path());
      else
        files.push_back(entry.path());
    }
    for (const fs::path& dir : directories) fs::remove_all(dir);
    for (const fs::path& file : files) fs::remove(file);
  } else if (fs::exists(status)) {
    fs::remove(path);
  }
}

std::string LuaHelper::persistentDataPath() { return PathUtil::persistentDataPath(); }
std::string LuaHelper::GetFileNameWithoutExtension(const std::string& path) {
  return PathUtil::GetFileNameWithoutExtension(path);
}
std::string LuaHelper::Combine(const std::string& path1, const std::string& path2) {
  return PathUtil::Combine(path1, path2);
}

engine::Ref<Framework::IO::ManifestConfig> LuaHelper::StringToManifestConfig(const std::string& text) {
  return Framework::IO::ManifestConfig::Parse(text);
}

void LuaHelper::UpdateManifestConfig(const std::string& text) {
  // Parsing comes first: if it throws, App keeps both the old manifest and the old asset version.
  engine::Ref<Framework::IO::ManifestConfig> manifest = StringToManifestConfig(text);
  // Copied out now because the manifest reference is moved away before the version is set.
  const std::string assetVersion = manifest->assetVersion();
  App::SetManifest(std::move(manifest));
  App::SetAssetVersion(assetVersion);
}

void LuaHelper::UpdateManifestMappingConfig(const std::string& text) {
  App::SetManifestMapping(Framework::IO::ManifestMappingConfig::Parse(text));
}

LuaHelper::AssetHandle LuaHelper::AssetBundleLoad(const std::string& path) {
  return AssetManager::instance()->AssetBundleLoad(path);
}
LuaHelper::AssetHandle LuaHelper::AssetBundleAsyncLoad(const std::string& path, AssetCallback complete) {
  return AssetManager::instance()->AssetBundleAsyncLoad(path, std::move(complete));
}
LuaHelper::AssetHandle LuaHelper::FileAssetLoad(const std::string& path) {
  return AssetManager::instance()->FileAssetLoad(path);
}
LuaHelper::AssetHandle LuaHelper::FileAssetAsyncLoad(const std::string& path, AssetCallback complete) {
  return AssetManager::instance()->FileAssetAsyncLoad(path, std::move(complete));
}
void LuaHelper::UnloadAsset(AssetHandle asset, bool unloadAllLoadedObjects) {
  AssetManager::instance()->UnloadAsset(std::move(asset), unloadAllLoadedObjects);
}
void LuaHelper::UnloadAssets(bool unloadAllLoadedObjects) {
  AssetManager::instance()->UnloadAsset(unloadAllLoadedObjects);
}
LuaHelper::AssetHandle LuaHelper::LoadAsset(const std::string& name, AssetCallback complete, bool async) {
  return Framework::OmbrixAsset::AssetExtensions::LoadAsset(*AssetManager::instance(), name, std::move(complete), async,
                                                            App::abMode());
}

void LuaHelper::AssetBundleLoadFromMemory(Framework::Bytes data, const std::string& name,
                                          const std::function<void(engine::Ref<engine::Object>)>& action) {
  engine::Ref<engine::AssetBundle> bundle = engine::AssetBundle::LoadFromMemory(std::move(data));
  // The destructor runs on return and also when LoadAsset or action throws, so the bundle is
  // unloaded only after action has finished with the asset. IsAlive is tested again there since
  // action may have destroyed the bundle already. The guard is declared after bundle and so is
  // destroyed first, while its reference still holds.
  struct UnloadOnExit {
    engine::Ref<engine::AssetBundle>& bundle;
    ~UnloadOnExit() {
      if (bundle.IsAlive()) bundle->Unload(true);
    }
  } unload{bundle};
  // A bundle that did not load gives an empty reference, and action is still called with it, so
  // callers must test what they get.
  engine::Ref<engine::Object> asset = bundle.IsAlive() ? bundle->LoadAsset(name) : engine::Ref<engine::Object>();
  if (action) action(std::move(asset));
}

void LuaHelper::Quit() { engine::Application::Quit(); }

void LuaHelper::OpenURL(const std::string& url) { engine::Application::OpenURL(url); }

// --- windows ---

namespace {
using Framework::UI::UIManager;

// The manager for requests (made when there is none), or null for queries.
UIManager& Windows() { return *UIManager::instance(); }
// hasInstance is asked first because instance() would create a manager just to answer a question.
UIManager* WindowsIfAny() { return UIManager::hasInstance() ? UIManager::instance().Get() : nullptr; }
}  // namespace

void LuaHelper::ShowUI(const std::string& name, const Framework::UI::UIArgs& args) { Windows().ShowUI(name, args); }
void LuaHelper::ShowUIImmediate(const std::string& name, const Framework::UI::UIArgs& args) {
  Windows().ShowUIImmediate(name, args);
}
// Hiding goes through Windows(), so it creates the manager when none exists, unlike the queries
// below.
void LuaHelper::HideUI(const std::string& name) { Windows().HideUI(name); }
engine::Ref<Framework::UI::UIBase> LuaHelper::GetUIBase(const std::string& name) {
  UIManager* manager = WindowsIfAny();
  return manager ? manager->GetUIBase(name) : engine::Ref<Framework::UI::UIBase>();
}
bool LuaHelper::IsShowUI(const std::string& name) {
  UIManager* manager = WindowsIfAny();
  return manager && manager->IsShow(name);
}
void LuaHelper::ClearUI() { Windows().HideAllUI(true); }
void LuaHelper::RemoveWindowStackData(const std::string& name) { Windows().RemoveWindowStackData(name); }
void LuaHelper::RefreshAllText(std::function<void()> callback) { Windows().RefreshAllText(std::move(callback)); }

engine::Ref<engine::Camera> LuaHelper::uiCamera() {
  UIManager* manager = WindowsIfAny();
  return manager ? manager->uiCamera() : engine::Ref<engine::Camera>();
}
engine::Ref<engine::RectTransform> LuaHelper::uiRoot() {
  UIManager* manager = WindowsIfAny();
  return manager ? manager->uiRoot() : engine::Ref<engine::RectTransform>();
}
engine::Vector2 LuaHelper::GetCanvasSize() { return Framework::UI::UIRootSize().value_or(engine::Vector2::Zero()); }

// --- widget effects ---

void LuaHelper::SetGray(const engine::Ref<engine::Graphic>& graphic, bool enable, float power) {
  Framework::UIEffectIns::SetGray(graphic.Get(), enable, power);
}

void LuaHelper::SetGrayInChildren(const engine::Ref<engine::SceneObject>& go, bool enable, float power) {
  if (!go) return;
  for (const engine::Ref<engine::Graphic>& graphic : go->GetComponentsInChildren<engine::Graphic>(true))
    Framework::UIEffectIns::SetGray(graphic.Get(), enable, power);
}

void LuaHelper::SetKelvoOutline(const engine::Ref<engine::SceneObject>& go, bool outline) {
  if (!go) return;
  const auto skeletons = go->GetComponentsInChildren<engine::SkeletonAnimation>(true);
  if (skeletons.empty()) return;
  Framework::UIEffectIns::SetKelvoOutline(skeletons.front().Get(), outline, engine::Color(1, 0, 0, 1), 6);
}

namespace {
void SetLayerInTree(engine::SceneObject& obj, int layer) {
  obj.SetLayer(layer);
  for (const engine::Ref<engine::SceneObject>& child : obj.Children())
    if (child) SetLayerInTree(*child, layer);
}
}  // namespace

void LuaHelper::ChangeLayer(const engine::Ref<engine::SceneObject>& target, const std::string& layerName) {
  if (!target) return;
  const int layer = engine::LayerMask::NameToLayer(layerName);
  if (layer < 0) throw std::invalid_argument("ChangeLayer: there is no layer named '" + layerName + "'");
  SetLayerInTree(*target, layer);
}

// --- pools ---

void LuaHelper::LoadFromPool(const std::string& name, Framework::Pool::GameObjectCallback complete, bool async) {
  Framework::Pool::AssetPool::instance()->LoadFromPool(name, std::move(complete), async);
}
LuaHelper::AssetHandle LuaHelper::LoadAssetFromPool(const std::string& name, AssetCallback complete, bool async) {
  return Framework::Pool::AssetPool::instance()->LoadAssetFromPool(name, std::move(complete), async);
}
void LuaHelper::LoadObjectFromPool(const std::string& name, Framework::Pool::ObjectCallback complete, bool async) {
  Framework::Pool::AssetPool::instance()->LoadObjectFromPool(name, std::move(complete), async);
}
void LuaHelper::UnloadToPool(const engine::Ref<engine::SceneObject>& go) {
  Framework::Pool::AssetPool::instance()->UnloadToPool(go, "");
}
void LuaHelper::InitShader(const std::vector<engine::Ref<engine::Object>>& shaders) {
  Framework::Pool::ShaderPool::instance().Init(shaders);
}
engine::Ref<engine::Shader> LuaHelper::GetShader(const std::string& name) {
  return Framework::Pool::ShaderPool::instance().GetShader(name);
}
void LuaHelper::InitMaterial(const std::vector<engine::Ref<engine::Object>>& materials) {
  Framework::Pool::MaterialPool::instance().Init(materials);
}

// --- event triggers ---

void LuaHelper::AddEventTrigger(const engine::Ref<engine::SceneObject>& go, engine::EventTriggerType eventTriggerType,
                                EventCallback e) {
  if (!go.IsAlive()) return;
  engine::Ref<engine::EventTrigger> trigger = go->GetComponent<engine::EventTrigger>();
  // The component is added only when the object has none; later calls find it and add their
  // entries to it.
  if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
  // An empty e still makes an entry of this type; only the listener is left out.
  engine::EventTrigger::Entry& entry = trigger->AddEntry(eventTriggerType);
  if (e) entry.callback.AddListener(std::move(e));
}
void LuaHelper::RemoveEventTrigger(const engine::Ref<engine::SceneObject>& go,
                                   engine::EventTriggerType eventTriggerType) {
  if (!go.IsAlive()) return;
  // Without a component there is nothing to remove, so none is added. Removal goes by type: a
  // single callback cannot be named here.
  if (engine::Ref<engine::EventTrigger> trigger = go->GetComponent<engine::EventTrigger>())
    trigger->RemoveEntries(eventTriggerType);
}
void LuaHelper::RemoveAllEventTrigger(const engine::Ref<engine::SceneObject>& go) {
  if (!go.IsAlive()) return;
  // Clears the list but leaves the EventTrigger component on the object, where a later
  // AddEventTrigger finds it.
  if (engine::Ref<engine::EventTrigger> trigger = go->GetComponent<engine::EventTrigger>()) trigger->Triggers().clear();
}
