#include "content/content_lua.h"
#include "content/pool_manager.h"
#include "content/string_map_lua.h"
#include "core/component_singleton_lua.h"
#include "engine/lua/class_binding.h"

namespace content {

using engine::lua::ClassBinding;
using Framework::Pool::PoolManager;

void BindPoolManager(engine::lua::LuaState& state) {
  /// @lua class Framework.Pool.PoolManager
  /// The registry of the host's record pools (PoolManager.instance), by the
  /// full name of each pool's class. Pools are made by the host; scripts can
  /// count, list, remove and clear them.
  auto binding = ClassBinding<PoolManager>(state, "Framework.Pool.PoolManager");
  core::BindComponentSingletonStatics(binding);
  binding
      /// @lua Framework.Pool.PoolManager:Create(capacity: integer)
      /// Replaces the registry by an empty one.
      .Method("Create", [](PoolManager& m, int capacity) { m.Create(capacity); })
      /// @lua Framework.Pool.PoolManager:Remove(typeName: string)
      /// Removes the pool registered under the name; nothing for an empty or
      /// unknown one.
      .Method("Remove", [](PoolManager& m, const std::string& typeName) { m.Remove(typeName); })
      /// @lua Framework.Pool.PoolManager:Clear()
      /// Empties every pool, then the registry.
      .Method("Clear", [](PoolManager& m) { m.Clear(); })
      /// @lua Framework.Pool.PoolManager.Count: integer (R)
      .Property("Count", &PoolManager::Count)
      /// @lua Framework.Pool.PoolManager.pools: table<string, integer> (R)
      /// The registered names, each with the number of idle records in its
      /// pool (a copy).
      .Property("pools",
                [](const PoolManager& m) {
                  std::unordered_map<std::string, int> counts;
                  for (const auto& [name, pool] : m.pools()) counts[name] = pool.Raw() ? pool.Raw()->Count() : 0;
                  return counts;
                })
      .Register();
}

}  // namespace content
