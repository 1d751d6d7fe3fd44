// The content loader as scripts see it.
#include "content/content_lua.h"

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "core/core_lua.h"
#include "core/manifest_mapping_config.h"
#include "engine/lua/lua_error.h"
#include "engine/lua/lua_state.h"
#include "script_api/lua_helper.h"
#include "support/lua_chunk.h"

namespace {

// Each test gets a Lua state with the core, content and helper bindings, and one packaged bundle
// with a text entry. The base constructor has set up the directories and App before the bindings
// run, and the state, a member of this class, closes before the base destructor resets App.
class ContentLuaTest : public content_test::ContentTest {
 protected:
  ContentLuaTest() {
    core::BindCore(lua);
    content::BindContent(lua);
    script_api::BindLuaHelper(lua);
    WriteBundle("res/lua/main.ombrix", {{"assets/res/lua/main.bytes", "return 1"}});
  }
  void Run(std::string_view source) { test_support::RunChunk(lua, source); }
  // One state serves the whole test, so globals set in one Run, such as clone and handle, can be
  // read in the next.
  engine::lua::LuaState lua;
};

TEST_F(ContentLuaTest, PathsAndManifestsFromScripts) {
  // A full URL passes through GetRealUrl unchanged, while a relative path is put under
  // streamingAssetsPath. Dependency lists count from 1 as Lua tables do, and an unknown name gives
  // an empty list, not nil. A malformed manifest raises a Lua error that names the field.
  Run(R"(
    local P = Framework.PathUtil
    assert(P.GetExtension("res/lua/main.bytes") == ".bytes")
    assert(P.GetPath("a\\b") == "a/b")
    assert(P.GetRealUrl("https://x/assets/y") == "https://x/assets/y")
    assert(P.GetRealUrl("res/a.ombrix") == P.streamingAssetsPath .. "/res/a.ombrix")

    assert(App.manifestMapping:Get("res/lua/main.bytes") == "res/lua/main.ombrix")
    local m = Framework.IO.ManifestConfig.Parse('{"assetVersion": "2", "data": {"a": {"dependencies": ["b"]}}}')
    assert(m.assetVersion == "2")
    assert(m:GetDependencies("a")[1] == "b")
    assert(#m:GetDependencies("z") == 0)
    local entry = Framework.IO.Manifest.New()
    entry.name = "c"
    entry.dependencies = {"a"}
    m:Add(entry)
    assert(m.data.c.dependencies[1] == "a")
    App.manifest = m
    assert(App.manifest:Contains("c"))
    local ok, err = pcall(Framework.IO.ManifestConfig.Parse, '{"data": 1}')
    assert(not ok and tostring(err):find('Manifest.json: data: expected an object', 1, true), tostring(err))
  )");
}

TEST_F(ContentLuaTest, HandleCallbackFromScripts) {
  // The callback runs inside manager:Update(), so userData set after the request still reaches it.
  // The asset path is mapped to its bundle, whose name is the key in GetAllComplete. A failed
  // synchronous load still returns a handle, with the reason in its error.
  Run(R"(
    local manager = Framework.OmbrixAsset.AssetManager.instance
    manager.maxLoader = 2
    calls = {}
    local handle = manager:AssetBundleAsyncLoad("res/lua/main.bytes", function(ok, h)
      calls[#calls + 1] = {ok, h.text, h.url, h.userData}
    end)
    handle.userData = {tag = "mine"}
    assert(handle.progress == 0.5)
    manager:Update()
    assert(#calls == 1)
    assert(calls[1][1] == true and calls[1][2] == "return 1" and calls[1][3] == "res/lua/main.ombrix")
    assert(calls[1][4].tag == "mine")
    assert(handle.bytes == "return 1")
    assert(manager:GetAllComplete()["res/lua/main.ombrix"].refObjCount == 1)
    manager:UnloadAsset(handle, true)
    assert(manager:GetAllComplete()["res/lua/main.ombrix"] == nil)
    local missing = manager:AssetBundleLoad("res/none.ombrix")
    assert(missing.error == "unknown error")
    manager:UnloadAsset(false)
  )");
}

TEST_F(ContentLuaTest, HandlesDestroyTheirClonesAtTheEndOfTheFrame) {
  WriteBundle("res/ui/panel.ombrix", {{"assets/res/ui/prefab/panel.prefab", R"({"name": "Panel"})"}});
  // The prefab is requested by its asset path; this entry tells the loader which bundle holds it.
  App::manifestMapping()->Add("res/ui/prefab/panel.prefab", "res/ui/panel.ombrix");
  // The raw string needs the lua delimiter because the script itself contains a parenthesis
  // followed by a quote, which would end the plain form early.
  Run(R"lua(
    local h = LuaHelper.AssetBundleLoad("res/ui/prefab/panel.prefab")
    clone = h:Instantiate("X")
    assert(not LuaHelper.IsNull(clone))
    h:Destroy(clone)
    assert(not LuaHelper.IsNull(clone), "destroyed before the frame ends")
    h:Destroy(nil)
    h:Destroy()
    local text = LuaHelper.AssetBundleLoad("res/lua/main.bytes").mainAsset
    for _, case in ipairs({{text, "TextAsset"}, {h, "Framework.OmbrixAsset.AsyncAsset"}, {5, "number"}}) do
      local ok, err = pcall(function() h:Destroy(case[1]) end)
      local expected = "bad argument #1 to 'Destroy' (GameObject expected, got " .. case[2] .. ")"
      assert(not ok and tostring(err):find(expected, 1, true), tostring(err))
    end
    handle = h
  )lua");
  // Destroy only marks the clone; this frame removes it. The chunk below then passes the dead
  // clone again, which must be accepted without an error.
  m_engine.RunFrame();
  Run(R"(
    assert(LuaHelper.IsNull(clone))
    handle:Destroy(clone)
  )");
}

TEST_F(ContentLuaTest, UnloadedHandlesLetGoOfTheirScriptCallbacks) {
  // The callback reaches the table that holds the handle: a cycle through
  // the registry that only the unload can break.
  lua.Collect();
  // Collecting first keeps leftovers of the binding out of the baseline.
  const int before = lua.LiveReferences();
  Run(R"(
    local manager = Framework.OmbrixAsset.AssetManager.instance
    local owner = {}
    owner.handle = manager:AssetBundleAsyncLoad("res/lua/main.bytes", function(ok) owner.ok = ok end)
    manager:Update()
    assert(owner.ok)
    manager:UnloadAsset(owner.handle, true)
  )");
  // The owner table was local to the chunk, so once the unload has dropped the callback nothing
  // holds it, and this collection can free the rest of the cycle.
  lua.Collect();
  EXPECT_EQ(lua.LiveReferences(), before);
}

TEST_F(ContentLuaTest, ALoadCompletingAfterItsScriptsClosedCallsNothing) {
  {
    // This separate state closes at the end of the block while its load is still pending, leaving
    // a callback whose state is gone.
    engine::lua::LuaState scripts;
    core::BindCore(scripts);
    content::BindContent(scripts);
    scripts.DoChunk(R"(Framework.OmbrixAsset.AssetManager.instance:AssetBundleAsyncLoad("res/lua/main.bytes",
                       function() end))",
                    "=scripts");
  }
  // Cleared so that the check at the end sees only what Update logs.
  m_log.Clear();
  EXPECT_NO_THROW(Manager().Update());
  // The load itself still finishes and leaves the waiting list; only the script call is dropped.
  EXPECT_TRUE(Manager().GetAsyncLoading().empty());
  EXPECT_TRUE(m_log.Lines().empty());
}

}  // namespace
