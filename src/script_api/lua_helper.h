// LuaHelper: the script facade, one flat list of static members that the
// scripts call by name. Most forward to another part of the host in one
// call (stored preferences and files to Framework::Util, paths to
// Framework::PathUtil, manifests to the content manifests and App, loads to
// the asset manager, quitting and addresses to engine::Application); the rest
// do a small piece of work of their own. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "content/asset_pool.h"
#include "content/async_asset.h"
#include "core/manifest_config.h"
#include "core/script_value_lua.h"
#include "core/util.h"
#include "engine/base/object.h"
#include "engine/canvas/graphic.h"
#include "engine/graphics/shader.h"
#include "engine/layout/rect_transform.h"
#include "engine/math/vector2.h"
#include "engine/pointer/base_event_data.h"
#include "engine/pointer/event_interfaces.h"
#include "engine/render/camera.h"
#include "ui/ui_base.h"

class LuaHelper {
 public:
  // Always false: the host never runs inside an editor.
  static bool isEditor() { return false; }

  // Stored preferences (Framework::Util: each key stored under its MD5 text).
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
  static float GetFloat(const std::string& key, float defaultValue);
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, std::int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
  // The preference read as text, with the default written "True" or
  // "False": true exactly when the stored text is "True" (case-sensitive).
  static bool GetBool(const std::string& key, bool defaultValue);
  // Stores the text "True" or "False".
  static void SetBool(const std::string& key, bool value);

  // The MD5 digest text of a file's contents; "" when there is no file.
  static std::string GetMD5(const std::string& path);
  // Creates the directory, replaces the file, writes the bytes.
  static void WriteAllBytes(const std::string& path, const Framework::Bytes& bytes);
  // A directory at the path: deleted with everything in it, or, with
  // cleanDirectory, emptied (each subdirectory with its contents, then each
  // file) and kept. Otherwise a file at the path is deleted; otherwise
  // nothing happens. Symbolic links are removed as links: what they point to
  // is never touched, so nothing outside the directory is deleted (also when
  // the path ends in "/" or "/."). The file system root is refused with
  // std::invalid_argument.
  static void DeleteFileOrDirectory(const std::string& path, bool cleanDirectory);

  // Paths (Framework::PathUtil).
  static std::string persistentDataPath();
  static std::string GetFileNameWithoutExtension(const std::string& path);
  static std::string Combine(const std::string& path1, const std::string& path2);

  // Manifests from their JSON text; a malformed text raises engine::JsonError
  // naming "Manifest.json" or "ManifestMapping.json" and where, and installs
  // nothing.
  static engine::Ref<Framework::IO::ManifestConfig> StringToManifestConfig(const std::string& text);
  // Makes the manifest App.manifest and its assetVersion App.assetVersion.
  static void UpdateManifestConfig(const std::string& text);
  // Makes the mapping App.manifestMapping.
  static void UpdateManifestMappingConfig(const std::string& text);

  // The asset manager's loads and unloads (paths unchanged).
  using AssetCallback = Framework::OmbrixAsset::AssetCallback;
  using AssetHandle = engine::Ref<Framework::OmbrixAsset::AsyncAsset>;
  static AssetHandle AssetBundleLoad(const std::string& path);
  static AssetHandle AssetBundleAsyncLoad(const std::string& path, AssetCallback complete);
  static AssetHandle FileAssetLoad(const std::string& path);
  static AssetHandle FileAssetAsyncLoad(const std::string& path, AssetCallback complete);
  static void UnloadAsset(AssetHandle asset, bool unloadAllLoadedObjects);
  // Unloads every handle and forgets every record.
  static void UnloadAssets(bool unloadAllLoadedObjects);
  // AssetExtensions::LoadAsset (the path lower-cased) with App.abMode.
  static AssetHandle LoadAsset(const std::string& name, AssetCallback complete, bool async);

