#include "core/manifest_config.h"

#include "core/manifest_json.h"

namespace Framework::IO {

std::vector<std::string> ManifestConfig::g_empty;

ManifestConfig::ManifestConfig() { m_data.reserve(8192); }

engine::Ref<ManifestConfig> ManifestConfig::Parse(std::string_view text, std::string_view source,
                                                  manifest_json::Keys keys) {
  namespace mj = manifest_json;
  const nlohmann::json document = mj::ParseObject(text, source);
  auto config = engine::MakeRef<ManifestConfig>();
  if (auto* v = mj::Member(document, "version", keys, source, ""))
    config->m_version = mj::String(*v, source, "version");
  if (auto* v = mj::Find(document, "assetVersion")) config->m_assetVersion = mj::String(*v, source, "assetVersion");
  if (auto* data = mj::Member(document, "data", keys, source, "")) {
    for (const auto& [key, value] : mj::Object(*data, source, "data").items()) {
      const std::string where = mj::Path("data", key);
      mj::Object(value, source, where);
      auto entry = engine::MakeRef<Manifest>();
      if (auto* v = mj::Find(value, "name")) entry->SetName(mj::String(*v, source, mj::Path(where, "name")));
      if (auto* v = mj::Member(value, "MD5", keys, source, where))
        entry->SetMD5(mj::String(*v, source, mj::Path(where, "MD5")));
      if (auto* v = mj::Member(value, "size", keys, source, where))
        entry->SetSize(mj::Int64(*v, source, mj::Path(where, "size")));
      if (auto* v = mj::Member(value, "dependencies", keys, source, where)) {
        entry->SetDependencies(mj::Strings(*v, source, mj::Path(where, "dependencies")));
      }
      if (auto* v = mj::Find(value, "content")) entry->SetContent(mj::String(*v, source, mj::Path(where, "content")));
      config->m_data[key] = std::move(entry);
    }
  }
  return config;
}

void ManifestConfig::Add(engine::Ref<Manifest> manifest) {
  if (!manifest) return;
  const std::string name = manifest->name();
  m_data[name] = std::move(manifest);
}

void ManifestConfig::Remove(const std::string& name) { m_data.erase(name); }

engine::Ref<Manifest> ManifestConfig::Get(const std::string& name) const {
  auto it = m_data.find(name);
  return it == m_data.end() ? engine::Ref<Manifest>() : it->second;
}

const std::vector<std::string>& ManifestConfig::GetDependencies(const std::string& name) const {
  auto it = m_data.find(name);
  if (it == m_data.end() || !it->second) return g_empty;
  return it->second->dependencies();
}

bool ManifestConfig::Contains(const std::string& name) const { return m_data.count(name) != 0; }

}  // namespace Framework::IO
