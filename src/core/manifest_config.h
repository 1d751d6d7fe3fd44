// Framework.IO.ManifestConfig: the content manifest, one entry per bundle
// with its dependencies, read from "Manifest.json" text:
//
//   {"version": "3", "assetVersion": "1.0.7",
//    "data": {"res/ui/login.ombrix": {"name": "res/ui/login.ombrix",
//             "MD5": "…", "size": 2048, "dependencies": ["res/ui/common.ombrix"],
//             "content": ""}}}
//
// Keys are case-sensitive; an absent key keeps its default, unknown keys are
// ignored, and a value of the wrong type is an error naming the key.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/manifest.h"
#include "core/manifest_keys.h"
#include "engine/base/ref_counted.h"

namespace Framework::IO {

class ManifestConfig final : public engine::RefCounted {
 public:
  using Data = std::unordered_map<std::string, engine::Ref<Manifest>>;

  ManifestConfig();

  // A new manifest from the document's text. Throws engine::JsonError:
  // "<source>:<line>:<column>: <reason>" for text that is not JSON,
  // "<source>: <where>: <what>" for a document of the wrong shape. With
  // Keys::Required, "version", "data" and each entry's "MD5", "size" and
  // "dependencies" must be present (as the packer writes them).
  static engine::Ref<ManifestConfig> Parse(std::string_view text, std::string_view source = "Manifest.json",
                                           manifest_json::Keys keys = manifest_json::Keys::Optional);

  const std::string& version() const noexcept { return m_version; }
  void SetVersion(std::string value) { m_version = std::move(value); }
  const std::string& assetVersion() const noexcept { return m_assetVersion; }
  void SetAssetVersion(std::string value) { m_assetVersion = std::move(value); }
  const Data& data() const noexcept { return m_data; }
  void SetData(Data value) { m_data = std::move(value); }

  // Stores the entry under its name, replacing one of that name. A null
  // entry is ignored.
  void Add(engine::Ref<Manifest> manifest);
  void Remove(const std::string& name);
  // Null when there is no entry.
  engine::Ref<Manifest> Get(const std::string& name) const;
  // The entry's list itself, or the one shared empty list.
  const std::vector<std::string>& GetDependencies(const std::string& name) const;
  bool Contains(const std::string& name) const;

 private:
  std::string m_version;
  std::string m_assetVersion;
  Data m_data;
  static std::vector<std::string> g_empty;
};

}  // namespace Framework::IO
