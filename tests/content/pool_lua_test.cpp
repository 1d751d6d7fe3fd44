// The pools and the sprite loader as scripts see them.
#include <gtest/gtest.h>

#include "content/asset_pool.h"
#include "content/content_lua.h"
#include "content/pool.h"
#include "content/pool_manager.h"
#include "core/core_lua.h"
#include "engine/bindings/engine_lua.h"
#include "engine/lua/lua_error.h"
#include "engine/lua/lua_state.h"
#include "pool_fixture.h"
#include "support/lua_chunk.h"

namespace {

// An empty element type for a record pool; the script recognises the pool by finding this name in
// its key.
struct Record : engine::RefCounted {};

// The Lua state is destroyed before the base resets App and the engine goes away, so script
// references are released while both still exist.
class PoolLuaTest : public pool_test::PoolTest {
 protected:
  PoolLuaTest() {
    engine::BindEngine(lua);  // scene objects cross as Engine.GameObject
    core::BindCore(lua);
    content::BindContent(lua);
  }
  void Run(std::string_view source) { test_support::RunChunk(lua, source); }
  engine::lua::LuaState lua;
};

// Without a pool name, UnloadToPool goes by the object's own name, so the renamed instance is not
// taken back until the second call names its pool. The failing load passes nil as its callback,
// which must be accepted.
TEST_F(PoolLuaTest, InstancesHandlesAndObjectsFromScripts) {
  Run(R"(
    local pool = Framework.Pool.AssetPool.instance
    local got = {}
    pool:LoadFromPool("res/fx/spark.prefab", function(go) got[#got + 1] = go end, false)
    assert(#got == 1 and got[1].name == "res/fx/spark.prefab")
    got[1].name = "renamed"
    pool:UnloadToPool(got[1])  -- no pool of that name
    pool:UnloadToPool(got[1], "res/fx/spark.prefab")
    pool:UnloadToPool(nil)
    local handle = pool:LoadAssetFromPool("res/fx/spark.prefab", function(ok, h) assert(ok and h ~= nil) end, true)
    assert(handle.assetName == "res/fx/spark.prefab")
    local object
    pool:LoadObjectFromPool("res/fx/note.txt", function(o) object = o end, false)
    assert(object ~= nil)
    pool:LoadFromPool("res/fx/missing.prefab", nil, false)
    pool:GC()
  )");
  // The one idle instance is the one handed back; GC has left it in place.
  EXPECT_EQ(Framework::Pool::AssetPool::instance()->Find(pool_test::kSpark)->pool().size(), 1u);
  EXPECT_TRUE(m_log.Contains(engine::LogSeverity::Error, "LoadFromPool Error: res/fx/missing.prefab"));
}

TEST_F(PoolLuaTest, SpritesRegistriesAndTheRecordPoolsFromScripts) {
  // The script only inspects and clears record pools, so one is created here to make the count 1.
  Framework::Pool::PoolManager::instance()->Get<Framework::Pool::Pool<Record>>();
  Run(R"(
    sprite = nil
    Framework.OmbrixAsset.SpriteManager.instance:LoadSprite("res/ui/tex/icon.png", function(s) sprite = s end)
    assert(Framework.OmbrixAsset.SpriteManager.instance.asyncAssets["res/ui/tex/icon.png"] ~= nil)

    local shaders = Framework.Pool.ShaderPool.instance
    shaders:Init({})
    assert(shaders:GetShader("UI/Default") ~= nil)
    assert(shaders:GetShader("Nope") == nil)
    local materials = Framework.Pool.MaterialPool.instance
    materials:Init({})
    assert(materials:GetMaterial("m") == nil)

    local pools = Framework.Pool.PoolManager.instance
    assert(pools.Count == 1)
    for name, idle in pairs(pools.pools) do assert(name:find("Record", 1, true) and idle == 0) end
    pools:Clear()
    assert(pools.Count == 0)
  )");
  // The sprite arrives during these frames. It is a Lua global so that the second chunk can see
  // what the first chunk's callback stored.
  Frames(2);
  Run(R"(assert(sprite ~= nil, "the sprite arrived"))");
}

}  // namespace
