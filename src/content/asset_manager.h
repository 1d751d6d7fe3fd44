// Framework.OmbrixAsset.AssetManager: the single entry point for loading
// content, a component singleton (AssetManager::instance()).
//
// An asset path becomes a bundle path through App.manifestMapping; the
// bundle's dependencies (App.manifest) are opened first, depth first. The
// manager keeps one shared record per bundle path in its tables (m_loading
// while started, m_complete once its frame step has completed it), hands out
// one handle per request and completes asynchronous handles strictly in
// request order, one per frame step. Raw files are read with web requests
// (FileAsset records).
//
// Decisions of this host beyond the plain rules:
// - A dependency cycle through other bundles (a -> b -> a) is logged once,
//   "LoadDependent Loop: a.ombrix -> b.ombrix -> a.ombrix", and the bundle is
//   loaded without the closing edge. A bundle listed as its own dependency
//   logs "LoadDependent Loop: " + its path.
// - A record found in a table in an unloaded state (a dependency that a
//   cascade unloaded, a record unloaded while still loading) is replaced by a
//   fresh record for the same path; the frame step drops unloaded records
//   from m_loading instead of visiting them again and again.
// - UnloadAsset forgets the handle's record in m_complete only when that
//   record really unloaded: a record whose unload was refused (other handles
//   or bundles still use it) stays there and serves later requests, instead
//   of a second record that would try to open the same bundle again.
// - A raw-file request is bounded by fileLoadTimeout seconds (30 by
//   default): a synchronous load waits at most that long, then the request
//   is disposed and fails with "Request timeout"; an asynchronous one gets
//   the same bound as its request's time-out, so an address that never
//   answers cannot hold up the handles queued behind it for ever. A synchronous raw-file load that failed is not
//   kept in m_complete, so a later load asks again.
#pragma once

#include <string>
#include <vector>

#include "content/async_asset.h"
#include "content/ombrix_async_asset.h"
#include "content/record_table.h"
#include "core/component_singleton.h"
#include "engine/assets/resources.h"
#include "engine/base/object.h"
#include "engine/scene/type_info.h"

namespace Framework::OmbrixAsset {

class AssetManager final : public Framework::Singleton::ComponentSingleton<AssetManager> {
  OMBRIX_COMPONENT(AssetManager, engine::Behaviour)

 public:
  AssetManager();
  ~AssetManager() override;

  bool isAllowload() const noexcept { return m_isAllowLoad; }
  void SetIsAllowload(bool value) noexcept { m_isAllowLoad = value; }
  int maxLoader() const noexcept { return m_maxLoader; }
  void SetMaxLoader(int value) noexcept { m_maxLoader = value; }

  // Seconds a raw-file request may take (0: no bound).
  double fileLoadTimeout() const noexcept { return m_fileLoadTimeout; }
  void SetFileLoadTimeout(double seconds) noexcept { m_fileLoadTimeout = seconds; }

  const RecordTable& GetAllComplete() const noexcept { return m_complete; }
  const RecordTable& GetAllLoading() const noexcept { return m_loading; }
  const std::vector<engine::Ref<AsyncAsset>>& GetAsyncComplete() const noexcept { return m_asyncComplete; }
  const std::vector<engine::Ref<AsyncAsset>>& GetAsyncLoading() const noexcept { return m_asyncLoading; }

  // App.manifestMapping.Get(path).
  static std::string GetBundlePath(const std::string& path);
  // App.manifest.GetDependencies(path).
  static const std::vector<std::string>& GetDependencies(const std::string& path);

  engine::Ref<OmbrixAsyncAsset> LoadDependent(const std::string& path, bool asyncLoad);
  engine::Ref<AsyncAsset> AssetBundleLoad(const std::string& path);
  engine::Ref<AsyncAsset> AssetBundleAsyncLoad(const std::string& path, AssetCallback complete);
  engine::Ref<OmbrixAsyncAsset> LoadFileAsset(const std::string& path, bool asyncLoad);
  engine::Ref<AsyncAsset> FileAssetLoad(const std::string& path);
  engine::Ref<AsyncAsset> FileAssetAsyncLoad(const std::string& path, AssetCallback complete);

  // The frame step (also the component's every-frame call).
  void Update() override;

  void UnloadAsset(engine::Ref<AsyncAsset> asset, bool unloadAllLoadedObjects);
  void UnloadAsset(bool unloadAllLoadedObjects);

  // Objects of the built-in resources; null when there is none.
  static engine::Ref<engine::Object> ResourceLoad(const std::string& path);
  static engine::Ref<engine::Object> ResourceLoad(const std::string& path, const engine::TypeInfo& type);
  template <class T>
  static engine::Ref<T> ResourceLoad(const std::string& path) {
    return engine::Resources::Load<T>(path);
  }

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<OmbrixAsyncAsset> LoadDependent(const std::string& path, bool asyncLoad, std::vector<std::string>& chain);
  // The record of a table under the path, or null; an unloaded record is
  // taken out of the table and null returned.
  static engine::Ref<OmbrixAsyncAsset> Usable(RecordTable& table, const std::string& path);
  void MoveToComplete(const engine::Ref<OmbrixAsyncAsset>& record);

  RecordTable m_complete{128};
  RecordTable m_loading{16};
  std::vector<engine::Ref<OmbrixAsyncAsset>> m_temp;
  std::vector<engine::Ref<AsyncAsset>> m_asyncComplete;
  std::vector<engine::Ref<AsyncAsset>> m_asyncLoading;
  bool m_isAllowLoad = true;
  int m_maxLoader = 1;
  int m_currentMaxLoader = 0;
  double m_fileLoadTimeout = 30.0;
};

}  // namespace Framework::OmbrixAsset
