// Values kept for the scripts: every Lua kind comes back from the host as it
// went in, plain values by value and the script's own values by identity.
#include <gtest/gtest.h>

#include <variant>

#include "core/app_info.h"
#include "core/script_value_lua.h"
#include "engine/lua/lua_state.h"

namespace {

using engine::lua::LuaValue;
using Framework::ScriptValue;

TEST(ScriptValueTest, LuaValuesRoundTripWithTheirKinds) {
  engine::lua::LuaState state;
  const std::vector<LuaValue> values = state.DoString("return nil, true, 7, 7.0, 'x', {}, print");
  ASSERT_EQ(values.size(), 7u);
  const std::vector<ScriptValue> kept = Framework::ScriptValueOf(values);
  EXPECT_TRUE(kept[0].IsNone());
  EXPECT_EQ(kept[1], ScriptValue(true));
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(kept[2].value()));
  EXPECT_TRUE(std::holds_alternative<double>(kept[3].value()));
  EXPECT_EQ(kept[4], ScriptValue("x"));
  EXPECT_EQ(Framework::LuaValueOf(kept), values);  // the table and the function by identity

  // A table from the script equals itself kept twice, not another table.
  EXPECT_EQ(Framework::ScriptValueOf(values[5]), kept[5]);
  EXPECT_NE(Framework::ScriptValueOf(state.DoString("return {}").at(0)), kept[5]);

  // A host object goes to the script as that object.
  auto record = engine::MakeRef<AppInfo>();
  EXPECT_EQ(Framework::LuaValueOf(ScriptValue(record)).AsObject(), engine::Ref<engine::RefCounted>(record));
  EXPECT_EQ(Framework::ScriptValueOf(LuaValue(record)), ScriptValue(record));
}

}  // namespace
