// LuaHelper's manifest and content members, driven from a script as the game
// uses them.
#include <gtest/gtest.h>

#include "core/manifest_mapping_config.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_writer.h"
#include "engine/assets/text_asset.h"
#include "engine/base/json_file.h"
#include "script_api/lua_helper.h"
#include "script_api/script_content.h"

namespace {

using engine::lua::LuaValue;

class LuaHelperContentTest : public testing_support::ScriptContent {
 protected:
  // The Main module is added before Host(), so it is there when the scripts are brought up. Its
  // functions are empty, so running frames does nothing beyond what a test asks for.
  LuaHelperContentTest() {
    AddModule("Main",
              "function Start() end function Update() end function LateUpdate() end function FixedUpdate() end");
    Host();
  }
  // Runs a chunk in the state the application itself uses. A script error leaves it as an
  // exception, so a test fails on it without further checks. Values needed by a later chunk must
  // be globals.
  std::vector<LuaValue> Run(const std::string& source) { return Lua::instance()->State()->DoString(source); }
};

TEST_F(LuaHelperContentTest, ManifestsAreInstalledFromTheirText) {
  Run(R"(
    LuaHelper.UpdateManifestConfig('{"version": "7", "assetVersion": "1.2.3", "data": {"a.ombrix":'
      .. ' {"name": "a.ombrix", "dependencies": ["b.ombrix"]}}}')
    LuaHelper.UpdateManifestMappingConfig('{"data": {"res/x.txt": "a.ombrix"}}')
  )");
  EXPECT_EQ(App::assetVersion(), "1.2.3");
  EXPECT_EQ(App::manifest()->GetDependencies("a.ombrix"), std::vector<std::string>{"b.ombrix"});
  // A path the mapping does not hold comes back unchanged, which is what the check after this one
  // expects.
  EXPECT_EQ(App::manifestMapping()->Get("res/x.txt"), "a.ombrix");
  // The installed mapping holds only what its text holds.
  EXPECT_EQ(App::manifestMapping()->Get("res/lua/main.bytes"), "res/lua/main.bytes");

  // The script gets the parsed manifest itself as an object, not a table copied from it.
  const auto parsed = Run("return LuaHelper.StringToManifestConfig('{\"assetVersion\": \"9\"}')");
  EXPECT_EQ(parsed.at(0).AsObject<Framework::IO::ManifestConfig>()->assetVersion(), "9");
  EXPECT_EQ(App::assetVersion(), "1.2.3");  // parsing alone installs nothing

  // A malformed text names the document and installs nothing.
  EXPECT_THROW(LuaHelper::UpdateManifestConfig("{\"data\": 3}"), engine::JsonError);
  // This text is cut short, while the one above is well-formed JSON with the wrong kind of value
  // under data. Both count as JsonError.
  EXPECT_THROW(LuaHelper::UpdateManifestMappingConfig("[1"), engine::JsonError);
  // The values from the start of the test are still in place, so a text must be parsed completely
  // before anything installed is replaced.
  EXPECT_EQ(App::assetVersion(), "1.2.3");
  EXPECT_EQ(App::manifestMapping()->Get("res/x.txt"), "a.ombrix");
}

TEST_F(LuaHelperContentTest, LoadsFromScriptsCallBack) {
  // The path appears in three forms that must agree: the file under the content directory, the
  // mapping's value, and the asset's name inside the bundle, which is the script's path with
  // assets/ in front.
  engine::BundleWriter writer("res/conf/note.ombrix");
  const std::string note = "a note";
  writer.Add("assets/res/conf/note.txt", Framework::Bytes(note.begin(), note.end()));
  testing_support::WriteFile(content / "res/conf/note.ombrix", writer.Finish());
  // The mapping leads from the asset path to the bundle holding it. Without this entry the loads
  // below would not be led to the file just written.
  App::SetManifestMapping(
      Framework::IO::ManifestMappingConfig::Parse(R"({"data": {"res/conf/note.txt": "res/conf/note.ombrix"}})"));

  // The asynchronous load is requested first, yet the synchronous one must answer first. syncFirst
  // records that while the chunk is still running, before a frame could complete the other. The
  // absent asset gives a handle that carries an error, so the script goes on.
  Run(R"(
    got = {}
    LuaHelper.AssetBundleAsyncLoad("res/conf/note.txt", function(ok, handle) got.async = {ok, handle.text} end)
    -- LoadAsset lower-cases and calls back before it returns.
    local sync = LuaHelper.LoadAsset("RES/CONF/NOTE.TXT", function(ok, handle) got.sync = handle.text end, false)
    got.syncFirst = got.sync ~= nil and got.async == nil
    missing = LuaHelper.AssetBundleLoad("res/conf/absent.txt")
    got.missingError = missing.error
  )");
  const engine::lua::LuaTable got = Lua::instance()->Global().Get("got").AsTable();
  EXPECT_EQ(got.Get("syncFirst"), LuaValue(true));
  EXPECT_EQ(got.Get("sync"), LuaValue("a note"));
  EXPECT_NE(got.Get("missingError"), LuaValue(""));
  // The asynchronous load completes only while frames run.
  Frames(3);
  const engine::lua::LuaTable async = got.Get("async").AsTable();
  // Stops here if the callback has not run, since there would be no table to read from.
  ASSERT_TRUE(async.IsValid());
  EXPECT_EQ(async.RawGet(1), LuaValue(true));
  EXPECT_EQ(async.RawGet(2), LuaValue("a note"));

  Run("LuaHelper.UnloadAssets(true)");
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());

