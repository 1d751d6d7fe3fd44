// The plain-object pool and the pool registry.
#include "content/pool.h"

#include <gtest/gtest.h>

#include "content/pool_manager.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace {

using engine::MakeRef;
using engine::Ref;
using Framework::Pool::IPool;
using Framework::Pool::Pool;
using Framework::Pool::PoolManager;
using Framework::Pool::PoolTypeError;

struct Item : engine::RefCounted {
  int value = 0;
};
struct Other : engine::RefCounted {};

TEST(PoolTest, FirstInFirstOutWithoutDuplicates) {
  Pool<Item> pool;
  pool.Create(64);
  EXPECT_EQ(pool.name(), "Item");
  EXPECT_EQ(pool.poolType(), std::type_index(typeid(Item)));

  Ref<Item> fresh = pool.Get();  // an empty pool makes a new object
  ASSERT_TRUE(fresh);
  EXPECT_EQ(pool.Count(), 0);

  auto a = MakeRef<Item>();
  auto b = MakeRef<Item>();
  a->value = 7;
  pool.Release(a);
  pool.Release(b);
  pool.Release(a);  // already idle: one copy
  pool.Release(nullptr);
  EXPECT_EQ(pool.Count(), 2);
  EXPECT_EQ(pool.ToArray(), (std::vector<Ref<Item>>{a, b}));

  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(a->value, 7);  // handed out as it was returned
  EXPECT_EQ(pool.Get(), b);
  Ref<Item> third = pool.Get();
  EXPECT_NE(third, a);
  EXPECT_NE(third, b);

  pool.Release(a);
  pool.Create(8);  // a new, empty queue
  EXPECT_EQ(pool.Count(), 0);
  pool.Release(a);
  pool.Clear();
  EXPECT_EQ(pool.Count(), 0);
}

class PoolManagerTest : public ::testing::Test {
 protected:
  engine::Engine m_engine;
  engine::LogCapture m_log;
  PoolManager& Manager() { return *PoolManager::instance(); }
};

TEST_F(PoolManagerTest, GetRegistersOnePoolPerTypeUnderItsFullName) {
  Manager().Create(64);
  EXPECT_EQ(Manager().Count(), 0);
  EXPECT_TRUE(m_log.Contains(engine::LogSeverity::Info, "单例 PoolManager 实例化"));

  Ref<Pool<Item>> items = Manager().Get<Pool<Item>>();
  EXPECT_EQ(Manager().Get<Pool<Item>>(), items);
  EXPECT_EQ(Manager().Get<Pool<Item>>(""), items);  // empty name: the full type name
  const std::string key = "Framework.Pool.Pool<(anonymous namespace).Item>";
  ASSERT_EQ(Manager().pools().count(key), 1u) << Manager().pools().begin()->first;
  EXPECT_EQ(Manager().Get<Pool<Item>>(key), items);

  // Another key gives another pool of the same class.
  Ref<Pool<Item>> spare = Manager().Get<Pool<Item>>("spare items");
  EXPECT_NE(spare, items);
  EXPECT_EQ(Manager().Count(), 2);

  // A pool of another class under the key is a type error naming both.
  try {
    Manager().Get<Pool<Other>>(key);
    ADD_FAILURE() << "no type error";
  } catch (const PoolTypeError& e) {
    EXPECT_NE(std::string(e.what()).find("'" + key + "' is a " + key +
                                         ", not a Framework.Pool.Pool<(anonymous "
                                         "namespace).Other>"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(PoolManagerTest, RemoveAndClear) {
  Manager().Create(64);
  Ref<Pool<Item>> items = Manager().Get<Pool<Item>>();
  Ref<Pool<Item>> spare = Manager().Get<Pool<Item>>("spare");
  Manager().Get<Pool<Other>>();
  items->Release(MakeRef<Item>());

  Manager().Remove(Ref<IPool>());  // none: nothing
  Manager().Remove("");
  Manager().Remove("unknown");
  EXPECT_EQ(Manager().Count(), 3);

  Manager().Remove(Ref<IPool>(spare));  // by the pool's own class: the entry under its full name
  EXPECT_EQ(Manager().Count(), 2);
  EXPECT_EQ(Manager().pools().count("spare"), 1u);
  EXPECT_NE(Manager().Get<Pool<Item>>(), items);  // a new pool now
  Manager().Remove("spare");
  EXPECT_EQ(Manager().Count(), 2);

  Ref<Pool<Other>> others = Manager().Get<Pool<Other>>();
  others->Release(MakeRef<Other>());
  Manager().Clear();
  EXPECT_EQ(Manager().Count(), 0);
  EXPECT_EQ(others->Count(), 0);  // every pool was emptied first
}

}  // namespace
