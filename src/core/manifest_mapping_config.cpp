/*
 * Keeps a table from asset path to bundle name and answers lookups in it. Parse builds a new table
 * from JSON text, while Add and TryAdd extend an existing one and let the first entry for a path
 * win. Get never fails, so a caller that must tell a mapped path from an unmapped one asks
 * Contains.
 */
#include "core/manifest_mapping_config.h"

#include "core/manifest_json.h"
#include "engine/base/log.h"

namespace Framework::IO {

ManifestMappingConfig::ManifestMappingConfig(bool isPrepare) {
  m_data.reserve(1024);
  if (isPrepare) {
    m_data.emplace("res/lua/main.bytes", "res/lua/main.ombrix");
    m_data.emplace("res/lua/global.bytes", "res/lua/global.ombrix");
  }
}

ManifestMappingConfig::ManifestMappingConfig(Data data) : m_data(std::move(data)) {}

engine::Ref<ManifestMappingConfig> ManifestMappingConfig::Parse(std::string_view text, std::string_view source,
                                                                manifest_json::Keys keys) {
  namespace mj = manifest_json;
  // The document must outlive the loop below, because data points into it.
  const nlohmann::json document = mj::ParseObject(text, source);
  auto mapping = engine::MakeRef<ManifestMappingConfig>();
  if (auto* data = mj::Member(document, "data", keys, source, "")) {
    for (const auto& [key, value] : mj::Object(*data, source, "data").items()) {
      // Assignment stores empty names too, which Add and TryAdd would skip; Get then returns ""
      // for a path mapped to "".
      mapping->m_data[key] = mj::String(value, source, mj::Path("data", key));
    }
  }
  return mapping;
}

void ManifestMappingConfig::Add(const std::string& assetName, const std::string& assetBundleName) {
  if (assetName.empty() || assetBundleName.empty()) return;
  // emplace leaves an existing entry untouched and reports false in second, which triggers the log
  // line.
  if (!m_data.emplace(assetName, assetBundleName).second) engine::Log::Error("资源名: " + assetName + " 重复");
}

void ManifestMappingConfig::TryAdd(const std::string& assetName, const std::string& assetBundleName) {
  if (assetName.empty() || assetBundleName.empty()) return;
  m_data.emplace(assetName, assetBundleName);
}

std::string ManifestMappingConfig::Get(const std::string& assetName) const {
  auto it = m_data.find(assetName);
  return it == m_data.end() ? assetName : it->second;
}

bool ManifestMappingConfig::Contains(const std::string& assetName) const { return m_data.count(assetName) != 0; }

}  // namespace Framework::IO
