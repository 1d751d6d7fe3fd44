// Framework.OmbrixAsset.BundleAsset: the load record of one asset bundle.
// AsyncLoad resolves the path with PathUtil.GetRealUrl and opens the bundle
// at once; objects loaded from it are cached by asset name (m_asset).
//
// A bundle read from the persistent data directory (downloaded content)
// whose App.manifest entry carries an MD5 opens only when the file's digest
// matches it (compared without regard to case); otherwise it fails like a
// damaged bundle, with the error line
// "Bundle <name> refused: MD5 <actual> does not match the manifest's <expected>"
// (the record is then done, with the error "unknown error").
// The entry may stand under the bundle's name or under the normalized name of
// the file read (the same file reached without "assets/", say); each entry
// with an MD5 must match. Packaged bundles and bundles without an entry open
// unchecked. A bundle whose location lies outside the two content
// directories (GetRealUrl refused its name, or passed on an "http" form) is
// not opened: "Bundle <name> refused: it lies outside the content directories".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/ombrix_async_asset.h"
#include "engine/assets/asset_bundle.h"

namespace Framework::OmbrixAsset {

class BundleAsset final : public OmbrixAsyncAsset {
 public:
  explicit BundleAsset(std::string url);

  // The open request exists and is done.
  bool isDone() const override;
  float progress() const override;
  // "" when the open request yields a bundle. A bundle file that exists but
  // cannot be opened (truncated, damaged) gives "asset bundle '<name>' cannot
  // be opened: <reason>"; a missing file, a refused one and an unloaded
  // bundle give "unknown error".
  std::string error() const override;

  void AsyncLoad() override;
  void Complete() override;
  engine::Ref<engine::AssetBundleRequest> LoadAssetAsync(const std::string& name) override;
  void LoadAssetAsyncComplete(const std::string& name, const engine::Ref<engine::AssetBundleRequest>& request) override;
  std::vector<engine::Ref<engine::Object>> LoadAllAssets() override;
  engine::Ref<engine::Object> GetAsset(const std::string& name) override;
  // The bundle's EntryError for "assets/" + name.
  std::string AssetError(const std::string& name) const override;
  void Unload(bool unloadAllLoadedObjects) override;

  // The open bundle, null when it is not (or no longer) open.
  engine::Ref<engine::AssetBundle> assetBundle() const;

 private:
  bool DigestAllows(const std::string& location) const;

  engine::Ref<engine::AssetBundleCreateRequest> m_assetBundleCreateRequest;
  bool m_refused = false;  // the digest check refused the file; done, failed
  std::map<std::string, engine::Ref<engine::Object>> m_asset;
};

}  // namespace Framework::OmbrixAsset
