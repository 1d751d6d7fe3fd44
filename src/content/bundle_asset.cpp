/*
 * Opens an asset bundle for a load record and hands out the objects loaded from it. AsyncLoad
 * resolves the path, checks its location and digest, and then either sets m_refused or creates the
 * open request; isDone, progress and error take their answers from these two. Objects travel
 * through LoadAssetAsync, whose request goes back into LoadAssetAsyncComplete, which stores the
 * result in m_asset for GetAsset. Unload changes the load state, closes the bundle and passes the
 * call on to the records in m_dependent.
 */
#include "content/bundle_asset.h"

#include <optional>

#include "content/path_util.h"
#include "core/app.h"
#include "engine/base/ascii.h"
#include "engine/base/digest.h"
#include "engine/base/log.h"

namespace Framework::OmbrixAsset {

BundleAsset::BundleAsset(std::string url) : OmbrixAsyncAsset(std::move(url)) {}

engine::Ref<engine::AssetBundle> BundleAsset::assetBundle() const {
  if (!m_assetBundleCreateRequest) return {};
  engine::Ref<engine::AssetBundle> bundle = m_assetBundleCreateRequest->assetBundle();
  // A destroyed bundle becomes a null reference here, so callers need only test the result for
  // null.
  return bundle.IsAlive() ? bundle : engine::Ref<engine::AssetBundle>();
}

bool BundleAsset::isDone() const {
  return m_refused || (m_assetBundleCreateRequest && m_assetBundleCreateRequest->isDone());
}

float BundleAsset::progress() const {
  // A refused record has no open request, so without this line it would stay at 0 while isDone
  // says true.
  if (m_refused) return 1;
  return m_assetBundleCreateRequest ? m_assetBundleCreateRequest->progress() : 0;
}

std::string BundleAsset::error() const {
  if (assetBundle()) return {};
  if (m_assetBundleCreateRequest && !isUnloaded()) {
    if (const std::string& why = m_assetBundleCreateRequest->openError(); !why.empty())
      return "asset bundle '" + m_url + "' cannot be opened: " + why;
  }
  return "unknown error";
}

std::string BundleAsset::AssetError(const std::string& name) const {
  const engine::Ref<engine::AssetBundle> bundle = assetBundle();
  return bundle && bundle->HasFailedEntries() ? bundle->EntryError("assets/" + name) : std::string();
}

bool BundleAsset::DigestAllows(const std::string& location) const {
  const std::string name = PathUtil::PersistentName(location);
  if (name.empty()) return true;
  // The file may be reached under other names than the bundle's own (without
  // "assets/", with "." components or doubled separators): the entry of
  // either name that carries a digest must match it.
  std::optional<std::string> actual;
  // When both names are the same, one entry is checked twice, but the file is hashed only once
  // because the digest is kept in actual.
  for (const std::string* key : {&m_url, &name}) {
    const engine::Ref<IO::Manifest> entry = App::manifest()->Get(*key);
    if (!entry || entry->MD5().empty()) continue;
    if (!actual) {
      try {
        // A missing digest becomes empty text, which cannot equal the entry's non-empty MD5, so
        // the bundle is refused.
        actual = engine::Digest::Md5HexOfFile(location).value_or("");
      } catch (const std::exception& e) {
        engine::Log::Error("Bundle " + m_url + " refused: " + e.what());
        return false;
      }
    }
    if (engine::AsciiLower(*actual) != engine::AsciiLower(entry->MD5())) {  // hex digits in either case
      engine::Log::Error("Bundle " + m_url + " refused: MD5 " + *actual + " does not match the manifest's " +
                         entry->MD5());
      return false;
    }
  }
  return true;
}

void BundleAsset::AsyncLoad() {
  m_loadState = LoadState::Loading;
  const std::string location = PathUtil::GetRealUrl(m_url);
  if (!PathUtil::IsContentLocation(location)) {
    engine::Log::Error("Bundle " + m_url + " refused: it lies outside the content directories");
    m_refused = true;
    return;
  }
  if (!DigestAllows(location)) {
    m_refused = true;
    return;
  }
  m_assetBundleCreateRequest = engine::AssetBundle::LoadFromFileAsync(location);
  // Asking for the bundle finishes the open now, so the record is done as
  // soon as it has been started.
  m_assetBundleCreateRequest->assetBundle();
}

void BundleAsset::Complete() { m_loadState = LoadState::Complete; }

engine::Ref<engine::AssetBundleRequest> BundleAsset::LoadAssetAsync(const std::string& name) {
  // An empty error means assetBundle() is not null, so the bundle is used below without a test. A
  // name already in m_asset gets no new request.
  if (!error().empty() || m_asset.count(name) != 0) return {};
  engine::Ref<engine::AssetBundle> bundle = assetBundle();
  if (bundle->isStreamedSceneAssetBundle()) return {};
  return bundle->LoadAssetAsync("assets/" + name);
}

void BundleAsset::LoadAssetAsyncComplete(const std::string& name,
                                         const engine::Ref<engine::AssetBundleRequest>& request) {
  if (m_assetBundleCreateRequest) m_assetBundleCreateRequest->assetBundle();
  // The first result for a name stays; that of a second request finishing later is dropped.
  if (request && m_asset.count(name) == 0) m_asset.emplace(name, request->asset());
}

std::vector<engine::Ref<engine::Object>> BundleAsset::LoadAllAssets() {
  engine::Ref<engine::AssetBundle> bundle = assetBundle();
  return bundle ? bundle->LoadAllAssets() : std::vector<engine::Ref<engine::Object>>();
}

engine::Ref<engine::Object> BundleAsset::GetAsset(const std::string& name) {
  auto it = m_asset.find(name);
  if (it == m_asset.end() || !it->second.IsAlive()) return {};
  return it->second;
}

void BundleAsset::Unload(bool unloadAllLoadedObjects) {
  if (isUnloaded()) return;
  // A true unload does nothing while either count is above zero, for example with refObjCount 0
  // and referenceCount 1; a false unload goes on.
  if (unloadAllLoadedObjects && (refObjCount() > 0 || referenceCount() > 0)) return;
  const bool free = refObjCount() == 0 && referenceCount() == 0;
  m_loadState = unloadAllLoadedObjects ? LoadState::TrueUnload : LoadState::FalseUnload;
  // For a streamed scene bundle the load state changes but the bundle itself is left open.
  if (engine::Ref<engine::AssetBundle> bundle = assetBundle(); bundle && !bundle->isStreamedSceneAssetBundle()) {
    bundle->Unload(unloadAllLoadedObjects);
  }
  // A copy: unloading a dependency never changes this list, but the list
  // must not be walked while records are being taken off others' lists.
  const std::vector<engine::Ref<OmbrixAsyncAsset>> dependencies = m_dependent;
  for (const auto& dependency : dependencies) {
    if (!dependency) continue;
    // The reference is given up before the dependency's own Unload, because a true unload returns
    // early there while references are still counted.
    if (free) dependency->RemoveReference(this);
    dependency->Unload(unloadAllLoadedObjects);
  }
}

}  // namespace Framework::OmbrixAsset
