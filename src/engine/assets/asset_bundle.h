// Asset bundles: ZIP archives (extension "ombrix") whose entries are objects
// named by their full lower-case authoring path
// ("assets/res/ui/prefab/login.prefab"), plus one header entry
// (kBundleHeaderEntry, see bundle_header.h) with the bundle's identity and
// whether it is a streamed-scene bundle.
//
// An open bundle is listed among the loaded bundles until it is unloaded (or
// destroyed); only one bundle of each identity (bundle name) can be open at a
// time. Objects are read on first request and remembered: a second LoadAsset
// of the same entry returns the same object while it is alive. An object
// loaded from a bundle is named after its entry's file name without extension.
//
// Unload(true) destroys every object loaded from the bundle; Unload(false)
// leaves them to whoever holds them. Either way the bundle itself is
// destroyed afterwards (Refs to it read as absent).
//
// Failures: a bundle that cannot be opened (missing, truncated, damaged, no
// valid header, identity already open) gives null and one warning log line
// naming the path and why; the request keeps the reason (openError). An
// entry that cannot be read or decoded gives null and one error log line
// naming the bundle and the entry; the bundle keeps that text (EntryError)
// until a later read of the entry succeeds.
//
// Opening and loading exist in an asynchronous form (requests) whose work is
// done when their result, or isDone, is first asked for.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/deferred_operation.h"
#include "engine/base/object.h"

namespace engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;
class BundleArchive;

class AssetBundle final : public Object {
 public:
  ~AssetBundle() override;
  const char* KindName() const override { return "AssetBundle"; }

  static Ref<AssetBundleCreateRequest> LoadFromFileAsync(std::string path);
  static Ref<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<std::uint8_t> bytes);
  static Ref<AssetBundle> LoadFromFile(std::string path);
  static Ref<AssetBundle> LoadFromMemory(std::vector<std::uint8_t> bytes);

  // The identity from the header entry.
  const std::string& bundleName() const { return m_bundleName; }
  bool isStreamedSceneAssetBundle() const { return m_streamedScene; }

  // Entry names are compared lower-cased.
  bool Contains(const std::string& assetName) const;
  // Every object entry, sorted (the header entry is not listed).
  std::vector<std::string> GetAllAssetNames() const;

  // The object of the entry; null when there is none (or it cannot be read,
  // which is logged). A streamed-scene bundle holds no loadable objects.
  Ref<Object> LoadAsset(const std::string& assetName);
  Ref<AssetBundleRequest> LoadAssetAsync(const std::string& assetName);
  // Why the last read of the entry failed ("'<entry>' in asset bundle
  // '<name>': <reason>"); empty when it did not fail or was never read.
  std::string EntryError(const std::string& assetName) const;
  bool HasFailedEntries() const noexcept { return !m_failed.empty(); }
  // Every object of the bundle, in entry-name order; entries that cannot be
  // read are logged and left out.
  std::vector<Ref<Object>> LoadAllAssets();

  void Unload(bool unloadAllLoadedObjects);

  static std::vector<Ref<AssetBundle>> GetAllLoadedAssetBundles();
  // An object by entry name from any open bundle (loaded if needed); null
  // when no open bundle has it.
  static Ref<Object> FindLoadedAsset(const std::string& assetName);

 protected:
  void OnDestroyObject() override;

 private:
  AssetBundle(std::unique_ptr<BundleArchive> archive, std::string bundleName, bool streamedScene);
  friend class AssetBundleCreateRequest;
  // `error` receives why the bundle was refused.
  static Ref<AssetBundle> Open(std::unique_ptr<BundleArchive> archive, const std::string& where, std::string& error);
  Ref<Object> ReadEntry(const std::string& entryName);
  void Close(bool destroyObjects);

  std::unique_ptr<BundleArchive> m_archive;
  std::string m_bundleName;
  bool m_streamedScene = false;
  std::map<std::string, Ref<Object>> m_loaded;  // entry name -> object read from it
  std::set<std::string> m_reading;              // entries being read (guards self-references)
  std::map<std::string, std::string> m_failed;  // entry name -> why its last read failed
};

// Opens a bundle; the open happens when assetBundle() or isDone() is first
// called.
class AssetBundleCreateRequest final : public DeferredOperation<Ref<AssetBundle>> {
 public:
  // Null when the bundle could not be opened (logged once).
  Ref<AssetBundle> assetBundle() { return Get(); }
  // Why the open failed: empty when it succeeded, and when the file does not
  // exist (a bundle that is simply not there).
  const std::string& openError() {
    Get();
    return m_openError;
  }

 protected:
  Ref<AssetBundle> Run() override;

 private:
  friend class AssetBundle;
  AssetBundleCreateRequest(std::string path, std::vector<std::uint8_t> bytes, bool fromMemory);

  std::string m_path;
  std::vector<std::uint8_t> m_bytes;
  bool m_fromMemory = false;
  std::string m_openError;
};

// Loads one object from a bundle; the load happens when asset() or isDone()
// is first called.
class AssetBundleRequest final : public DeferredOperation<Ref<Object>> {
 public:
  // Null when the bundle has no such object (or is gone).
  Ref<Object> asset() { return Get(); }

 protected:
  Ref<Object> Run() override;

 private:
  friend class AssetBundle;
  AssetBundleRequest(Ref<AssetBundle> bundle, std::string assetName);

  Ref<AssetBundle> m_bundle;
  std::string m_assetName;
};

}  // namespace engine
