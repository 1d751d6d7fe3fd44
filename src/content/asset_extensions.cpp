#include "content/asset_extensions.h"

namespace Framework::OmbrixAsset {

engine::Ref<AsyncAsset> AssetExtensions::LoadUI(AssetManager& manager, const std::string& path,
                                                AssetCallback complete, bool async) {
  return LoadAsset(manager, "res/ui/prefab/" + path + ".prefab", std::move(complete), async, true);
}
engine::Ref<AsyncAsset> AssetExtensions::LoadLua(AssetManager& manager, const std::string& path,
                                                 AssetCallback complete, bool async) {
  return LoadAsset(manager, "res/lua/" + path + ".bytes", std::move(complete), async, true);
}
engine::Ref<AsyncAsset> AssetExtensions::LoadAsset(AssetManager& manager, const std::string& path,
                                                   AssetCallback complete, bool async, bool abModeOrLua) {
  if (!abModeOrLua) return {};
  if (async) return manager.AssetBundleAsyncLoad(path, std::move(complete));
  auto handle = manager.AssetBundleLoad(path);
  if (complete) complete(handle->success(), handle);
  return handle;
}
engine::Ref<AsyncAsset> AssetExtensions::LoadFileAsset(AssetManager& manager, const std::string& path,
                                                       AssetCallback complete, bool async, bool abModeOrLua) {
  if (!abModeOrLua) return {};
  if (async) return manager.FileAssetAsyncLoad(path, std::move(complete));
  auto handle = manager.FileAssetLoad(path);
  if (complete) complete(handle->success(), handle);
  return handle;
}

}  // namespace Framework::OmbrixAsset
