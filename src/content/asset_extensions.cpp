/*
 * Builds the asset paths for windows and scripts and sends each request through one helper, Load.
 * LoadUI and LoadLua add a prefix and suffix and go on to LoadAsset, while LoadAsset and
 * LoadFileAsset differ only in the pair of manager methods they hand to Load.
 */
#include "content/asset_extensions.h"

#include "core/app.h"
#include "core/const.h"
#include "engine/base/ascii.h"

namespace Framework::OmbrixAsset {

namespace {

using SyncLoad = engine::Ref<AsyncAsset> (AssetManager::*)(const std::string&);
using AsyncLoad = engine::Ref<AsyncAsset> (AssetManager::*)(const std::string&, AssetCallback);

engine::Ref<AsyncAsset> Load(AssetManager& manager, const std::string& path, AssetCallback complete, bool async,
                             bool abModeOrLua, SyncLoad syncLoad, AsyncLoad asyncLoad) {
  if (!abModeOrLua) return {};
  const std::string lower = engine::AsciiLower(path);
  // The manager keeps the callback with the handle and runs it from its frame step, so it must not
  // also be called here.
  if (async) return (manager.*asyncLoad)(lower, std::move(complete));
  engine::Ref<AsyncAsset> handle = (manager.*syncLoad)(lower);
  // The manager's synchronous methods take no callback, so it runs here, once the handle is
  // complete. The handle is used without a null check because both methods return one even when
  // the load failed; success() tells the callback which it was.
  if (complete) complete(handle->success(), handle);
  return handle;
}

}  // namespace

engine::Ref<AsyncAsset> AssetExtensions::LoadUI(AssetManager& manager, const std::string& path, AssetCallback complete,
                                                bool async) {
  return LoadAsset(manager, Const::LOADUI + path + ".prefab", std::move(complete), async, App::abMode());
}

engine::Ref<AsyncAsset> AssetExtensions::LoadLua(AssetManager& manager, const std::string& path, AssetCallback complete,
                                                 bool async) {
  return LoadAsset(manager, Const::LOADLUA + path + ".bytes", std::move(complete), async, App::abLua());
}

engine::Ref<AsyncAsset> AssetExtensions::LoadAsset(AssetManager& manager, const std::string& path,
                                                   AssetCallback complete, bool async, bool abModeOrLua) {
  return Load(manager, path, std::move(complete), async, abModeOrLua, &AssetManager::AssetBundleLoad,
              &AssetManager::AssetBundleAsyncLoad);
}

engine::Ref<AsyncAsset> AssetExtensions::LoadFileAsset(AssetManager& manager, const std::string& path,
                                                       AssetCallback complete, bool async, bool abModeOrLua) {
  return Load(manager, path, std::move(complete), async, abModeOrLua, &AssetManager::FileAssetLoad,
              &AssetManager::FileAssetAsyncLoad);
}

}  // namespace Framework::OmbrixAsset
