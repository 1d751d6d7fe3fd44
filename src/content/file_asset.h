// Framework.OmbrixAsset.FileAsset: the load record of a raw file, read with
// a web request from the location PathUtil.GetRealUrl gives (a file of the
// persistent or packaged data, or an http(s) address). A record made with a
// time-out gives its request that bound (whole seconds, rounded up), so an
// address that never answers fails with "Request timeout" instead of holding
// up the handles queued behind it. A location that is neither an http(s)
// address nor in the two content directories is not read: the record is done
// with "File <path> refused: it lies outside the content directories".
#pragma once

#include <string>
#include <vector>

#include "content/ombrix_async_asset.h"
#include "engine/platform/web_request.h"

namespace Framework::OmbrixAsset {

class FileAsset final : public OmbrixAsyncAsset {
 public:
  explicit FileAsset(std::string url, double timeoutSeconds = 0);
  ~FileAsset() override;

  bool isDone() const override;
  float progress() const override;
  // The request's error text ("" on success); "unknown error" without one.
  std::string error() const override;
  std::string text() const override;
  Framework::Bytes bytes() const override;

  void AsyncLoad() override;
  void Complete() override;
  engine::Ref<engine::AssetBundleRequest> LoadAssetAsync(const std::string& name) override;
  engine::Ref<engine::Object> GetAsset(const std::string& name) override;
  void Unload(bool unloadAllLoadedObjects) override;

  // Waits until the request is done, at most maxSeconds (0: no bound); a request still
  // running then is disposed and the record fails with "Request timeout".
  // Returns whether the request finished in time.
  bool WaitDone(double maxSeconds);
  const engine::Ref<engine::WebRequest>& request() const noexcept { return m_ombrixWebRequest; }

 private:
  engine::Ref<engine::WebRequest> m_ombrixWebRequest;
  double m_timeoutSeconds = 0;
  std::string m_failure;  // "Request timeout", or why the location was refused
};

}  // namespace Framework::OmbrixAsset
