#include "content/asset_pool.h"
#include "content/content_lua.h"
#include "core/component_singleton_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/lua_callback.h"

namespace content {

using engine::Ref;
using engine::lua::ClassBinding;
using engine::lua::LuaCallback;
using Framework::Pool::AssetPool;

void BindAssetPool(engine::lua::LuaState& state) {
  /// @lua class Framework.Pool.AssetPool
  /// Instances of content objects by asset name (AssetPool.instance): one
  /// load per name, idle instances hidden under the pool's own object and
  /// reused (the one returned last first), destroyed after 180 seconds idle.
  auto binding = ClassBinding<AssetPool>(state, "Framework.Pool.AssetPool");
  core::BindComponentSingletonStatics(binding);
  binding
      /// @lua Framework.Pool.AssetPool:LoadFromPool(name: string, complete: function(go: GameObject|nil)|nil, async: boolean)
      /// `complete` receives an instance: an idle one as it is (under the
      /// pool's object: attach and activate it), or a new one named `name`;
      /// nil when the load failed.
      .Method("LoadFromPool",
              [](AssetPool& p, const std::string& name, LuaCallback<void(Ref<engine::SceneObject>)> complete,
                 bool async) { p.LoadFromPool(name, engine::lua::ToHostCallback(std::move(complete)), async); })
      /// @lua Framework.Pool.AssetPool:UnloadToPool(go: GameObject|nil, name: string|nil)
      /// Returns the instance to the pool of `name` (its own name when nil or
      /// empty); an object whose name has no pool stays where it is.
      .Method("UnloadToPool", [](AssetPool& p, Ref<engine::SceneObject> go,
                                 std::optional<std::string> name) { p.UnloadToPool(go, name.value_or("")); })
      /// @lua Framework.Pool.AssetPool:LoadAssetFromPool(name: string, complete: function(success: boolean, handle: Framework.OmbrixAsset.AsyncAsset|nil)|nil, async: boolean) -> Framework.OmbrixAsset.AsyncAsset|nil
      /// The name's load handle, shared by every request of the name.
      .Method("LoadAssetFromPool",
              [](AssetPool& p, const std::string& name,
                 LuaCallback<void(bool, Ref<Framework::OmbrixAsset::AsyncAsset>)> complete, bool async) {
                return p.LoadAssetFromPool(name, engine::lua::ToHostCallback(std::move(complete)), async);
              })
      /// @lua Framework.Pool.AssetPool:LoadObjectFromPool(name: string, complete: function(obj: Object|nil)|nil, async: boolean)
      /// `complete` receives the loaded object itself (not an instance).
      .Method("LoadObjectFromPool",
              [](AssetPool& p, const std::string& name, LuaCallback<void(Ref<engine::Object>)> complete, bool async) {
                p.LoadObjectFromPool(name, engine::lua::ToHostCallback(std::move(complete)), async);
              })
      /// @lua Framework.Pool.AssetPool:GC()
      /// Destroys the instances idle for more than 180 seconds (the
      /// scheduler also runs it every 10 seconds).
      .Method("GC", &AssetPool::GC)
      .Register();
}

}  // namespace content
