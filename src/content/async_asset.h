// Framework.OmbrixAsset.AsyncAsset: the handle a caller receives for one
// load request. It names the asset wanted inside its record's source,
// carries the caller's completion callback (single-shot as far as the asset
// manager is concerned), counts once on its record until it is unloaded and
// exposes the result.
//
// Success, for callbacks, means error() is empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/ombrix_async_asset.h"
#include "core/script_value.h"
#include "core/util.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/object.h"
#include "engine/scene/scene_object.h"

namespace Framework::OmbrixAsset {

class AsyncAsset;
using AssetCallback = std::function<void(bool success, engine::Ref<AsyncAsset> handle)>;

class AsyncAsset final : public engine::RefCounted {
 public:
  // Counts on the record at once (AddRefObj). A null record gives a handle
  // that is done with the error "unknown error".
  AsyncAsset(std::string assetName, engine::Ref<OmbrixAsyncAsset> record, AssetCallback action);
  ~AsyncAsset() override;

  const std::string& assetName() const noexcept { return m_assetName; }
  // The record's path (bundle or file), not the asset name.
  std::string url() const;
  const engine::Ref<OmbrixAsyncAsset>& record() const noexcept { return m_ombrixAsyncAsset; }

  // The first check after the record is done starts (and finishes) the load
  // of the named object from a bundle.
  bool isDone();
  float progress() const;
  // The record's error; for a record that opened, why the named object
  // could not be read (a damaged entry), naming the bundle and the entry.
  std::string error() const;
  bool success() const { return error().empty(); }
  std::string text() const;
  Framework::Bytes bytes() const;
  engine::Ref<engine::Object> mainAsset() const;

  // Kept for the script that asked for the load.
  Framework::ScriptValue userData;

  // Hands the loaded object to the record and calls the callback (each call
  // calls it again).
  void Complete();
  // The first call uncounts the handle, drops its callback (a later Complete
  // calls nothing) and unloads the record with the flag; later calls do
  // nothing.
  void Unload(bool unloadAllLoadedObjects);
  bool unloadComplete() const noexcept { return m_unloadComplete; }
  std::vector<engine::Ref<engine::Object>> LoadAllAssets();
  // A clone of mainAsset, named `name` unless that is blank; null when the
  // main object is not a scene-object template.
  engine::Ref<engine::SceneObject> Instantiate(const std::string& name);
  // Destroys the scene object at the end of the frame.
  static void Destroy(const engine::Ref<engine::SceneObject>& object);

  std::string DebugName() const override { return "asset handle '" + m_assetName + "'"; }

 private:
  std::string m_assetName;
  engine::Ref<OmbrixAsyncAsset> m_ombrixAsyncAsset;
  AssetCallback m_action;
  bool m_needLoad = false;
  engine::Ref<engine::AssetBundleRequest> m_assetBundleRequest;
  bool m_unloadComplete = false;
};

}  // namespace Framework::OmbrixAsset
