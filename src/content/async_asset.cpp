#include "content/async_asset.h"

namespace Framework::OmbrixAsset {

AsyncAsset::AsyncAsset(std::string assetName, engine::Ref<OmbrixAsyncAsset> record, AssetCallback action)
    : m_assetName(std::move(assetName)), m_ombrixAsyncAsset(std::move(record)), m_action(std::move(action)) {
  if (m_ombrixAsyncAsset) m_ombrixAsyncAsset->AddRefObj(this);
}

AsyncAsset::~AsyncAsset() {
  if (!m_unloadComplete && m_ombrixAsyncAsset) m_ombrixAsyncAsset->RemoveRefObj(this);
}

std::string AsyncAsset::url() const { return m_ombrixAsyncAsset ? m_ombrixAsyncAsset->url() : std::string(); }
bool AsyncAsset::isDone() { return true; }
float AsyncAsset::progress() const { return 0; }
std::string AsyncAsset::error() const { return "unknown error"; }
std::string AsyncAsset::text() const { return {}; }
Framework::Bytes AsyncAsset::bytes() const { return {}; }
engine::Ref<engine::Object> AsyncAsset::mainAsset() const { return {}; }
void AsyncAsset::Complete() {}
void AsyncAsset::Unload(bool) {}
std::vector<engine::Ref<engine::Object>> AsyncAsset::LoadAllAssets() { return {}; }
engine::Ref<engine::SceneObject> AsyncAsset::Instantiate(const std::string&) { return {}; }
void AsyncAsset::Destroy(const engine::Ref<engine::SceneObject>&) {}

}  // namespace Framework::OmbrixAsset
