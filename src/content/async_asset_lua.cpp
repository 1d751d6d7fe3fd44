#include "content/async_asset.h"
#include "content/content_lua.h"
#include "engine/lua/call_context.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/host_object.h"
#include "engine/scene/scene_object.h"

namespace content {

using engine::lua::CallContext;
using engine::lua::ClassBinding;
using Framework::OmbrixAsset::AsyncAsset;

namespace {

// Scene objects reach scripts as host objects of no bound class, so the
// argument is read as any host object and then checked to be a scene object.
int DestroySceneObject(CallContext& ctx) {
  const int index = ctx.First();
  if (engine::lua::IsNull(ctx.L(), index)) return 0;
  engine::Ref<engine::SceneObject> object(dynamic_cast<engine::SceneObject*>(engine::lua::ToObject(ctx.L(), index)));
  if (!object) {
    using SceneObjectArg = engine::lua::Convert<engine::Ref<engine::SceneObject>>;
    engine::lua::detail::ThrowTypeError(ctx.L(), index, SceneObjectArg::Param());
  }
  AsyncAsset::Destroy(object);
  return 0;
}

}  // namespace

void BindAsyncAsset(engine::lua::LuaState& state) {
  /// @lua class Framework.OmbrixAsset.AsyncAsset
  /// The handle of one load request: progress, error and the loaded object.
  /// Success means an empty error.
  ClassBinding<AsyncAsset>(state, "Framework.OmbrixAsset.AsyncAsset")
      /// @lua Framework.OmbrixAsset.AsyncAsset:Complete()
      /// Hands the object to the record and calls the callback (again, when
      /// the manager already did).
      .Method("Complete", &AsyncAsset::Complete)
      /// @lua Framework.OmbrixAsset.AsyncAsset:Unload(unloadAllLoadedObjects: boolean)
      /// The first call stops counting on the record and unloads it when the
      /// counts allow; true also destroys the objects loaded from a bundle.
      /// The handle lets go of its callback.
      .Method("Unload", &AsyncAsset::Unload)
      /// @lua Framework.OmbrixAsset.AsyncAsset:LoadAllAssets() -> Object[]
      .Method("LoadAllAssets", &AsyncAsset::LoadAllAssets)
      /// @lua Framework.OmbrixAsset.AsyncAsset:Instantiate(name: string|nil) -> SceneObject|nil
      /// A clone of mainAsset (named `name` unless blank); nil when the main
      /// object is not an object template.
      .Method("Instantiate",
              [](AsyncAsset& h, std::optional<std::string> name) { return h.Instantiate(name.value_or("")); })
      /// @lua Framework.OmbrixAsset.AsyncAsset:Destroy(object: SceneObject|nil)
      /// Destroys the scene object (one from Instantiate) at the end of the
      /// frame. Nil or a destroyed object: nothing; any other value is an error.
      .RawMethod("Destroy", [](CallContext& ctx) { return DestroySceneObject(ctx); })
      /// @lua Framework.OmbrixAsset.AsyncAsset.assetName: string (R)
      .Property("assetName", [](const AsyncAsset& h) { return h.assetName(); })
      /// @lua Framework.OmbrixAsset.AsyncAsset.url: string (R)
      /// The record's bundle or file path.
      .Property("url", &AsyncAsset::url)
      /// @lua Framework.OmbrixAsset.AsyncAsset.isDone: boolean (R)
      .Property("isDone", &AsyncAsset::isDone)
      /// @lua Framework.OmbrixAsset.AsyncAsset.progress: number (R)
      .Property("progress", &AsyncAsset::progress)
      /// @lua Framework.OmbrixAsset.AsyncAsset.error: string (R)
      .Property("error", &AsyncAsset::error)
      /// @lua Framework.OmbrixAsset.AsyncAsset.text: string (R)
      .Property("text", &AsyncAsset::text)
      /// @lua Framework.OmbrixAsset.AsyncAsset.bytes: string (R)
      /// The bytes, as a byte-exact Lua string.
      .Property("bytes",
                [](const AsyncAsset& h) {
                  const Framework::Bytes bytes = h.bytes();
                  return std::string(bytes.begin(), bytes.end());
                })
      /// @lua Framework.OmbrixAsset.AsyncAsset.mainAsset: Object|nil (R)
      .Property("mainAsset", &AsyncAsset::mainAsset)
      /// @lua Framework.OmbrixAsset.AsyncAsset.userData: any (RW)
      /// A free slot for the holder.
      .Property(
          "userData", [](const AsyncAsset& h) { return h.userData; },
          [](AsyncAsset& h, Framework::ScriptValue value) { h.userData = std::move(value); })
      .Register();
}

}  // namespace content
