// Framework.Pool.PoolManager: the registry of plain-object pools, a component
// singleton. Pools are registered under the full name of the pool's own
// class ("Framework.Pool.Pool<Framework.UI.UIManager.UIData>"), or under a
// name the caller gives; the first Get of a key makes the pool.
//
//   auto windows = PoolManager::instance()->Get<Pool<UIWindowData>>();
//
// The start-up component calls Create(64) before anything asks for a pool.
// A pool of another class registered under the asked key makes Get throw
// PoolTypeError, naming the key and both classes.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "content/i_pool.h"
#include "content/type_name.h"
#include "core/component_singleton.h"
#include "engine/scene/type_info.h"

namespace Framework::Pool {

class PoolTypeError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class PoolManager final : public Framework::Singleton::ComponentSingleton<PoolManager> {
  OMBRIX_COMPONENT(PoolManager, engine::Behaviour)

 public:
  using PoolMap = std::unordered_map<std::string, engine::Ref<IPool>>;

  // The initial room of a pool that Get makes.
  static constexpr int g_poolCapacity = 64;

  PoolManager();

  int Count() const noexcept { return static_cast<int>(m_pools.size()); }
  const PoolMap& pools() const noexcept { return m_pools; }

  // Replaces the map by a new, empty one with room for `capacity` pools.
  void Create(int capacity);
  // The hook of the singleton base (its log line); the registry itself is
  // made by Create(capacity).
  void Create() override { ComponentSingleton::Create(); }

  // The pool registered under `typeName` (the full name of P when empty);
  // when none is, a new P registered there and created with room for 64.
  template <class P>
  engine::Ref<P> Get(std::string_view typeName = {}) {
    const std::string key = typeName.empty() ? FullTypeName<P>() : std::string(typeName);
    if (const engine::Ref<IPool>* found = Find(key)) {
      engine::Ref<P> pool = found->template Cast<P>();
      if (!pool.Raw()) ThrowTypeError(key, **found, FullTypeName<P>());
      return pool;
    }
    engine::Ref<P> pool = engine::MakeRef<P>();
    Register(key, pool);
    pool->Create(g_poolCapacity);
    return pool;
  }

  // Removes the entry under the full name of the pool's own class; nothing
  // for none.
  void Remove(const engine::Ref<IPool>& t);
  // Removes the entry of that key; nothing for an empty name.
  void Remove(const std::string& typeName);
  // Clears every registered pool, then empties the map.
  void Clear() override;

 private:
  const engine::Ref<IPool>* Find(const std::string& key) const;
  void Register(const std::string& key, engine::Ref<IPool> pool);
  [[noreturn]] static void ThrowTypeError(const std::string& key, const IPool& found, const std::string& asked);

  PoolMap m_pools;
};

}  // namespace Framework::Pool
