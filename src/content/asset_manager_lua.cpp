#include "content/asset_manager.h"
#include "content/content_lua.h"
#include "content/string_map_lua.h"
#include "core/component_singleton_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/lua_callback.h"

namespace content {

using engine::lua::ClassBinding;
using Framework::OmbrixAsset::AssetManager;
using Framework::OmbrixAsset::AsyncAsset;

namespace {

using LuaAssetCallback = engine::lua::LuaCallback<void(bool, engine::Ref<AsyncAsset>)>;
}  // namespace

void BindAssetManager(engine::lua::LuaState& state) {
  /// @lua class Framework.OmbrixAsset.AssetManager
  /// Loads content from bundles and raw files (AssetManager.instance). Paths
  /// are taken unchanged; asynchronous loads complete one per frame step, in
  /// request order.
  auto binding = ClassBinding<AssetManager>(state, "Framework.OmbrixAsset.AssetManager");
  core::BindComponentSingletonStatics(binding);
  binding
      /// @lua Framework.OmbrixAsset.AssetManager:GetBundlePath(path: string) -> string
      /// The bundle an asset path lives in (App.manifestMapping).
      .Method("GetBundlePath", [](AssetManager&, const std::string& path) { return AssetManager::GetBundlePath(path); })
      /// @lua Framework.OmbrixAsset.AssetManager:GetDependencies(path: string) -> string[]
      .Method("GetDependencies",
              [](AssetManager&, const std::string& path) { return AssetManager::GetDependencies(path); })
      /// @lua Framework.OmbrixAsset.AssetManager:LoadDependent(path: string, asyncLoad: boolean) -> Framework.OmbrixAsset.OmbrixAsyncAsset
      /// The record of the asset's bundle, with its dependencies loaded.
      .Method("LoadDependent",
              [](AssetManager& m, const std::string& path, bool asyncLoad) { return m.LoadDependent(path, asyncLoad); })
      /// @lua Framework.OmbrixAsset.AssetManager:AssetBundleLoad(path: string) -> Framework.OmbrixAsset.AsyncAsset
      /// A completed handle, loaded now.
      .Method("AssetBundleLoad", &AssetManager::AssetBundleLoad)
      /// @lua Framework.OmbrixAsset.AssetManager:AssetBundleAsyncLoad(path: string, complete: function(success: boolean, handle: Framework.OmbrixAsset.AsyncAsset)|nil) -> Framework.OmbrixAsset.AsyncAsset
      /// A handle that a later frame step completes, calling `complete`.
      .Method("AssetBundleAsyncLoad",
              [](AssetManager& m, const std::string& path, LuaAssetCallback complete) {
                return m.AssetBundleAsyncLoad(path, engine::lua::ToHostCallback(std::move(complete)));
              })
      /// @lua Framework.OmbrixAsset.AssetManager:LoadFileAsset(path: string, asyncLoad: boolean) -> Framework.OmbrixAsset.OmbrixAsyncAsset
      /// The record of a raw file.
      .Method("LoadFileAsset",
              [](AssetManager& m, const std::string& path, bool asyncLoad) { return m.LoadFileAsset(path, asyncLoad); })
      /// @lua Framework.OmbrixAsset.AssetManager:FileAssetLoad(path: string) -> Framework.OmbrixAsset.AsyncAsset
      /// A completed handle for a raw file (waits for the request, at most
      /// the manager's bound, then fails with "Request timeout").
      .Method("FileAssetLoad", &AssetManager::FileAssetLoad)
      /// @lua Framework.OmbrixAsset.AssetManager:FileAssetAsyncLoad(path: string, complete: function(success: boolean, handle: Framework.OmbrixAsset.AsyncAsset)|nil) -> Framework.OmbrixAsset.AsyncAsset
      .Method("FileAssetAsyncLoad",
              [](AssetManager& m, const std::string& path, LuaAssetCallback complete) {
                return m.FileAssetAsyncLoad(path, engine::lua::ToHostCallback(std::move(complete)));
              })
      /// @lua Framework.OmbrixAsset.AssetManager:Update()
      /// The frame step.
      .Method("Update", [](AssetManager& m) { m.Update(); })
      /// @lua Framework.OmbrixAsset.AssetManager:UnloadAsset(asset: Framework.OmbrixAsset.AsyncAsset|boolean, unloadAllLoadedObjects: boolean|nil)
      /// With a handle: unloads that handle. With only the flag: unloads every
      /// handle and forgets every record.
      .Method("UnloadAsset",
              [](AssetManager& m, engine::Ref<AsyncAsset> asset, bool unloadAll) { m.UnloadAsset(asset, unloadAll); })
      .Method("UnloadAsset", [](AssetManager& m, bool unloadAll) { m.UnloadAsset(unloadAll); })
      /// @lua Framework.OmbrixAsset.AssetManager:ResourceLoad(path: string) -> Object|nil
      /// An object of the built-in resources.
      .Method("ResourceLoad", [](AssetManager&, const std::string& path) { return AssetManager::ResourceLoad(path); })
      /// @lua Framework.OmbrixAsset.AssetManager:GetAllComplete() -> table<string, Framework.OmbrixAsset.OmbrixAsyncAsset>
      /// The completed records by path (a copy of the table).
      .Method("GetAllComplete", [](const AssetManager& m) { return m.GetAllComplete(); })
      /// @lua Framework.OmbrixAsset.AssetManager:GetAllLoading() -> table<string, Framework.OmbrixAsset.OmbrixAsyncAsset>
      .Method("GetAllLoading", [](const AssetManager& m) { return m.GetAllLoading(); })
      /// @lua Framework.OmbrixAsset.AssetManager.isAllowload: boolean (RW)
      /// While false the frame step does nothing (synchronous loads still work).
      .Property("isAllowload", &AssetManager::isAllowload, &AssetManager::SetIsAllowload)
      /// @lua Framework.OmbrixAsset.AssetManager.maxLoader: integer (RW)
      /// Loading records visited per frame step.
      .Property("maxLoader", &AssetManager::maxLoader, &AssetManager::SetMaxLoader)
      .Register();
}

}  // namespace content
