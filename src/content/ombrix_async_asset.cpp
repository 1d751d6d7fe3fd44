/*
 * Base behaviour of a load record: loading, completing and unloading here only move the state, and
 * the queries answer as if nothing were loaded. A dependency is recorded in two halves,
 * AddDependent on the dependent record and AddReference on the dependency; neither call makes the
 * other, so the caller makes both.
 */
#include "content/ombrix_async_asset.h"

#include <algorithm>

namespace Framework::OmbrixAsset {

namespace {

// The add calls accept duplicates, so a value added twice must be removed twice: {h, k, h} becomes
// {k, h}. A value that is not listed changes nothing.
template <class T>
void RemoveFirst(std::vector<T>& list, const T& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

}  // namespace

OmbrixAsyncAsset::OmbrixAsyncAsset(std::string url) : m_url(std::move(url)) {
  m_dependent.reserve(8);
  m_reference.reserve(4);
  m_refObj.reserve(4);
}

OmbrixAsyncAsset::~OmbrixAsyncAsset() {
  // The dependencies outlive this record (it holds them); they must not go
  // on listing it.
  for (const auto& dependency : m_dependent) {
    if (OmbrixAsyncAsset* d = dependency.Raw()) {
      // Erases all occurrences, unlike RemoveReference, because a single pointer left behind would
      // dangle. The dependency is still alive here: m_dependent releases its references only after
      // this body has run.
      d->m_reference.erase(std::remove(d->m_reference.begin(), d->m_reference.end(), this), d->m_reference.end());
    }
  }
}

bool OmbrixAsyncAsset::isDone() const { return false; }
float OmbrixAsyncAsset::progress() const { return 0; }
std::string OmbrixAsyncAsset::error() const { return {}; }
std::string OmbrixAsyncAsset::text() const { return {}; }
Framework::Bytes OmbrixAsyncAsset::bytes() const { return {}; }

void OmbrixAsyncAsset::AsyncLoad() { m_loadState = LoadState::Loading; }
void OmbrixAsyncAsset::Complete() { m_loadState = LoadState::Complete; }

void OmbrixAsyncAsset::LoadAssetAsyncComplete(const std::string&, const engine::Ref<engine::AssetBundleRequest>&) {}

std::vector<engine::Ref<engine::Object>> OmbrixAsyncAsset::LoadAllAssets() { return {}; }

std::string OmbrixAsyncAsset::AssetError(const std::string&) const { return {}; }

void OmbrixAsyncAsset::AddDependent(engine::Ref<OmbrixAsyncAsset> record) { m_dependent.push_back(std::move(record)); }
void OmbrixAsyncAsset::AddReference(OmbrixAsyncAsset* record) { m_reference.push_back(record); }
void OmbrixAsyncAsset::RemoveReference(OmbrixAsyncAsset* record) { RemoveFirst(m_reference, record); }
void OmbrixAsyncAsset::AddRefObj(AsyncAsset* handle) { m_refObj.push_back(handle); }
void OmbrixAsyncAsset::RemoveRefObj(AsyncAsset* handle) { RemoveFirst(m_refObj, handle); }

void OmbrixAsyncAsset::Unload(bool unloadAllLoadedObjects) {
  // The lists are left alone, so the three counts stay as they were after an unload.
  m_loadState = unloadAllLoadedObjects ? LoadState::TrueUnload : LoadState::FalseUnload;
}

const char* ToString(OmbrixAsyncAsset::LoadState state) {
  switch (state) {
    case OmbrixAsyncAsset::LoadState::None:
      return "None";
    case OmbrixAsyncAsset::LoadState::Wait:
      return "Wait";
    case OmbrixAsyncAsset::LoadState::Loading:
      return "Loading";
    case OmbrixAsyncAsset::LoadState::Complete:
      return "Complete";
    case OmbrixAsyncAsset::LoadState::FalseUnload:
      return "FalseUnload";
    case OmbrixAsyncAsset::LoadState::TrueUnload:
      return "TrueUnload";
  }
  // Reached only by a value cast from outside the enumerators, since each of them returns above.
  return "?";
}

}  // namespace Framework::OmbrixAsset
