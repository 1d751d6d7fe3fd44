/*
 * Turns content requests into shared records and one handle per request. Synchronous loads
 * complete both before returning. Asynchronous loads queue the handle in m_asyncLoading, and
 * Update first advances bundle records from m_loading to m_complete, then moves at most one
 * finished handle to m_asyncComplete. Unloading works from the handles back to the records and
 * takes both out of these containers. The handle lists are changed without a lock, so calls have
 * to come from one thread.
 */
#include "content/asset_manager.h"

#include <algorithm>

#include "content/bundle_asset.h"
#include "content/file_asset.h"
#include "core/app.h"
#include "engine/base/log.h"

namespace Framework::OmbrixAsset {

OMBRIX_DEFINE_TYPE(AssetManager, "Framework.OmbrixAsset.AssetManager") {}

namespace {

// Erasing shifts the later elements down and keeps their order, which m_asyncLoading needs because
// its front is the next handle to complete.
template <class T>
bool EraseFirst(std::vector<T>& list, const T& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

AssetManager::AssetManager() {
  m_asyncComplete.reserve(32);
  m_asyncLoading.reserve(8);
}

AssetManager::~AssetManager() = default;

std::string AssetManager::GetBundlePath(const std::string& path) { return App::manifestMapping()->Get(path); }

const std::vector<std::string>& AssetManager::GetDependencies(const std::string& path) {
  return App::manifest()->GetDependencies(path);
}

engine::Ref<OmbrixAsyncAsset> AssetManager::Usable(RecordTable& table, const std::string& path) {
  engine::Ref<OmbrixAsyncAsset> record = table.Find(path);
  if (record && record->isUnloaded()) {
    table.Remove(path);
    return {};
  }
  return record;
}

// Both tables are updated before Complete() runs, so code reached from there already finds the
// record under m_complete. The argument must not be a reference into m_loading itself, because
// Remove would drop it while it is still in use.
void AssetManager::MoveToComplete(const engine::Ref<OmbrixAsyncAsset>& record) {
  m_loading.Remove(record->url());
  m_complete.Set(record->url(), record);
  record->Complete();
}

engine::Ref<OmbrixAsyncAsset> AssetManager::LoadDependent(const std::string& path, bool asyncLoad) {
  std::vector<std::string> chain;
  return LoadDependent(path, asyncLoad, chain);
}

// Opens a bundle after its dependencies by recursion. The chain holds the bundles whose
// dependencies are being walked right now. Those are not yet in m_loading, so the chain is what
// stops a cycle from recursing without end.
engine::Ref<OmbrixAsyncAsset> AssetManager::LoadDependent(const std::string& path, bool asyncLoad,
                                                          std::vector<std::string>& chain) {
  const std::string bundle = GetBundlePath(path);
  if (engine::Ref<OmbrixAsyncAsset> done = Usable(m_complete, bundle)) return done;

  engine::Ref<OmbrixAsyncAsset> record = Usable(m_loading, bundle);
  if (!record) {
    record = engine::MakeRef<BundleAsset>(bundle);
    chain.push_back(bundle);
    // A copy: the manifest may be replaced while dependencies load.
    const std::vector<std::string> dependencies = GetDependencies(bundle);
    for (const std::string& name : dependencies) {
      if (name == bundle) {
        engine::Log::Error("LoadDependent Loop: " + bundle);
        continue;
      }
      // The name is mapped as the recursive call would map it, so it compares with the bundle
      // paths in the chain. With c -> a -> b -> a the chain is [c, a, b] and the match is at a, so
      // the log shows a -> b -> a and leaves out c, which is not part of the cycle.
      const auto loop = std::find(chain.begin(), chain.end(), GetBundlePath(name));
      if (loop != chain.end()) {
        std::string cycle;
        for (auto it = loop; it != chain.end(); ++it) cycle += *it + " -> ";
        engine::Log::Error("LoadDependent Loop: " + cycle + GetBundlePath(name));
        continue;
      }
      engine::Ref<OmbrixAsyncAsset> dependency = LoadDependent(name, asyncLoad, chain);
      // The link is made both ways: the dependency learns which record uses it, and the record
      // holds the dependency. A dependency shared by several bundles gets one such entry from
      // each.
      dependency->AddReference(record.Get());
      record->AddDependent(dependency);
    }
    chain.pop_back();
    // The record is entered and started only now, when its dependencies have been started by the
    // calls above.
    m_loading.Set(bundle, record);
    record->AsyncLoad();
  }
  // An asynchronous record stays in m_loading for Update to complete. A synchronous request also
  // completes a record that an earlier asynchronous one left there.
  if (asyncLoad) return record;
  // Bundles open when started, so there is nothing to wait for.
  MoveToComplete(record);
  return record;
}

engine::Ref<AsyncAsset> AssetManager::AssetBundleLoad(const std::string& path) {
  engine::Ref<OmbrixAsyncAsset> record = LoadDependent(path, false);
  auto handle = engine::MakeRef<AsyncAsset>(path, record, nullptr);
  handle->isDone();  // loads the object from the open bundle now
  m_asyncComplete.push_back(handle);
  handle->Complete();
  return handle;
}

engine::Ref<AsyncAsset> AssetManager::AssetBundleAsyncLoad(const std::string& path, AssetCallback complete) {
  engine::Ref<OmbrixAsyncAsset> record = LoadDependent(path, true);
  auto handle = engine::MakeRef<AsyncAsset>(path, record, std::move(complete));
  // The handle is queued even when its record is already complete, so the callback never runs
  // inside this call but in a later Update, behind the handles queued earlier.
  m_asyncLoading.push_back(handle);
  return handle;
}

engine::Ref<OmbrixAsyncAsset> AssetManager::LoadFileAsset(const std::string& path, bool asyncLoad) {
  const std::string file = GetBundlePath(path);
  if (engine::Ref<OmbrixAsyncAsset> done = Usable(m_complete, file)) return done;
  engine::Ref<OmbrixAsyncAsset> record = Usable(m_loading, file);
  if (!record) {
    record = engine::MakeRef<FileAsset>(file, m_fileLoadTimeout);
    record->AsyncLoad();
  }
  if (asyncLoad) return record;
  // The table may hand back a bundle record for this path, which has no web request to wait for,
  // hence the cast.
  if (auto* request = dynamic_cast<FileAsset*>(record.Get())) request->WaitDone(m_fileLoadTimeout);
  // A bundle record still loading under this path is completed here: it must
  // not stay behind in m_loading, taking up one of the frame step's visits.
  m_loading.Remove(file);
  if (record->error().empty()) m_complete.Set(file, record);
  // Runs for a failed request too, so the caller gets a finished record whose error() tells what
  // happened.
  record->Complete();
  return record;
}

engine::Ref<AsyncAsset> AssetManager::FileAssetLoad(const std::string& path) {
  engine::Ref<OmbrixAsyncAsset> record = LoadFileAsset(path, false);
  auto handle = engine::MakeRef<AsyncAsset>(path, record, nullptr);
  handle->Complete();
  m_asyncComplete.push_back(handle);
  return handle;
}

engine::Ref<AsyncAsset> AssetManager::FileAssetAsyncLoad(const std::string& path, AssetCallback complete) {
  engine::Ref<OmbrixAsyncAsset> record = LoadFileAsset(path, true);
  auto handle = engine::MakeRef<AsyncAsset>(path, record, std::move(complete));
  m_asyncLoading.push_back(handle);
  return handle;
}

void AssetManager::Update() {
  // While loading is not allowed, records do not advance and queued handles do not complete.
  // Synchronous loads do not pass through here and still work.
  if (!m_isAllowLoad) return;
  // The number of records to visit this frame: with m_maxLoader 1 and five loading it is 1, with 3
  // and two loading it is 2. Zero or less skips the records, but the handle step below still runs.
  m_currentMaxLoader = std::min(m_maxLoader, static_cast<int>(m_loading.size()));
  if (m_currentMaxLoader > 0) {
    m_temp.clear();
    // The loop visits a copy because its branches remove entries from m_loading. The copied
    // references also keep each record alive while MoveToComplete takes it out of the table.
    for (const auto& entry : m_loading) m_temp.push_back(entry.second);
    for (const engine::Ref<OmbrixAsyncAsset>& record : m_temp) {
      if (record->loadState() == OmbrixAsyncAsset::LoadState::Wait) {
        record->AsyncLoad();
      } else if (record->isUnloaded()) {
        m_loading.Remove(record->url());
      } else if (record->loadState() == OmbrixAsyncAsset::LoadState::Loading && record->isDone()) {
        MoveToComplete(record);
      }
      if (--m_currentMaxLoader <= 0) break;
    }
    m_temp.clear();
  }
  if (!m_asyncLoading.empty() && m_asyncLoading.front()->isDone()) {
    // This reference keeps the handle alive across the erase. The handle changes lists before
    // Complete() runs, so a callback that unloads it finds it in m_asyncComplete, and one that
    // queues new loads does not disturb the removal.
    engine::Ref<AsyncAsset> handle = m_asyncLoading.front();
    m_asyncLoading.erase(m_asyncLoading.begin());
    m_asyncComplete.push_back(handle);
    handle->Complete();
  }
}

// The handle is taken by value because the caller may pass an element of the lists returned by
// GetAsyncComplete or GetAsyncLoading, which is erased at the end.
void AssetManager::UnloadAsset(engine::Ref<AsyncAsset> asset, bool unloadAllLoadedObjects) {
  if (!asset) return;
  asset->Unload(unloadAllLoadedObjects);
  if (const engine::Ref<OmbrixAsyncAsset>& record = asset->record(); record && record->isUnloaded()) {
    // The path may meanwhile belong to a fresh record that replaced this one, so the entry goes
    // only if it is the same record.
    if (m_complete.Find(record->url()) == record) m_complete.Remove(record->url());
  }
  if (!EraseFirst(m_asyncComplete, asset)) EraseFirst(m_asyncLoading, asset);
}

void AssetManager::UnloadAsset(bool unloadAllLoadedObjects) {
  // Copies: nothing here calls back, but the lists are emptied below anyway.
  const auto complete = m_asyncComplete;
  const auto loading = m_asyncLoading;
  for (const auto& handle : complete) handle->Unload(unloadAllLoadedObjects);
  for (const auto& handle : loading) handle->Unload(unloadAllLoadedObjects);
  m_complete.Clear();
  m_loading.Clear();
  m_asyncComplete.clear();
  m_asyncLoading.clear();
}

engine::Ref<engine::Object> AssetManager::ResourceLoad(const std::string& path) {
  return engine::Resources::Load(path);
}

engine::Ref<engine::Object> AssetManager::ResourceLoad(const std::string& path, const engine::TypeInfo& type) {
  return engine::Resources::Load(path, type);
}

void AssetManager::OnDestroy() {
  // The manager owns what it opened: release every bundle (loaded objects
  // stay with whoever holds them) so that nothing stays open behind it.
  std::vector<engine::Ref<OmbrixAsyncAsset>> records;
  // Collected first because UnloadAsset(false) empties both tables, and records opened only as
  // dependencies have no handle through which to reach them.
  for (const auto& entry : m_complete) records.push_back(entry.second);
  for (const auto& entry : m_loading) records.push_back(entry.second);
  UnloadAsset(false);
  // Comes after the handles have been unloaded, since a record that is still in use can refuse to
  // unload.
  for (const auto& record : records) record->Unload(false);
}

}  // namespace Framework::OmbrixAsset
