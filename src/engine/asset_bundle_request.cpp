/*
 * Runs the two kinds of load request lazily on the calling thread. Asking for the result or for
 * isDone calls Finish, which does the work once and keeps the outcome for later calls.
 */
#include "engine/asset_bundle.h"

#include "engine/bundle_archive.h"
#include "engine/log.h"

namespace engine {

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path, std::vector<std::uint8_t> bytes, bool fromMemory)
    : m_path(std::move(path)), m_bytes(std::move(bytes)), m_fromMemory(fromMemory) {}

Ref<AssetBundle> AssetBundleCreateRequest::assetBundle() {
  Finish();
  return m_bundle;
}

// The check itself performs the load, so it may block and then always answers true.
bool AssetBundleCreateRequest::isDone() const {
  Finish();
  return true;
}

// Only reads the flag and starts nothing: polling progress alone stays at 0.
float AssetBundleCreateRequest::progress() const { return m_done ? 1.0f : 0.0f; }

void AssetBundleCreateRequest::Finish() const {
  if (m_done) return;
  // Set before the work, so a failed open is not tried again.
  m_done = true;
  // Built before the bytes are moved away, while their size is still known.
  const std::string where =
      m_fromMemory ? "from memory (" + std::to_string(m_bytes.size()) + " bytes)" : "'" + m_path + "'";
  try {
    std::unique_ptr<BundleArchive> archive =
        m_fromMemory ? BundleArchive::OpenMemory(std::move(m_bytes)) : BundleArchive::OpenFile(m_path);
    m_bundle = AssetBundle::Open(std::move(archive), where);
  } catch (const std::exception& e) {
    // The failure ends here; m_bundle stays null and the caller sees only that.
    Log::Warning("Failed to open asset bundle " + where + ": " + e.what());
  }
  m_bytes = {};
}

AssetBundleRequest::AssetBundleRequest(Ref<AssetBundle> bundle, std::string assetName)
    : m_bundle(std::move(bundle)), m_assetName(std::move(assetName)) {}

Ref<Object> AssetBundleRequest::asset() {
  Finish();
  return m_asset;
}

bool AssetBundleRequest::isDone() const {
  Finish();
  return true;
}

float AssetBundleRequest::progress() const { return m_done ? 1.0f : 0.0f; }

void AssetBundleRequest::Finish() const {
  if (m_done) return;
  m_done = true;
  if (m_bundle) m_asset = m_bundle->LoadAsset(m_assetName);
  // The result is kept in m_asset, so the request no longer needs to hold the bundle.
  m_bundle.Reset();
}

}  // namespace engine