  // Opens a bundle from the bytes, calls `action` with its asset `name` (null
  // when the bundle has no such asset or cannot be opened, which the bundle
  // layer logs), then unloads the bundle with every object loaded from it,
  // also when `action` raises an error. The asset is valid only inside
  // `action`.
  static void AssetBundleLoadFromMemory(Framework::Bytes data, const std::string& name,
                                        const std::function<void(engine::Ref<engine::Object>)>& action);

  // The window manager (Framework::UI::UIManager::instance()).
  static void ShowUI(const std::string& name, const Framework::UI::UIArgs& args);
  static void ShowUIImmediate(const std::string& name, const Framework::UI::UIArgs& args);
  static void HideUI(const std::string& name);
  static engine::Ref<Framework::UI::UIBase> GetUIBase(const std::string& name);
  static bool IsShowUI(const std::string& name);
  // Hides and destroys every window and empties the window stack.
  static void ClearUI();
  static void RemoveWindowStackData(const std::string& name);
  static void RefreshAllText(std::function<void()> callback);
  // The manager's UI camera and UI root (none without a manager), and the
  // UI root's width and height ((0, 0) without one).
  static engine::Ref<engine::Camera> uiCamera();
  static engine::Ref<engine::RectTransform> uiRoot();
  static engine::Vector2 GetCanvasSize();

  // Widget effects (Framework::UIEffectIns). SetGray follows the widgets'
  // grey rule (un-greying reaches only a "UI/UIEffect" material);
  // SetGrayInChildren applies it to every graphic under the object, inactive
  // ones included. SetKelvoOutline switches the outline of the first
  // skeletal animation under the object (inactive ones included), red, 6
  // pixels wide. Absent objects change nothing.
  static void SetGray(const engine::Ref<engine::Graphic>& graphic, bool enable, float power);
  static void SetGrayInChildren(const engine::Ref<engine::SceneObject>& go, bool enable, float power);
  static void SetKelvoOutline(const engine::Ref<engine::SceneObject>& go, bool outline);
  // Puts the object and its whole subtree on the layer of that name; an
  // unknown name raises std::invalid_argument and changes nothing.
  static void ChangeLayer(const engine::Ref<engine::SceneObject>& target, const std::string& layerName);

  // The asset pool of instances (Framework::Pool::AssetPool::instance()).
  static void LoadFromPool(const std::string& name, Framework::Pool::GameObjectCallback complete, bool async);
  static AssetHandle LoadAssetFromPool(const std::string& name, AssetCallback complete, bool async);
  static void LoadObjectFromPool(const std::string& name, Framework::Pool::ObjectCallback complete, bool async);
  // Returns the instance to the pool of its own name.
  static void UnloadToPool(const engine::Ref<engine::SceneObject>& go);
  // The shader and material registries.
  static void InitShader(const std::vector<engine::Ref<engine::Object>>& shaders);
  static engine::Ref<engine::Shader> GetShader(const std::string& name);
  static void InitMaterial(const std::vector<engine::Ref<engine::Object>>& materials);

  // Event triggers of a scene object (none: nothing happens). Add appends a
  // new entry of that type holding `e` (the component is added when
  // missing); entries are never merged. Remove takes away every entry of the
  // type, RemoveAll every entry; the component stays.
  using EventCallback = std::function<void(engine::BaseEventData&)>;
  static void AddEventTrigger(const engine::Ref<engine::SceneObject>& go, engine::EventTriggerType eventTriggerType,
                              EventCallback e);
  static void RemoveEventTrigger(const engine::Ref<engine::SceneObject>& go, engine::EventTriggerType eventTriggerType);
  static void RemoveAllEventTrigger(const engine::Ref<engine::SceneObject>& go);

  // Ends the application after the current frame.
  static void Quit();
  // Asks the system to open the address.
  static void OpenURL(const std::string& url);
};

namespace engine::lua {
class LuaState;
}

namespace script_api {
// Publishes LuaHelper to scripts; see lua_helper_lua.cpp.
void BindLuaHelper(engine::lua::LuaState& state);
}  // namespace script_api
