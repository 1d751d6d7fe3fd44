/*
 * Wraps a parsed JSON document as an engine object; Parse builds one from text with no name, and
 * text() serialises it again.
 */
#include "engine/assets/config_asset.h"

#include "engine/base/json_file.h"

namespace engine {

ConfigAsset::ConfigAsset(nlohmann::json document, std::string name)
    : Object(std::move(name)), m_document(std::move(document)) {}

std::string ConfigAsset::text() const { return m_document.dump(); }

Ref<ConfigAsset> ConfigAsset::Parse(std::string_view json, const std::string& where) {
  return MakeRef<ConfigAsset>(ParseJson(json, where));
}

}  // namespace engine
