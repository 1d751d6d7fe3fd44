#include "content/content_lua.h"
#include "content/string_map_lua.h"
#include "core/manifest_config.h"
#include "engine/lua/class_binding.h"

namespace content {

using engine::lua::ClassBinding;
using Framework::IO::ManifestConfig;

void BindManifestConfig(engine::lua::LuaState& state) {
  /// @lua class Framework.IO.ManifestConfig
  /// The content manifest: one entry per bundle with its dependencies.
  ClassBinding<ManifestConfig>(state, "Framework.IO.ManifestConfig")
      /// @lua Framework.IO.ManifestConfig.New() -> Framework.IO.ManifestConfig
      /// A new, empty manifest.
      .StaticMethod("New", [] { return engine::MakeRef<ManifestConfig>(); })
      /// @lua Framework.IO.ManifestConfig.Parse(text: string) -> Framework.IO.ManifestConfig
      /// A manifest read from "Manifest.json" text; malformed text is an error
      /// naming the line and column, or the key, that is wrong.
      .StaticMethod("Parse", [](const std::string& text) { return ManifestConfig::Parse(text); })
      /// @lua Framework.IO.ManifestConfig:Add(manifest: Framework.IO.Manifest)
      /// Stores the entry under its name, replacing one of that name.
      .Method("Add", &ManifestConfig::Add)
      /// @lua Framework.IO.ManifestConfig:Remove(name: string)
      .Method("Remove", &ManifestConfig::Remove)
      /// @lua Framework.IO.ManifestConfig:Get(name: string) -> Framework.IO.Manifest|nil
      .Method("Get", &ManifestConfig::Get)
      /// @lua Framework.IO.ManifestConfig:GetDependencies(name: string) -> string[]
      /// The entry's dependencies; an empty list for a bundle without an entry.
      .Method("GetDependencies",
              [](const ManifestConfig& m, const std::string& name) { return m.GetDependencies(name); })
      /// @lua Framework.IO.ManifestConfig:Contains(name: string) -> boolean
      .Method("Contains", &ManifestConfig::Contains)
      /// @lua Framework.IO.ManifestConfig.version: string (RW)
      .Property(
          "version", [](const ManifestConfig& m) { return m.version(); }, &ManifestConfig::SetVersion)
      /// @lua Framework.IO.ManifestConfig.assetVersion: string (RW)
      .Property(
          "assetVersion", [](const ManifestConfig& m) { return m.assetVersion(); }, &ManifestConfig::SetAssetVersion)
      /// @lua Framework.IO.ManifestConfig.data: table<string, Framework.IO.Manifest> (RW)
      /// The entries by bundle name (a copy of the table when read; the
      /// entries themselves are shared).
      .Property(
          "data", [](const ManifestConfig& m) { return m.data(); }, &ManifestConfig::SetData)
      .Register();
}

}  // namespace content
