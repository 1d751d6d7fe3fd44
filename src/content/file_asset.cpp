/*
 * Reads a raw file through a web request and serves its text and bytes. AsyncLoad either sends the
 * request or fills m_failure, and isDone and error answer from these two members. WaitDone blocks
 * on a request already sent and turns a late one into a failure. Unload drops both, after which
 * the record no longer counts as done.
 */
#include "content/file_asset.h"

#include <cmath>

#include "content/path_util.h"

namespace Framework::OmbrixAsset {

FileAsset::FileAsset(std::string url, double timeoutSeconds)
    : OmbrixAsyncAsset(std::move(url)), m_timeoutSeconds(timeoutSeconds) {}

FileAsset::~FileAsset() = default;

bool FileAsset::isDone() const { return !m_failure.empty() || (m_ombrixWebRequest && m_ombrixWebRequest->isDone()); }

float FileAsset::progress() const { return m_ombrixWebRequest ? m_ombrixWebRequest->downloadProgress() : 0; }

std::string FileAsset::error() const {
  if (!m_failure.empty()) return m_failure;
  return m_ombrixWebRequest ? m_ombrixWebRequest->error() : "unknown error";
}

std::string FileAsset::text() const { return m_ombrixWebRequest ? m_ombrixWebRequest->text() : std::string(); }

Framework::Bytes FileAsset::bytes() const {
  return m_ombrixWebRequest ? m_ombrixWebRequest->data() : Framework::Bytes();
}

void FileAsset::AsyncLoad() {
  m_loadState = LoadState::Loading;
  const std::string location = PathUtil::GetRealUrl(m_url);
  const bool remote = location.rfind("http://", 0) == 0 || location.rfind("https://", 0) == 0;
  if (!remote && !PathUtil::IsContentLocation(location)) {
    m_failure = "File " + m_url + " refused: it lies outside the content directories";
    return;
  }
  m_ombrixWebRequest = engine::WebRequest::Get(location);
  // Rounding up keeps a short bound from becoming 0: 0.2 gives 1, where a plain cast would give 0.
  if (m_timeoutSeconds > 0) m_ombrixWebRequest->SetTimeout(static_cast<int>(std::ceil(m_timeoutSeconds)));
  m_ombrixWebRequest->Send();
}

void FileAsset::Complete() { m_loadState = LoadState::Complete; }

engine::Ref<engine::AssetBundleRequest> FileAsset::LoadAssetAsync(const std::string&) { return {}; }

engine::Ref<engine::Object> FileAsset::GetAsset(const std::string&) { return {}; }

bool FileAsset::WaitDone(double maxSeconds) {
  // A refused or not yet started record has nothing to wait for and keeps its state.
  if (!m_ombrixWebRequest) return false;
  // Wait takes a bound; "none" is a very long one.
  if (m_ombrixWebRequest->Wait(maxSeconds > 0 ? maxSeconds : 1e9)) return true;
  m_ombrixWebRequest->Dispose();
  m_ombrixWebRequest.Reset();
  // With the request gone, this text is what makes isDone true and gives error its answer.
  m_failure = "Request timeout";
  return false;
}

void FileAsset::Unload(bool unloadAllLoadedObjects) {
  if (isUnloaded()) return;
  if (m_ombrixWebRequest) m_ombrixWebRequest->Dispose();
  m_ombrixWebRequest.Reset();
  m_failure.clear();
  m_loadState = unloadAllLoadedObjects ? LoadState::TrueUnload : LoadState::FalseUnload;
}

}  // namespace Framework::OmbrixAsset
