#include "content/content_lua.h"
#include "core/manifest.h"
#include "engine/lua/class_binding.h"

namespace content {

using engine::lua::ClassBinding;
using Framework::IO::Manifest;

void BindManifest(engine::lua::LuaState& state) {
  /// @lua class Framework.IO.Manifest
  /// One bundle's entry of the content manifest.
  ClassBinding<Manifest>(state, "Framework.IO.Manifest")
      /// @lua Framework.IO.Manifest.New() -> Framework.IO.Manifest
      /// A new entry with every default.
      .StaticMethod("New", [] { return engine::MakeRef<Manifest>(); })
      /// @lua Framework.IO.Manifest.name: string (RW)
      /// The bundle name, e.g. "res/lua/main.ombrix".
      .Property(
          "name", [](const Manifest& m) { return m.name(); }, &Manifest::SetName)
      /// @lua Framework.IO.Manifest.MD5: string (RW)
      /// Digest text of the bundle file; a downloaded bundle opens only when
      /// its file matches it.
      .Property(
          "MD5", [](const Manifest& m) { return m.MD5(); }, &Manifest::SetMD5)
      /// @lua Framework.IO.Manifest.size: integer (RW)
      .Property("size", &Manifest::size, &Manifest::SetSize)
      /// @lua Framework.IO.Manifest.dependencies: string[] (RW)
      /// Bundles loaded first, in order (a copy when read).
      .Property(
          "dependencies", [](const Manifest& m) { return m.dependencies(); }, &Manifest::SetDependencies)
      /// @lua Framework.IO.Manifest.content: string (RW)
      .Property(
          "content", [](const Manifest& m) { return m.content(); }, &Manifest::SetContent)
      .Register();
}

}  // namespace content
