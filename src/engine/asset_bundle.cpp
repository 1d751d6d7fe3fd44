/*
 * Starts bundle and asset loads by handing out request objects that do their work when first asked
 * for the result. The blocking loads use the same requests and ask at once, so both ways share one
 * path through AssetBundleCreateRequest and Open. A null reference is a possible result of a load,
 * so callers check for it before use.
 */
#include "engine/asset_bundle.h"

#include "engine/log.h"

namespace engine {

class BundleArchive {};

AssetBundle::AssetBundle(std::unique_ptr<BundleArchive> archive, std::string bundleName, bool streamedScene)
    : m_archive(std::move(archive)), m_bundleName(std::move(bundleName)), m_streamedScene(streamedScene) {}
// Defined after BundleArchive because destroying the unique_ptr member needs the complete type.
AssetBundle::~AssetBundle() = default;
Ref<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string path) {
  return Ref<AssetBundleCreateRequest>(new AssetBundleCreateRequest(std::move(path), {}, false));
}
// The true flag, not the presence of bytes, marks a memory load, so an empty array is still
// treated as memory and never as a path.
Ref<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<std::uint8_t> bytes) {
  return Ref<AssetBundleCreateRequest>(new AssetBundleCreateRequest({}, std::move(bytes), true));
}
// Asking the temporary request for its bundle runs the load before this returns.
Ref<AssetBundle> AssetBundle::LoadFromFile(std::string path) { return LoadFromFileAsync(std::move(path))->assetBundle(); }
Ref<AssetBundle> AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes) {
  return LoadFromMemoryAsync(std::move(bytes))->assetBundle();
}
bool AssetBundle::Contains(const std::string&) const { return false; }
std::vector<std::string> AssetBundle::GetAllAssetNames() const { return {}; }
Ref<Object> AssetBundle::LoadAsset(const std::string&) { return nullptr; }
Ref<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& assetName) {
  // The request takes its own reference to this bundle and gives it up once its load has finished.
  return Ref<AssetBundleRequest>(new AssetBundleRequest(Ref<AssetBundle>(this), assetName));
}
std::vector<Ref<Object>> AssetBundle::LoadAllAssets() { return {}; }
void AssetBundle::Unload(bool) {}
std::vector<Ref<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return {}; }
Ref<Object> AssetBundle::FindLoadedAsset(const std::string&) { return nullptr; }
void AssetBundle::OnDestroyObject() {}
Ref<AssetBundle> AssetBundle::Open(std::unique_ptr<BundleArchive>, const std::string&) { return nullptr; }
Ref<Object> AssetBundle::ReadEntry(const std::string&) { return nullptr; }
void AssetBundle::Close(bool) {}

}  // namespace engine
