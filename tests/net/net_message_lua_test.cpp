// NetMessage as scripts use it, against the reference peer.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/lua/lua_error.h"
#include "engine/lua/lua_state.h"
#include "engine/scene/engine.h"
#include "net/net_lua.h"
#include "net/net_message.h"
#include "support/peer_process.h"

namespace {

using engine::LogSeverity;
using testing_support::PeerProcess;
using testing_support::PumpUntil;

// Runs scripts against a real peer process that sends messages back. Run starts the work,
// FramesUntil runs engine frames until a Lua expression holds, and True checks what the callbacks
// left in globals. Callbacks are delivered while frames run, so a check placed directly after a
// Send would come too early.
class NetMessageLuaTest : public ::testing::Test {
 protected:
  NetMessageLuaTest() { net::BindNet(lua); }

  void Run(std::string_view source) {
    // A failed assert in a chunk arrives as a LuaError and is recorded as a test failure, and the
    // test goes on.
    try {
      lua.DoChunk(source, "=test");
    } catch (const engine::lua::LuaError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  bool True(const std::string& expression) {
    const auto results = lua.DoChunk("return " + expression, "=check");
    // No result, nil or a value that is not a boolean counts as false, so expressions should be
    // comparisons.
    return !results.empty() && results.front().AsBoolean().value_or(false);
  }
  void FramesUntil(const std::string& expression) {
    PumpUntil([&] { eng.RunFrame(); }, [&] { return True(expression); }, expression);
  }

  engine::lua::LuaState lua;  // outlives the engine, whose NetMessage holds script callbacks
  engine::LogCapture log;
  engine::Engine eng{engine::EngineConfig{60.0}};
};

TEST_F(NetMessageLuaTest, ScriptsConnectRegisterSendAndSurviveTheirOwnErrors) {
  PeerProcess peer;
  // The first callback raises before it sets `result` or registers anything, so both happen only
  // in the second call. PORT is put in front of the chunk as a global, since the raw string cannot
  // hold a C++ value.
  Run("PORT = " + std::to_string(peer.Port()) + R"(
    calls, texts, exceptions = 0, {}, 0
    local net = NetMessage.instance
    assert(not net.connected)
    net:Connect("127.0.0.1", PORT, function(ok)
      calls = calls + 1
      if calls == 1 then error("connect callback failed") end
      result = ok
      net:Register(7, function(code, text)
        if text == "bad" then error("message callback failed") end
        texts[#texts + 1] = code .. ":" .. text
      end)
      net:SetExceptionAction(function() exceptions = exceptions + 1 end)
    end)
  )");
  FramesUntil("result == true");
  // The first call raised, so the callback stayed pending for the next frame.
  EXPECT_TRUE(True("calls == 2"));
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "connect callback failed"));
  EXPECT_TRUE(True("NetMessage.instance.connected"));

  Run(R"(
    NetMessage.instance:Send(7, "bad")
    NetMessage.instance:Send(7, "good")
    NetMessage.instance:Send(7, "   ")
  )");
  // "bad" raises before it is appended, so the count reaches 1 only when "good" arrives. One
  // failing message does not stop those after it.
  FramesUntil("#texts == 1");
  EXPECT_TRUE(True(R"(texts[1] == "7:good")"));
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "message callback failed"));
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "stack traceback"));

  // Registrations go with UnRegisterAll; a listener set and cleared from Lua.
  Run(R"(
    local net = NetMessage.instance
    net:UnRegisterAll()
    net:ListenRecieve(function(code, text) heard = text end)
    net:Send(7, "to the listener")
  )");
  // Code 7 has no registration any more, yet the reply still reaches the listener.
  FramesUntil(R"(heard == "to the listener")");
  // Passing nil clears the listener. DisConnect takes effect at once, as the assert in the same
  // chunk runs without a frame in between.
  Run(R"(
    NetMessage.instance:ListenRecieve(nil)
    NetMessage.instance:DisConnect()
    assert(not NetMessage.instance.connected)
  )");
  // Neither the script errors nor the wanted disconnect has called the exception action.
  EXPECT_TRUE(True("exceptions == 0"));
}

TEST_F(NetMessageLuaTest, ArgumentErrorsNameTheMember) {
  // The methods are fetched as values and given the instance by hand so that pcall can catch the
  // error. nil stands where a function is needed and a table where text is needed; each message
  // has to name its method.
  Run(R"(
    local ok, err = pcall(NetMessage.instance.Register, NetMessage.instance, 1, nil)
    assert(not ok and err:find("Register"), err)
    ok, err = pcall(NetMessage.instance.Send, NetMessage.instance, 1, {})
    assert(not ok and err:find("Send"), err)
  )");
}

}  // namespace
