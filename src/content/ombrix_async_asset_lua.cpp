#include "content/content_lua.h"
#include "content/ombrix_async_asset.h"
#include "engine/lua/class_binding.h"

namespace content {

using engine::lua::ClassBinding;
using Framework::OmbrixAsset::OmbrixAsyncAsset;

void BindOmbrixAsyncAsset(engine::lua::LuaState& state) {
  /// @lua class Framework.OmbrixAsset.OmbrixAsyncAsset
  /// A shared load record (a bundle or a raw file), as the asset manager's
  /// tables hold them. Read only.
  ClassBinding<OmbrixAsyncAsset>(state, "Framework.OmbrixAsset.OmbrixAsyncAsset")
      /// @lua Framework.OmbrixAsset.OmbrixAsyncAsset.url: string (R)
      /// The bundle or file path.
      .Property("url", [](const OmbrixAsyncAsset& r) { return r.url(); })
      /// @lua Framework.OmbrixAsset.OmbrixAsyncAsset.loadState: integer (R)
      /// None 0, Wait 1, Loading 2, Complete 3, FalseUnload 4, TrueUnload 5.
      .Property("loadState", [](const OmbrixAsyncAsset& r) { return static_cast<int>(r.loadState()); })
      /// @lua Framework.OmbrixAsset.OmbrixAsyncAsset.isDone: boolean (R)
      .Property("isDone", [](const OmbrixAsyncAsset& r) { return r.isDone(); })
      /// @lua Framework.OmbrixAsset.OmbrixAsyncAsset.progress: number (R)
      .Property("progress", [](const OmbrixAsyncAsset& r) { return r.progress(); })
      /// @lua Framework.OmbrixAsset.OmbrixAsyncAsset.error: string (R)
      .Property("error", [](const OmbrixAsyncAsset& r) { return r.error(); })
      /// @lua Framework.OmbrixAsset.OmbrixAsyncAsset.referenceCount: integer (R)
      /// Loaded bundles that depend on this one.
      .Property("referenceCount", &OmbrixAsyncAsset::referenceCount)
      /// @lua Framework.OmbrixAsset.OmbrixAsyncAsset.dependentCount: integer (R)
      /// Records this one depends on.
      .Property("dependentCount", &OmbrixAsyncAsset::dependentCount)
      /// @lua Framework.OmbrixAsset.OmbrixAsyncAsset.refObjCount: integer (R)
      /// Handles that use this record.
      .Property("refObjCount", &OmbrixAsyncAsset::refObjCount)
      .Register();
}

}  // namespace content
