#include "content/content_lua.h"
#include "content/string_map_lua.h"
#include "core/manifest_mapping_config.h"
#include "engine/lua/class_binding.h"

namespace content {

using engine::lua::ClassBinding;
using Framework::IO::ManifestMappingConfig;

void BindManifestMappingConfig(engine::lua::LuaState& state) {
  /// @lua class Framework.IO.ManifestMappingConfig
  /// Which bundle each loadable asset path lives in.
  ClassBinding<ManifestMappingConfig>(state, "Framework.IO.ManifestMappingConfig")
      /// @lua Framework.IO.ManifestMappingConfig.New(isPrepare: boolean|nil) -> Framework.IO.ManifestMappingConfig
      /// Empty, or with isPrepare holding the two fixed entries of the main
      /// and global scripts.
      .StaticMethod("New",
                    [](std::optional<bool> isPrepare) {
                      return engine::MakeRef<ManifestMappingConfig>(isPrepare.value_or(false));
                    })
      /// @lua Framework.IO.ManifestMappingConfig.Parse(text: string) -> Framework.IO.ManifestMappingConfig
      /// A mapping read from "ManifestMapping.json" text alone.
      .StaticMethod("Parse", [](const std::string& text) { return ManifestMappingConfig::Parse(text); })
      /// @lua Framework.IO.ManifestMappingConfig:Add(assetName: string, assetBundleName: string)
      /// Ignored for empty text; an asset path already mapped logs
      /// "资源名: <path> 重复" and keeps its entry.
      .Method("Add", &ManifestMappingConfig::Add)
      /// @lua Framework.IO.ManifestMappingConfig:TryAdd(assetName: string, assetBundleName: string)
      /// Like Add, without the log line.
      .Method("TryAdd", &ManifestMappingConfig::TryAdd)
      /// @lua Framework.IO.ManifestMappingConfig:Get(assetName: string) -> string
      /// The bundle name mapped, or the asset path itself.
      .Method("Get", &ManifestMappingConfig::Get)
      /// @lua Framework.IO.ManifestMappingConfig:Contains(assetName: string) -> boolean
      .Method("Contains", &ManifestMappingConfig::Contains)
      /// @lua Framework.IO.ManifestMappingConfig.data: table<string, string> (RW)
      /// The entries (a copy each way).
      .Property(
          "data", [](const ManifestMappingConfig& m) { return m.data(); }, &ManifestMappingConfig::SetData)
      .Register();
}

}  // namespace content
