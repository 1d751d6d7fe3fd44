// Framework.Pool.Pool<T>: a first-in first-out pool of plain records, so
// that records made often (window records, stack entries) are recycled.
//
//   auto pool = PoolManager::instance()->Get<Pool<UIData>>();
//   Ref<UIData> data = pool->Get();   // the oldest idle record, or a new one
//   data->Clear();                    // the pool never resets its records
//   pool->Release(data);
//
// T is a reference-counted class with a parameterless constructor. The pool
// holds its idle records; a record handed out by Get belongs to the caller.
// Release ignores none and a record that is already idle, so a record is
// never in the queue twice.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <typeindex>
#include <vector>

#include "content/i_pool.h"
#include "content/type_name.h"
#include "engine/base/ref_counted.h"

namespace Framework::Pool {

template <class T>
class Pool : public IPool {
 public:
  using Item = engine::Ref<T>;

  Pool() = default;

  std::string name() const override { return ShortTypeName<T>(); }
  std::type_index poolType() const override { return std::type_index(typeid(T)); }
  int Count() const override { return static_cast<int>(m_pool.size()); }

  // A deque has no capacity to reserve; the size only documents the use.
  void Create(int capacity) override {
    (void)capacity;
    m_pool = std::deque<Item>();
  }

  // The oldest idle record, taken out of the pool; a new T when none waits.
  Item Get() {
    if (m_pool.empty()) return engine::MakeRef<T>();
    Item item = std::move(m_pool.front());
    m_pool.pop_front();
    return item;
  }

  // The reference count's Release, beside the pool's own.
  using engine::RefCounted::Release;

  // Puts the record at the end of the queue, unless it is none or already
  // idle.
  void Release(const Item& t) {
    if (!t.Raw() || Contains(t)) return;
    m_pool.push_back(t);
  }

  bool Contains(const Item& t) const { return std::find(m_pool.begin(), m_pool.end(), t) != m_pool.end(); }

  // The idle records, oldest first.
  std::vector<Item> ToArray() const { return {m_pool.begin(), m_pool.end()}; }

  void Clear() override { m_pool.clear(); }

 private:
  std::deque<Item> m_pool;
};

}  // namespace Framework::Pool
