/*
 * Checks the host's side of a Lua state: running chunks, passing values, reaching tables by path,
 * loading modules and giving back references. GoogleTest builds a new fixture for each test, so
 * globals set in one test are not seen by the next. Within a test, values go in through Global()
 * or a chunk and are read back with Eval, which runs in the same globals, so the order of
 * statements matters. Script failures arrive as LuaError and are compared by message, often with
 * the chunk name and line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/base/log.h"
#include "lua_fixture.h"

using engine::MakeRef;
using engine::lua::LuaError;
using engine::lua::LuaTable;
using engine::lua::LuaValue;
using example::Widget;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

class LuaStateTest : public LuaFixture {};

TEST_F(LuaStateTest, DoChunkRunsInItsEnvironmentAndReturnsResults) {
  LuaTable env = lua.NewTable();
  LuaTable fallback = lua.NewTable();
  // With the globals as __index, the chunk can read `type` and `print`, while its assignment to
  // `x` stays in `env`. The raw reads at the end check both tables without following the
  // metatable.
  fallback.RawSet("__index", LuaValue(lua.Global()));
  env.SetMetatable(fallback);
  env.RawSet("self", LuaValue("host"));
  const auto results = lua.DoChunk("x = 1; return self, type(print), 2.5, nil", "main", env);
  // The trailing nil counts as a result too. The assertion is fatal because the lines below index
  // up to 3.
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0], LuaValue("host"));
  EXPECT_EQ(results[1], LuaValue("function"));
  EXPECT_EQ(results[2], LuaValue(2.5));
  EXPECT_TRUE(results[3].IsNil());
  EXPECT_EQ(env.RawGet("x"), LuaValue(1));
  EXPECT_TRUE(lua.Global().RawGet("x").IsNil());

  EXPECT_EQ(ErrorOf("local a = nil\nreturn a.b"), "test:2: attempt to index a nil value (local 'a')");
  // Lua drops the leading @ of a chunk name in messages, hence the expected "ui/View:1:". The
  // chunk fails to compile, so no function was running and the traceback is empty.
  const LuaError syntax = LuaErrorOf([&] { lua.DoChunk("return +", "@ui/View"); });
  EXPECT_THAT(syntax.Message(), StartsWith("ui/View:1: unexpected symbol"));
  EXPECT_EQ(syntax.Traceback(), "");
}

TEST_F(LuaStateTest, ValuesCrossByteExact) {
  // The explicit length keeps the bytes after the embedded zero; without it the string would end
  // after "a".
  const std::string bytes("a\0b\xff", 4);
  lua.Global().RawSet("bytes", LuaValue(bytes));
  EXPECT_EQ(Eval("#bytes"), LuaValue(4));
  EXPECT_EQ(Eval("bytes"), LuaValue(bytes));
  EXPECT_EQ(Eval("math.maxinteger"), LuaValue(INT64_MAX));
  // In Lua 3.0 is a float, so its kind is Number, yet AsInteger accepts it because it has an exact
  // integer value. 3.5 has none and gives nullopt.
  EXPECT_EQ(Eval("3.0").GetKind(), LuaValue::Kind::Number);
  EXPECT_EQ(Eval("3.0").AsInteger(), 3);
  EXPECT_EQ(Eval("3.5").AsInteger(), std::nullopt);
  EXPECT_EQ(Eval("coroutine.create(print)").GetKind(), LuaValue::Kind::Other);
  EXPECT_TRUE(LuaValue(static_cast<const char*>(nullptr)).IsNil());
}

TEST_F(LuaStateTest, SetByPathCreatesMissingTablesAndRejectsBadPaths) {
  LuaTable globals = lua.Global();
  globals.SetByPath("DEBUG", LuaValue(true));
  globals.SetByPath("Framework.UI.Flag", LuaValue(1));
  globals.SetByPath("Framework.UI.Other", LuaValue(2));  // the existing table is kept
  EXPECT_EQ(Eval("DEBUG"), LuaValue(true));
  EXPECT_EQ(Eval("Framework.UI.Flag + Framework.UI.Other"), LuaValue(3));
  EXPECT_EQ(globals.GetByPath("Framework.UI.Flag"), LuaValue(1));
  EXPECT_TRUE(globals.GetByPath("Framework.Missing.Deeper").IsNil());

  // The last two cases need the values set above: DEBUG holds a boolean and Framework.UI.Flag a
  // number, and neither may be replaced by a table.
  const std::map<std::string, std::string> bad = {
      {"", "empty path"},
      {".A", "empty name in path '.A'"},
      {"A..B", "empty name in path 'A..B'"},
      {"A.", "empty name in path 'A.'"},
      {"DEBUG.x", "'DEBUG' is a boolean, not a table (path 'DEBUG.x')"},
      {"Framework.UI.Flag.x", "'Framework.UI.Flag' is a number, not a table (path 'Framework.UI.Flag.x')"},
  };
  for (const auto& [path, message] : bad) {
    try {
      globals.SetByPath(path, LuaValue(1));
      ADD_FAILURE() << "accepted " << path;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  // "A..B" and "A." start with a usable name, so this shows that a bad path is refused before its
  // first table is created.
  EXPECT_TRUE(globals.RawGet("A").IsNil());

  // Steps go through metatables: an environment that falls back to the
  // globals reaches the global Framework table.
  LuaTable env = lua.NewTable();
  Run("Meta = {__index = _G}");
  env.SetMetatable(globals.RawGet("Meta").AsTable());
  // With raw access this step would create a separate Framework table inside `env`, and the global
  // lookup below would find nil.
  env.SetByPath("Framework.UI.FromEnv", LuaValue("yes"));
  EXPECT_EQ(Eval("Framework.UI.FromEnv"), LuaValue("yes"));
}

TEST_F(LuaStateTest, GetFunctionReadsThroughTheMetatable) {
  Run(R"(
    Base = {Greet = function() return 'hello' end, value = 1}
    Derived = setmetatable({}, {__index = Base})
    Broken = setmetatable({}, {__index = function(t, k) error('no ' .. k) end})
  )");
  LuaTable derived = lua.Global().RawGet("Derived").AsTable();
  EXPECT_EQ(derived.GetFunction("Greet").Invoke<std::string>(), "hello");
  // A value that is not a function and a missing key both give an invalid function, not an error.
  EXPECT_FALSE(derived.GetFunction("value").IsValid());
  EXPECT_FALSE(derived.GetFunction("missing").IsValid());
  EXPECT_TRUE(derived.RawGet("Greet").IsNil());
  EXPECT_TRUE(derived.GetMetatable().IsValid());
  // An empty table handle takes the metatable away, and with it the inherited Greet.
  derived.SetMetatable({});
  EXPECT_FALSE(derived.GetFunction("Greet").IsValid());
  EXPECT_EQ(LuaErrorOf([&] { lua.Global().RawGet("Broken").AsTable().GetFunction("Start"); }).Message(),
            "test:4: no Start");
}

TEST_F(LuaStateTest, LoadersFindModulesAndMayRenameThem) {
  std::vector<std::string> asked;
  // The name comes by reference, so a loader can rename the module: 'ui.main.View' becomes
  // 'ui/main/View'. The chunk then receives both names as its arguments, and the new one also
  // names its source.
  lua.AddLoader([&](std::string& name) -> std::optional<std::string> {
    asked.push_back(name);
    for (char& c : name)
      if (c == '.') c = '/';
    if (name == "ui/main/View")
      return std::string(
          "local requested, loaded = ...\n"
          "return {requested = requested, loaded = loaded, source = debug.getinfo(1, 'S').source}");
    if (name == "broken") return std::string("return +");
    if (name == "throws") throw std::runtime_error("bundle missing");
    // Returning nullopt passes the request on, here to the second loader.
    return std::nullopt;
  });
  lua.AddLoader([](std::string& name) -> std::optional<std::string> {
    if (name == "second") return std::string("return 'from the second loader'");
    return std::nullopt;
  });
  Run("View = require('ui.main.View')");
  EXPECT_EQ(Eval("View.requested"), LuaValue("ui.main.View"));
  EXPECT_EQ(Eval("View.loaded"), LuaValue("ui/main/View"));
  EXPECT_EQ(Eval("View.source"), LuaValue("@ui/main/View"));
  EXPECT_EQ(Eval("rawequal(require('ui.main.View'), View)"), LuaValue(true));  // loaded once
  EXPECT_EQ(Eval("require('second')"), LuaValue("from the second loader"));
  // The second require of 'ui.main.View' was served from the modules already loaded, so no loader
  // was asked again.
  EXPECT_EQ(asked, (std::vector<std::string>{"ui.main.View", "second"}));

  const std::string missing = ErrorOf("require('nope.thing')");
  EXPECT_THAT(missing, StartsWith("test:1: module 'nope.thing' not found:"));
  EXPECT_THAT(missing, HasSubstr("no field package.preload['nope.thing']"));
  EXPECT_THAT(missing, HasSubstr("no module 'nope/thing' from the host loader"));
  EXPECT_THAT(missing, HasSubstr("no file"));  // the file searchers still run
  // A C++ exception from a loader turns into a Lua error with the same text and no position added.
  EXPECT_EQ(ErrorOf("require('throws')"), "bundle missing");
  EXPECT_THAT(ErrorOf("require('broken')"),
              StartsWith("error loading module 'broken' from the host loader as 'broken':\n\tbroken:1: unexpected"));
}

TEST_F(LuaStateTest, TheMaintenanceTickReleasesObjectsScriptsDropped) {
  auto widget = MakeRef<Widget>("kept");
  lua.Global().RawSet("w", LuaValue(widget));
  Run("w = nil");
  // One reference is `widget`, the other belongs to the Lua object, which stays until the
  // collector reaches it although `w` is nil.
  EXPECT_EQ(widget->RefCount(), 2);
  int ticks = 0;
  // The bound turns a tick that never frees the widget into a failure instead of an endless loop.
  while (widget->RefCount() > 1 && ticks < 10000) {
    lua.Tick();
    ++ticks;
  }
  EXPECT_EQ(widget->RefCount(), 1) << "after " << ticks << " ticks";

  engine::LogCapture log;
  Run("setmetatable({}, {__gc = function() error('finalizer failed') end})");
  // The finalizer runs during this collection. Its error has no script call to return to, so it
  // must end up in the log and not as an exception.
  EXPECT_NO_THROW(lua.Collect());
  EXPECT_EQ(log.Count(engine::LogSeverity::Error, "finalizer failed"), 1u);
}

TEST_F(LuaStateTest, ReferencesAreCountedAndGivenBack) {
  const int before = lua.LiveReferences();
  {
    LuaTable t = lua.NewTable();
    LuaTable copy = t;
    LuaValue value = LuaValue(t);
    std::vector<LuaValue> values = lua.DoString("return {}, print, 'text', 1");
    // One each for `t`, `copy` and `value`, and two for the table and the function among the
    // results; the text and the integer need none.
    EXPECT_EQ(lua.LiveReferences(), before + 5);
    EXPECT_TRUE(copy == t);
  }
  EXPECT_EQ(lua.LiveReferences(), before);
}

}  // namespace
