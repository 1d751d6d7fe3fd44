/*
 * Holds the deferred halves of opening a bundle and loading an object: each request stores its
 * arguments and does the work in Run. Exceptions from the archive become a null result, a warning
 * and, except for a missing file, a stored reason.
 */
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_archive.h"
#include "engine/base/log.h"

namespace engine {

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path, std::vector<std::uint8_t> bytes, bool fromMemory)
    : m_path(std::move(path)), m_bytes(std::move(bytes)), m_fromMemory(fromMemory) {}

Ref<AssetBundle> AssetBundleCreateRequest::Run() {
  // Built before the bytes are moved out below, since it states their count.
  const std::string where =
      m_fromMemory ? "from memory (" + std::to_string(m_bytes.size()) + " bytes)" : "'" + m_path + "'";
  try {
    std::unique_ptr<BundleArchive> archive =
        m_fromMemory ? BundleArchive::OpenMemory(std::exchange(m_bytes, {})) : BundleArchive::OpenFile(m_path);
    return AssetBundle::Open(std::move(archive), where, m_openError);
  } catch (const BundleArchiveError& e) {
    if (!e.missingFile()) m_openError = e.what();
    Log::Warning("Failed to open asset bundle " + where + ": " + e.what());
    return nullptr;
  } catch (const std::exception& e) {
    m_openError = e.what();
    Log::Warning("Failed to open asset bundle " + where + ": " + e.what());
    return nullptr;
  }
}

AssetBundleRequest::AssetBundleRequest(Ref<AssetBundle> bundle, std::string assetName)
    : m_bundle(std::move(bundle)), m_assetName(std::move(assetName)) {}

Ref<Object> AssetBundleRequest::Run() {
  // Takes the bundle out of the request, so a finished request no longer keeps it referenced.
  Ref<AssetBundle> bundle = std::exchange(m_bundle, nullptr);
  return bundle ? bundle->LoadAsset(m_assetName) : nullptr;
}

}  // namespace engine
