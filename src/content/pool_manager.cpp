/*
 * Keeps the map from key to pool behind the Get template, which looks a key up with Find and
 * stores a newly made pool with Register.
 */
#include "content/pool_manager.h"

namespace Framework::Pool {

OMBRIX_DEFINE_TYPE(PoolManager, "Framework.Pool.PoolManager") {}

PoolManager::PoolManager() { m_pools.reserve(g_poolCapacity); }

void PoolManager::Create(int capacity) {
  m_pools = PoolMap();
  if (capacity > 0) m_pools.reserve(static_cast<std::size_t>(capacity));
}

const engine::Ref<IPool>* PoolManager::Find(const std::string& key) const {
  auto it = m_pools.find(key);
  return it == m_pools.end() ? nullptr : &it->second;
}

void PoolManager::Register(const std::string& key, engine::Ref<IPool> pool) { m_pools[key] = std::move(pool); }

void PoolManager::ThrowTypeError(const std::string& key, const IPool& found, const std::string& asked) {
  throw PoolTypeError("PoolManager.Get: the pool registered under '" + key + "' is a " + FullTypeName(typeid(found)) +
                      ", not a " + asked);
}

void PoolManager::Remove(const engine::Ref<IPool>& t) {
  if (!t.Raw()) return;
  // The key comes from the pool's dynamic class, so a pool registered under a caller's own name is
  // not reached this way.
  m_pools.erase(FullTypeName(typeid(*t.Raw())));
}

void PoolManager::Remove(const std::string& typeName) {
  if (typeName.empty()) return;
  m_pools.erase(typeName);
}

void PoolManager::Clear() {
  for (auto& [key, pool] : m_pools) {
    // Emptied before the map lets go, because a caller may still hold the pool and would keep its
    // idle records.
    if (pool.Raw()) pool.Raw()->Clear();
  }
  m_pools.clear();
}

}  // namespace Framework::Pool
