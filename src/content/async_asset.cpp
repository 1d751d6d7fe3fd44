/*
 * Gives one caller a view of a record that other handles may share, adding the asset name, the
 * callback and, for bundles, a second load step. Polling isDone drives that step: once the record
 * is done, it requests the named object. Complete then passes the request to the record and
 * reports to the caller. Results and errors are read from the record, so they are meaningful only
 * after that order has been followed.
 */
#include "content/async_asset.h"

#include "content/bundle_asset.h"
#include "core/util.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/engine.h"
#include "engine/scene/instantiate.h"

namespace Framework::OmbrixAsset {

AsyncAsset::AsyncAsset(std::string assetName, engine::Ref<OmbrixAsyncAsset> record, AssetCallback action)
    : m_assetName(std::move(assetName)), m_ombrixAsyncAsset(std::move(record)), m_action(std::move(action)) {
  // Only bundle records need the second step. A null record also gives false here, because casting
  // a null pointer yields null.
  m_needLoad = dynamic_cast<BundleAsset*>(m_ombrixAsyncAsset.Raw()) != nullptr;
  if (m_ombrixAsyncAsset) m_ombrixAsyncAsset->AddRefObj(this);
}

AsyncAsset::~AsyncAsset() {
  // A handle dropped without Unload stops counting on its record.
  if (!m_unloadComplete && m_ombrixAsyncAsset) m_ombrixAsyncAsset->RemoveRefObj(this);
}

std::string AsyncAsset::url() const { return m_ombrixAsyncAsset ? m_ombrixAsyncAsset->url() : std::string(); }

bool AsyncAsset::isDone() {
  if (!m_ombrixAsyncAsset) return true;
  if (m_needLoad && m_ombrixAsyncAsset->isDone()) {
    m_needLoad = false;
    // A failed record gets no request, so the return below falls back to the record's own state
    // and the handle still finishes.
    if (m_ombrixAsyncAsset->error().empty()) {
      m_assetBundleRequest = m_ombrixAsyncAsset->LoadAssetAsync(m_assetName);
      // Asking for the object finishes its load now.
      if (m_assetBundleRequest) m_assetBundleRequest->asset();
    }
  }
  return m_assetBundleRequest ? m_assetBundleRequest->isDone() : m_ombrixAsyncAsset->isDone();
}

float AsyncAsset::progress() const {
  if (!m_ombrixAsyncAsset) return 0;
  const float record = m_ombrixAsyncAsset->progress();
  // Each step counts for half: a bundle record at 0.8 shows 0.4 before the request exists, and a
  // finished record with its request at 0.5 shows 0.75. Without a second step the record's value
  // is used whole.
  if (m_assetBundleRequest) return (record + m_assetBundleRequest->progress()) * 0.5f;
  return m_needLoad ? record * 0.5f : record;
}

std::string AsyncAsset::error() const {
  if (!m_ombrixAsyncAsset) return "unknown error";
  std::string error = m_ombrixAsyncAsset->error();
  return error.empty() ? m_ombrixAsyncAsset->AssetError(m_assetName) : error;
}

std::string AsyncAsset::text() const {
  if (!m_ombrixAsyncAsset) return {};
  std::string own = m_ombrixAsyncAsset->text();
  if (own.empty()) {
    if (auto asset = mainAsset().Cast<engine::TextAsset>()) return asset->text();
  }
  return own;
}

Framework::Bytes AsyncAsset::bytes() const {
  if (!m_ombrixAsyncAsset) return {};
  // Tests the text rather than the bytes, so that this method and text() choose the same source.
  // If the main asset is no TextAsset, the record's bytes are returned.
  if (m_ombrixAsyncAsset->text().empty()) {
    if (auto asset = mainAsset().Cast<engine::TextAsset>()) return asset->bytes();
  }
  return m_ombrixAsyncAsset->bytes();
}

engine::Ref<engine::Object> AsyncAsset::mainAsset() const {
  return m_ombrixAsyncAsset ? m_ombrixAsyncAsset->GetAsset(m_assetName) : engine::Ref<engine::Object>();
}

void AsyncAsset::Complete() {
  const engine::Ref<AsyncAsset> self(this);  // the callback may drop the caller's last reference
  // Must precede the callback, since success() and mainAsset() look the object up in the record by
  // name.
  if (m_ombrixAsyncAsset) m_ombrixAsyncAsset->LoadAssetAsyncComplete(m_assetName, m_assetBundleRequest);
  if (m_action) {
    const AssetCallback action = m_action;  // the callback may replace or clear it
    action(success(), self);
  }
}

void AsyncAsset::Unload(bool unloadAllLoadedObjects) {
  if (m_unloadComplete) return;
  // Set first, so that a nested call made while the callback is released returns at once, and the
  // destructor does not uncount a second time.
  m_unloadComplete = true;
  // An unloaded handle is done with: its callback goes, so that a script
  // callback reaching the handle's holder forms no cycle that outlives it.
  m_action = nullptr;
  if (!m_ombrixAsyncAsset) return;
  // The handle is off the record's count before the record is asked to unload. The reference to
  // the record stays, so the getters still read from it afterwards.
  m_ombrixAsyncAsset->RemoveRefObj(this);
  m_ombrixAsyncAsset->Unload(unloadAllLoadedObjects);
}

std::vector<engine::Ref<engine::Object>> AsyncAsset::LoadAllAssets() {
  return m_ombrixAsyncAsset ? m_ombrixAsyncAsset->LoadAllAssets() : std::vector<engine::Ref<engine::Object>>();
}

engine::Ref<engine::SceneObject> AsyncAsset::Instantiate(const std::string& name) {
  auto original = mainAsset().Cast<engine::SceneObject>();
  if (!original) return {};
  engine::Ref<engine::SceneObject> clone = engine::Instantiate(*original);
  // With a blank name the clone keeps whatever name the engine gave it.
  if (clone && !Framework::IsBlank(name)) clone->SetName(name);
  return clone;
}

void AsyncAsset::Destroy(const engine::Ref<engine::SceneObject>& object) { engine::Destroy(object.Get()); }

}  // namespace Framework::OmbrixAsset