  // A load that completes after the scripts have ended calls nothing.
  Run(R"(LuaHelper.AssetBundleAsyncLoad("res/conf/note.txt", function() end))");
  // The load requested just above is still pending, so its callback now belongs to a script state
  // that has ended.
  Lua::instance()->OnStopAndDestroy();
  // Cleared after the shutdown, so that only what the late completion logs is looked at.
  log.Clear();
  Frames(3);
  EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "")) << log.Lines().front().text;
}

TEST_F(LuaHelperContentTest, BundleFromMemoryLivesOnlyDuringTheAction) {
  engine::BundleWriter writer("mem.ombrix");
  const std::string text = "in memory";
  writer.Add("assets/res/mem.txt", Framework::Bytes(text.begin(), text.end()));
  const Framework::Bytes bytes = writer.Finish();
  lua_State* L = Lua::instance()->State()->Raw();
  // The length is passed explicitly because bundle bytes may contain zeros, where a plain C string
  // would end. Setting the global pops the value, which leaves the Lua stack as it was.
  lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  lua_setglobal(L, "bundleBytes");

  // Three outcomes: an asset that is found, one the bundle lacks, which arrives as nil and becomes
  // "none", and an action that raises. In the last case the error passes through to the caller, so
  // pcall returns false.
  Run(R"(
    LuaHelper.AssetBundleLoadFromMemory(bundleBytes, "assets/res/mem.txt", function(asset)
      kept = asset
      keptWasAlive = LuaHelper.IsNotNull(asset)
    end)
    LuaHelper.AssetBundleLoadFromMemory(bundleBytes, "assets/res/other.txt", function(asset) other = asset or "none" end)
    failedOk = pcall(LuaHelper.AssetBundleLoadFromMemory, bundleBytes, "assets/res/mem.txt", function() error("x") end)
  )");
  const engine::lua::LuaTable global = Lua::instance()->Global();
  EXPECT_EQ(global.Get("keptWasAlive"), LuaValue(true));
  // The script still holds its reference, but the object behind it is gone. An asset must be used
  // within the action and not kept.
  EXPECT_FALSE(global.Get("kept").AsObject().IsAlive());  // unloaded with the bundle
  EXPECT_EQ(global.Get("other"), LuaValue("none"));
  EXPECT_EQ(global.Get("failedOk"), LuaValue(false));
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());  // also after the error
}

}  // namespace
