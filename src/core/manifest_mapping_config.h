// Framework.IO.ManifestMappingConfig: which bundle each loadable asset path
// lives in, read from "ManifestMapping.json" text:
//
//   {"data": {"res/ui/prefab/login.prefab": "res/ui/login.ombrix"}}
//
// An unmapped asset path counts as a bundle name of its own (Get returns it).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/manifest_keys.h"
#include "engine/base/ref_counted.h"

namespace Framework::IO {

class ManifestMappingConfig final : public engine::RefCounted {
 public:
  using Data = std::unordered_map<std::string, std::string>;

  // Empty; with isPrepare, holding the two fixed entries
  // "res/lua/main.bytes" -> "res/lua/main.ombrix" and
  // "res/lua/global.bytes" -> "res/lua/global.ombrix".
  explicit ManifestMappingConfig(bool isPrepare = false);
  explicit ManifestMappingConfig(Data data);

  // A new mapping filled from the text alone (no fixed entries). Throws
  // engine::JsonError as ManifestConfig::Parse does; with Keys::Required,
  // "data" must be present.
  static engine::Ref<ManifestMappingConfig> Parse(std::string_view text,
                                                  std::string_view source = "ManifestMapping.json",
                                                  manifest_json::Keys keys = manifest_json::Keys::Optional);

  const Data& data() const noexcept { return m_data; }
  void SetData(Data value) { m_data = std::move(value); }

  // Ignored when either text is empty. An asset path already mapped logs the
  // error "资源名: <asset path> 重复" and keeps its entry.
  void Add(const std::string& assetName, const std::string& assetBundleName);
  // The same without the log line.
  void TryAdd(const std::string& assetName, const std::string& assetBundleName);
  // The mapped bundle name, or the asset path itself.
  std::string Get(const std::string& assetName) const;
  bool Contains(const std::string& assetName) const;

 private:
  Data m_data;
};

}  // namespace Framework::IO
