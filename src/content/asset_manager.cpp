#include "content/asset_manager.h"

namespace Framework::OmbrixAsset {

OMBRIX_DEFINE_TYPE(AssetManager, "Framework.OmbrixAsset.AssetManager") {}

AssetManager::AssetManager() = default;
AssetManager::~AssetManager() = default;

std::string AssetManager::GetBundlePath(const std::string& path) { return path; }
const std::vector<std::string>& AssetManager::GetDependencies(const std::string&) {
  static const std::vector<std::string> g_none;
  return g_none;
}
engine::Ref<OmbrixAsyncAsset> AssetManager::LoadDependent(const std::string&, bool) { return {}; }
engine::Ref<AsyncAsset> AssetManager::AssetBundleLoad(const std::string& path) {
  return engine::MakeRef<AsyncAsset>(path, nullptr, nullptr);
}
engine::Ref<AsyncAsset> AssetManager::AssetBundleAsyncLoad(const std::string& path, AssetCallback complete) {
  return engine::MakeRef<AsyncAsset>(path, nullptr, std::move(complete));
}
engine::Ref<OmbrixAsyncAsset> AssetManager::LoadFileAsset(const std::string&, bool) { return {}; }
engine::Ref<AsyncAsset> AssetManager::FileAssetLoad(const std::string& path) {
  return engine::MakeRef<AsyncAsset>(path, nullptr, nullptr);
}
engine::Ref<AsyncAsset> AssetManager::FileAssetAsyncLoad(const std::string& path, AssetCallback complete) {
  return engine::MakeRef<AsyncAsset>(path, nullptr, std::move(complete));
}
void AssetManager::Update() {}
void AssetManager::UnloadAsset(engine::Ref<AsyncAsset>, bool) {}
void AssetManager::UnloadAsset(bool) {}
engine::Ref<engine::Object> AssetManager::ResourceLoad(const std::string& path) { return engine::Resources::Load(path); }
engine::Ref<engine::Object> AssetManager::ResourceLoad(const std::string& path, const engine::TypeInfo& type) {
  return engine::Resources::Load(path, type);
}
void AssetManager::OnDestroy() {}
engine::Ref<OmbrixAsyncAsset> AssetManager::LoadDependent(const std::string&, bool, std::vector<std::string>&) {
  return {};
}
void AssetManager::CompleteRecord(const engine::Ref<OmbrixAsyncAsset>&) {}

}  // namespace Framework::OmbrixAsset
