/*
 * Serves one object, given at construction or set later, as a load record that loads nothing
 * itself. Whether m_mainAsset is alive decides isDone, progress and error together, and text and
 * bytes come from it when it is a TextAsset.
 */
#include "content/editor_asset.h"

#include <stdexcept>

#include "engine/assets/text_asset.h"

namespace Framework::OmbrixAsset {

EditorAsset::EditorAsset(std::string url, engine::Ref<engine::Object> mainAsset)
    : OmbrixAsyncAsset(std::move(url)), m_mainAsset(std::move(mainAsset)) {}

bool EditorAsset::isDone() const { return m_mainAsset.IsAlive(); }

float EditorAsset::progress() const {
  m_progress = m_mainAsset.IsAlive() ? 1.0f : 0.0f;
  return m_progress;
}

std::string EditorAsset::error() const { return m_mainAsset.IsAlive() ? std::string() : "unknown error"; }

std::string EditorAsset::text() const {
  auto text = m_mainAsset.Cast<engine::TextAsset>();
  return text ? text->text() : std::string();
}

Framework::Bytes EditorAsset::bytes() const {
  auto text = m_mainAsset.Cast<engine::TextAsset>();
  return text ? text->bytes() : Framework::Bytes();
}

void EditorAsset::AsyncLoad() { m_loadState = LoadState::Loading; }

engine::Ref<engine::AssetBundleRequest> EditorAsset::LoadAssetAsync(const std::string&) {
  throw std::logic_error("EditorAsset.LoadAssetAsync: not implemented");
}

engine::Ref<engine::Object> EditorAsset::GetAsset(const std::string&) {
  return m_mainAsset.IsAlive() ? m_mainAsset : engine::Ref<engine::Object>();
}

void EditorAsset::Unload(bool unloadAllLoadedObjects) {
  OmbrixAsyncAsset::Unload(unloadAllLoadedObjects);
  // The reference is dropped whatever the base Unload decided, so the record is not done again
  // until another main object is set.
  m_mainAsset.Reset();
}

}  // namespace Framework::OmbrixAsset
