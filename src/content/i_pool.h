// Framework.Pool.IPool: what the pool registry (PoolManager) knows of a
// plain-object pool, whatever its item type.
#pragma once

#include <string>
#include <typeindex>

#include "engine/base/ref_counted.h"

namespace Framework::Pool {

class IPool : public engine::RefCounted {
 public:
  // The short name of the item type.
  virtual std::string name() const = 0;
  // The item type.
  virtual std::type_index poolType() const = 0;
  // Idle objects waiting in the pool.
  virtual int Count() const = 0;
  // Replaces the queue by a new, empty one with room for `capacity`.
  virtual void Create(int capacity) = 0;
  // Empties the queue.
  virtual void Clear() = 0;
};

}  // namespace Framework::Pool
