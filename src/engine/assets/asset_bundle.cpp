/*
 * Keeps the process-wide list of open bundles and hands out the objects read from them. Opening
 * goes through a create request, which builds the archive and passes it to Open; that refuses a
 * name already in the list and otherwise adds the new bundle. Loading lower-cases the name, tries
 * the bundle's cache and then decodes the entry, resolving references in the same bundle first and
 * in the open list after that. Unloading and destruction both end in Close, which drops the
 * archive; Contains, GetAllAssetNames and LoadAsset test for that, so a closed bundle answers as
 * an empty one.
 */
#include "engine/assets/asset_bundle.h"

#include <algorithm>

#include "engine/assets/asset_reader.h"
#include "engine/assets/bundle_archive.h"
#include "engine/base/ascii.h"
#include "engine/base/log.h"

namespace engine {

namespace {

// Open bundles in the order they were opened. The list owns them: a bundle
// stays open until it is unloaded or destroyed, whoever holds it. The
// process's: bundles are opened with or without an engine (the content
// tools read them with none) and the host unloads them.
std::vector<Ref<AssetBundle>>& OpenBundles() {
  static std::vector<Ref<AssetBundle>> bundles;
  return bundles;
}

}  // namespace

AssetBundle::AssetBundle(std::unique_ptr<BundleArchive> archive, std::string bundleName, bool streamedScene)
    : Object(bundleName),
      m_archive(std::move(archive)),
      m_bundleName(std::move(bundleName)),
      m_streamedScene(streamedScene) {}

AssetBundle::~AssetBundle() = default;

Ref<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string path) {
  return Ref<AssetBundleCreateRequest>(new AssetBundleCreateRequest(std::move(path), {}, false));
}

Ref<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<std::uint8_t> bytes) {
  return Ref<AssetBundleCreateRequest>(new AssetBundleCreateRequest({}, std::move(bytes), true));
}

// Asking the fresh request for its result runs the open at once. The request is then dropped, and
// its openError with it, so a caller who needs the reason must use the async form.
Ref<AssetBundle> AssetBundle::LoadFromFile(std::string path) {
  return LoadFromFileAsync(std::move(path))->assetBundle();
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes) {
  return LoadFromMemoryAsync(std::move(bytes))->assetBundle();
}

// Refuses a duplicate by returning null, not by throwing, so it logs the warning itself and the
// handlers in AssetBundleCreateRequest::Run do not log a second one.
Ref<AssetBundle> AssetBundle::Open(std::unique_ptr<BundleArchive> archive, const std::string& where,
                                   std::string& error) {
  const BundleHeader& header = archive->Header();
  for (const Ref<AssetBundle>& open : OpenBundles()) {
    if (open && open->m_bundleName == header.name) {
      error = "another bundle named '" + header.name + "' is already open";
      Log::Warning("Failed to open asset bundle " + where + ": " + error);
      return nullptr;
    }
  }
  // `header` refers into the archive, whose ownership passes to the bundle below, so the bundle
  // gets its own copies first.
  std::string name = header.name;
  bool streamed = header.streamedScene;
  Ref<AssetBundle> bundle(new AssetBundle(std::move(archive), std::move(name), streamed));
  OpenBundles().push_back(bundle);
  return bundle;
}

bool AssetBundle::Contains(const std::string& assetName) const {
  return m_archive && m_archive->Has(AsciiLower(assetName));
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  return m_archive ? m_archive->Names() : std::vector<std::string>{};
}

Ref<Object> AssetBundle::LoadAsset(const std::string& assetName) {
  std::string entry = AsciiLower(assetName);
  if (!m_archive || !m_archive->Has(entry)) return nullptr;
  // Tested after the lookup: a name the bundle lacks gives a quiet null, and only an entry that
  // exists is logged here.
  if (m_streamedScene) {
    Log::Error("Cannot load '" + entry + "' from asset bundle '" + m_bundleName +
               "': it is a streamed-scene bundle, which holds no loadable objects");
    return nullptr;
  }
  auto cached = m_loaded.find(entry);
  // A Ref to a destroyed object reads as absent, so such an entry falls through and is read
  // afresh.
  if (cached != m_loaded.end() && cached->second) return cached->second;
  // Catches loops of any length. If a.prefab refers to b.prefab and b.prefab back to a.prefab, the
  // second request for a finds it in m_reading but not yet in m_loaded, and gets null instead of
  // recursing without end.
  if (m_reading.count(entry)) {
    Log::Error("Failed to load '" + entry + "' from asset bundle '" + m_bundleName + "': it refers to itself");
    return nullptr;
  }
  return ReadEntry(entry);
}

