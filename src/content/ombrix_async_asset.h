// Framework.OmbrixAsset.OmbrixAsyncAsset: the shared load record behind asset
// handles. One record per opened source (a bundle, or a raw file read through
// a web request). A record knows its source path, its state, the records it
// depends on (m_dependent, held), the records that depend on it (m_reference)
// and the handles that use it (m_refObj).
//
// m_reference and m_refObj do not own what they list: a dependent record
// holds its dependencies (so they outlive it), and a handle holds its record.
// A record or handle that goes away while still listed takes itself off the
// lists in its destructor, so the counts never name a dead object.
//
// All of it runs on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/util.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/async_operation.h"
#include "engine/base/object.h"

namespace Framework::OmbrixAsset {

class AsyncAsset;

class OmbrixAsyncAsset : public engine::AsyncOperation {
 public:
  enum class LoadState : std::int32_t {
    None = 0,
    Wait = 1,
    Loading = 2,
    Complete = 3,
    FalseUnload = 4,
    TrueUnload = 5,
  };

  explicit OmbrixAsyncAsset(std::string url);
  ~OmbrixAsyncAsset() override;

  const std::string& url() const noexcept { return m_url; }
  LoadState loadState() const noexcept { return m_loadState; }
  bool isUnloaded() const noexcept {
    return m_loadState == LoadState::FalseUnload || m_loadState == LoadState::TrueUnload;
  }
  int referenceCount() const noexcept { return static_cast<int>(m_reference.size()); }
  int dependentCount() const noexcept { return static_cast<int>(m_dependent.size()); }
  int refObjCount() const noexcept { return static_cast<int>(m_refObj.size()); }
  const std::vector<engine::Ref<OmbrixAsyncAsset>>& GetDependentList() const noexcept { return m_dependent; }
  const std::vector<OmbrixAsyncAsset*>& GetReferenceList() const noexcept { return m_reference; }
  const std::vector<AsyncAsset*>& GetRefObjList() const noexcept { return m_refObj; }

  // Base: not done, progress 0, no error, no text, no bytes.
  bool isDone() const override;
  float progress() const override;
  virtual std::string error() const;
  virtual std::string text() const;
  virtual Framework::Bytes bytes() const;

  // Base: the state becomes Loading / Complete.
  virtual void AsyncLoad();
  virtual void Complete();
  // Starts loading the named object from the source; null when there is
  // nothing to load.
  virtual engine::Ref<engine::AssetBundleRequest> LoadAssetAsync(const std::string& name) = 0;
  // Base: nothing.
  virtual void LoadAssetAsyncComplete(const std::string& name, const engine::Ref<engine::AssetBundleRequest>& request);
  // Base: none.
  virtual std::vector<engine::Ref<engine::Object>> LoadAllAssets();
  virtual engine::Ref<engine::Object> GetAsset(const std::string& name) = 0;
  // Why the named object could not be read from a source that opened (a
  // damaged entry); base: empty.
  virtual std::string AssetError(const std::string& name) const;

  virtual void AddDependent(engine::Ref<OmbrixAsyncAsset> record);
  virtual void AddReference(OmbrixAsyncAsset* record);
  // Each removes the first occurrence.
  virtual void RemoveReference(OmbrixAsyncAsset* record);
  virtual void AddRefObj(AsyncAsset* handle);
  virtual void RemoveRefObj(AsyncAsset* handle);

  // Base: the state becomes TrueUnload (flag true) or FalseUnload.
  virtual void Unload(bool unloadAllLoadedObjects);

  std::string DebugName() const override { return "asset record '" + m_url + "'"; }

 protected:
  std::string m_url;
  LoadState m_loadState = LoadState::Wait;
  mutable float m_progress = 0;  // written by progress() of records that keep it
  std::vector<engine::Ref<OmbrixAsyncAsset>> m_dependent;
  std::vector<OmbrixAsyncAsset*> m_reference;
  std::vector<AsyncAsset*> m_refObj;
};

// Name of a state as scripts and logs show it ("Complete").
const char* ToString(OmbrixAsyncAsset::LoadState state);

}  // namespace Framework::OmbrixAsset
