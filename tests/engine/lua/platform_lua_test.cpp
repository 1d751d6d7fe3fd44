// Web requests, web forms and system information as scripts reach them.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/bindings/engine_lua.h"
#include "engine/scene/engine.h"
#include "lua_fixture.h"
#include "support/temp_dir.h"

namespace {

using engine::lua::LuaValue;

class PlatformLuaTest : public LuaFixture {
 protected:
  // The engine member is built before this body and destroyed before the Lua state.
  PlatformLuaTest() { engine::BindEngine(lua); }
  engine::Engine m_engine{engine::EngineConfig{60.0}};
};

TEST_F(PlatformLuaTest, RequestsFormsAndSystemInformation) {
  testing_support::TempDir dir;
  // The file starts with the three bytes of a UTF-8 byte order mark. `text` leaves them out and
  // `data` keeps them, hence a length of 3 + 4 = 7 below.
  std::ofstream(dir / "note.txt") << "\xEF\xBB\xBFnote";
  // `plain` is read before AddBinaryData, because the binary part turns the form into a multipart
  // one. The doubled backslash lets Lua, not C++, read the zero escape inside 'x\0y'.
  Run("local r = Engine.WebRequest.Get('" + (dir / "note.txt").string() +
      "')\n"
      "r.timeout = 3\n"
      "r:Send()\n"
      "done, text, data, err, method, timeout = r.isDone, r.text, r.data, r.error, r.method, r.timeout\n"
      "form = Engine.WebForm()\n"
      "form:AddField('a', 'b c')\n"
      "plain = form.contentType\n"
      "form:AddBinaryData('file', 'x\\0y')\n");
  const std::pair<const char*, LuaValue> cases[] = {
      {"done", LuaValue(true)},
      {"text", LuaValue("note")},
      {"#data", LuaValue(7)},
      {"err", LuaValue("")},
      {"method", LuaValue("GET")},
      {"timeout", LuaValue(3)},
      {"plain", LuaValue("application/x-www-form-urlencoded")},
      {"form.multipart", LuaValue(true)},
      {"Engine.SystemInfo.processorCount >= 1", LuaValue(true)},
      {"#Engine.SystemInfo.deviceUniqueIdentifier", LuaValue(32)},
      {"Engine.SystemInfo.operatingSystem ~= ''", LuaValue(true)},
      {"Engine.SystemInfo.systemMemorySize > 0", LuaValue(true)},
  };
  for (const auto& [expression, expected] : cases) EXPECT_EQ(Eval(expression), expected) << expression;
  // Both sends are in one chunk, and the message checked below belongs to the second, so a request
  // object serves for a single send.
  const engine::lua::LuaError e = LuaErrorOf([&] { Run("local r = Engine.WebRequest.Get('x'); r:Send(); r:Send()"); });
  EXPECT_NE(std::string(e.what()).find("WebRequest 'x' was already sent"), std::string::npos) << e.what();
}

}  // namespace