Ref<Object> AssetBundle::ReadEntry(const std::string& entry) {
  Ref<AssetBundle> self(this);  // a resolver may reach code that unloads us
  m_reading.insert(entry);
  Ref<Object> object;
  std::string failure;
  const std::string where = "'" + entry + "' in asset bundle '" + m_bundleName + "'";
  try {
    AssetResolver resolve = [this](const std::string& name) -> Ref<Object> {
      // A name this bundle has is answered here even if its load fails; the open list is searched
      // only for names it lacks.
      if (Contains(name)) return LoadAsset(name);
      return FindLoadedAsset(name);
    };
    object = ReadAsset(entry, m_archive->Read(entry), where, resolve);
  } catch (const BundleArchiveError& e) {
    // Archive errors do not name the entry, so `where` goes in front.
    failure = where + ": " + e.what();
  } catch (const std::exception& e) {
    failure = e.what();  // the readers' messages begin with `where`
  }
  // Reached after a caught failure too; an entry left in the set would be reported as referring to
  // itself on the next load.
  m_reading.erase(entry);
  if (!failure.empty()) {
    Log::Error("Failed to load " + failure);
    m_failed[entry] = std::move(failure);
  } else {
    m_failed.erase(entry);
  }
  // A resolver may have closed this bundle during the read. Close has then already emptied
  // m_loaded, and storing the object would make a closed bundle hold it.
  if (object && m_archive) m_loaded[entry] = object;
  return object;
}

std::string AssetBundle::EntryError(const std::string& assetName) const {
  if (m_failed.empty()) return {};
  const auto failed = m_failed.find(AsciiLower(assetName));
  return failed == m_failed.end() ? std::string() : failed->second;
}

Ref<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& assetName) {
  return Ref<AssetBundleRequest>(new AssetBundleRequest(Ref<AssetBundle>(this), assetName));
}

std::vector<Ref<Object>> AssetBundle::LoadAllAssets() {
  std::vector<Ref<Object>> objects;
  // Without this return, LoadAsset would log an error for every entry.
  if (m_streamedScene) return objects;
  for (const std::string& name : GetAllAssetNames()) {
    if (Ref<Object> object = LoadAsset(name)) objects.push_back(std::move(object));
  }
  return objects;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  // Close may remove the list's reference, so this one keeps the bundle alive until
  // DestroyImmediate has run.
  Ref<AssetBundle> self(this);
  Close(unloadAllLoadedObjects);
  DestroyImmediate(this);
}

void AssetBundle::OnDestroyObject() { Close(false); }

void AssetBundle::Close(bool destroyObjects) {
  // A null archive marks a closed bundle, so a second call does nothing and the flag of the first
  // call is the one that counts.
  if (!m_archive) return;
  Ref<AssetBundle> self(this);  // the open list may hold the last reference
  // Moved out before any object is destroyed, so code reached from their destruction finds the
  // bundle already empty and unlisted.
  std::map<std::string, Ref<Object>> loaded = std::move(m_loaded);
  m_loaded.clear();
  m_archive.reset();
  auto& open = OpenBundles();
  open.erase(std::remove_if(open.begin(), open.end(), [this](const Ref<AssetBundle>& b) { return b.Raw() == this; }),
             open.end());
  if (destroyObjects) {
    for (auto& [name, object] : loaded) {
      if (object) DestroyImmediate(object.Get());
    }
  }
}

std::vector<Ref<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
  std::vector<Ref<AssetBundle>> bundles;
  for (const Ref<AssetBundle>& b : OpenBundles()) {
    if (b) bundles.push_back(b);
  }
  return bundles;
}

Ref<Object> AssetBundle::FindLoadedAsset(const std::string& assetName) {
  // Walks a copy of the list, because LoadAsset can reach code that opens or unloads bundles.
  // Earlier opened bundles win, and one whose load fails does not end the search.
  for (const Ref<AssetBundle>& bundle : GetAllLoadedAssetBundles()) {
    if (!bundle->Contains(assetName)) continue;
    if (Ref<Object> object = bundle->LoadAsset(assetName)) return object;
  }
  return nullptr;
}

}  // namespace engine
