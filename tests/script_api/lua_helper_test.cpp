#include "script_api/lua_helper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/util.h"
#include "engine/lua/lua_state.h"
#include "engine/platform/preferences.h"
#include "script_api/host_bindings.h"
#include "script_api/script_content.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::lua::LuaValue;
using Framework::Util;

class LuaHelperTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so dir already exists when the store is opened in
  // it.
  LuaHelperTest() {
    engine::Preferences::Open(dir / "prefs");
    script_api::BindHost(lua);
  }
  // The body runs before the members are destroyed, so the store is closed while its directory
  // still exists.
  ~LuaHelperTest() override { engine::Preferences::Close(); }

  // Takes an expression, not a statement, since "return " is put in front of it. Only the first
  // result is kept, and at(0) throws if there is none.
  LuaValue Eval(const std::string& expression) { return lua.DoString("return " + expression).at(0); }

  testing_support::TempDir dir;
  engine::lua::LuaState lua;
};

TEST_F(LuaHelperTest, BooleansAreTheTextsTrueAndFalse) {
  EXPECT_TRUE(LuaHelper::GetBool("flag", true));
  EXPECT_FALSE(LuaHelper::GetBool("flag", false));
  LuaHelper::SetBool("flag", true);
  EXPECT_EQ(Util::GetString("flag", ""), "True");
  EXPECT_TRUE(LuaHelper::GetBool("flag", false));
  LuaHelper::SetBool("flag", false);
  EXPECT_EQ(Util::GetString("flag", ""), "False");
  EXPECT_FALSE(LuaHelper::GetBool("flag", true));

  // Only "True" counts, whatever the default.
  for (const char* stored : {"true", "TRUE", "1", " True"}) {
    // SetString writes to the entry GetBool reads, so texts SetBool would not produce can be
    // planted.
    LuaHelper::SetString("flag", stored);
    EXPECT_FALSE(LuaHelper::GetBool("flag", true)) << stored;
  }
}

TEST_F(LuaHelperTest, PreferencesFromScriptsUseTheHashedKeys) {
  lua.DoString(R"(
    LuaHelper.SetInt("runs", 3)
    LuaHelper.SetFloat("volume", 0.5)
    LuaHelper.SetString("name", "蓝")
    LuaHelper.SetBool("music", true)
    LuaHelper.Save()
  )");
  // Reading the store directly under the MD5 of "runs" shows that the plain name is not the key.
  EXPECT_EQ(engine::Preferences::GetInt(Util::GetTextMD5("runs")), 3);
  // The sum is 3 + 0.5 = 3.5; a missing entry would fall back to 0 and change it.
  EXPECT_EQ(Eval("LuaHelper.GetInt('runs', 0) + LuaHelper.GetFloat('volume', 0)"), LuaValue(3.5));
  EXPECT_EQ(Eval("LuaHelper.GetString('name', '')"), LuaValue("蓝"));
  EXPECT_EQ(Eval("LuaHelper.GetBool('music', false)"), LuaValue(true));
  lua.DoString("LuaHelper.DeleteKey('runs')");
  // The default of -1 differs from the stored 3, so the result shows that the entry is gone.
  EXPECT_EQ(Eval("LuaHelper.GetInt('runs', -1)"), LuaValue(-1));
  lua.DoString("LuaHelper.DeleteAll()");
  EXPECT_EQ(Eval("LuaHelper.GetString('name', 'none')"), LuaValue("none"));
}

TEST_F(LuaHelperTest, FilesAndDigests) {
  const std::string file = (dir / "out/a/b.bin").string();
  // The doubled backslash leaves \0 for Lua to read, giving 3 + 1 + 3 = 7 bytes with a zero in the
  // middle. The parent directories out/a do not exist yet and are created by the call.
  lua.DoString("LuaHelper.WriteAllBytes('" + file + "', 'abc\\0def')");
  EXPECT_EQ(fs::file_size(file), 7u);
  // A table of byte values is accepted as well: 104 and 105 are "hi". The digest matches only if
  // the earlier seven bytes were replaced.
  lua.DoString("LuaHelper.WriteAllBytes('" + file + "', {104, 105})");
  EXPECT_EQ(Eval("LuaHelper.GetMD5('" + file + "')"), LuaValue(Util::GetMD5(Framework::Bytes{'h', 'i'})));
  EXPECT_EQ(Eval("LuaHelper.GetMD5('" + (dir / "absent").string() + "')"), LuaValue(""));
}

TEST_F(LuaHelperTest, DeleteFileOrDirectory) {
  const fs::path root = dir / "root";
  const fs::path outside = dir / "outside";
  // Needs root to hold no links from an earlier run, because creating a link where one exists
  // throws.
  const auto make = [&] {
    fs::create_directories(root / "sub/deeper");
    std::ofstream(root / "sub/deeper/x.txt") << "x";
    std::ofstream(root / "top.txt") << "t";
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "keep";
    // Links inside the directory to things outside it.
    fs::create_directory_symlink(outside, root / "link-dir");
    fs::create_symlink(outside / "keep.txt", root / "link-file");
  };

  make();
  // With true the directory itself is kept and only its contents go; with false, further down, it
  // is removed too.
  LuaHelper::DeleteFileOrDirectory(root.string(), true);
  EXPECT_TRUE(fs::is_directory(root));
  EXPECT_TRUE(fs::is_empty(root));
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));  // links removed, never followed

  fs::remove_all(root);
  fs::remove_all(outside);
  make();
  LuaHelper::DeleteFileOrDirectory(root.string(), false);
  EXPECT_FALSE(fs::exists(root));
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));

  // A link given as the path is removed itself.
  fs::create_directory_symlink(outside, dir / "alias");
  LuaHelper::DeleteFileOrDirectory((dir / "alias").string(), true);
  // symlink_status looks at the link itself. Plain exists would follow it, and so would also
  // report false for a link left dangling.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "alias")));
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));
  // Also when a trailing "/" or "/." would make the system look through it.
  for (const char* spelling : {"alias/", "alias//", "alias/.", "alias/./"}) {
    for (const bool clean : {true, false}) {
      // The link is made anew for each of the 4 x 2 = 8 passes, which works only if the previous
      // pass removed it.
      fs::create_directory_symlink(outside, dir / "alias");
      LuaHelper::DeleteFileOrDirectory((dir / spelling).string(), clean);
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "alias"))) << spelling << " " << clean;
      ASSERT_TRUE(fs::exists(outside / "keep.txt")) << spelling << " " << clean;
    }
  }

  // The flag that keeps a directory does not keep a plain file.
  LuaHelper::DeleteFileOrDirectory((outside / "keep.txt").string(), true);
  EXPECT_FALSE(fs::exists(outside / "keep.txt"));
  EXPECT_NO_THROW(LuaHelper::DeleteFileOrDirectory((dir / "absent").string(), false));
}

TEST_F(LuaHelperTest, NullChecksAndFlags) {
  EXPECT_EQ(Eval("LuaHelper.IsNull(nil)"), LuaValue(true));
  // A call without an argument counts as nil.
  EXPECT_EQ(Eval("LuaHelper.IsNull()"), LuaValue(true));
  EXPECT_EQ(Eval("LuaHelper.IsNotNull({})"), LuaValue(true));
  EXPECT_EQ(Eval("LuaHelper.isEditor"), LuaValue(false));
}

}  // namespace
