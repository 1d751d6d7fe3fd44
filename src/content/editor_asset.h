// Framework.OmbrixAsset.EditorAsset: a record whose object was loaded by
// other means; it only serves that main object, whatever name is asked for.
// Nothing in the host creates one.
#pragma once

#include <string>

#include "content/ombrix_async_asset.h"

namespace Framework::OmbrixAsset {

class EditorAsset final : public OmbrixAsyncAsset {
 public:
  explicit EditorAsset(std::string url, engine::Ref<engine::Object> mainAsset = {});

  void SetMainAsset(engine::Ref<engine::Object> mainAsset) { m_mainAsset = std::move(mainAsset); }

  bool isDone() const override;
  // 1 with a main object, else 0 (also stored in m_progress).
  float progress() const override;
  std::string error() const override;
  std::string text() const override;
  Framework::Bytes bytes() const override;

  void AsyncLoad() override;
  // Throws std::logic_error "not implemented".
  engine::Ref<engine::AssetBundleRequest> LoadAssetAsync(const std::string& name) override;
  engine::Ref<engine::Object> GetAsset(const std::string& name) override;
  void Unload(bool unloadAllLoadedObjects) override;

 private:
  engine::Ref<engine::Object> m_mainAsset;
};

}  // namespace Framework::OmbrixAsset
