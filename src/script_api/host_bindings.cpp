#include "script_api/host_bindings.h"

#include "content/content_lua.h"
#include "core/core_lua.h"
#include "core/lua_host.h"
#include "engine/bindings/engine_lua.h"
#include "events/events_lua.h"
#include "input/input_lua.h"
#include "net/net_lua.h"
#include "script_api/lua_helper.h"
#include "script_api/pending_routine.h"
#include "services/services_lua.h"
#include "ui/ui_lua.h"
#include "widgets/widgets_lua.h"

namespace script_api {

void BindHost(engine::lua::LuaState& state) {
  engine::BindEngine(state);
  core::BindCore(state);
  content::BindContent(state);
  ui::BindUI(state);
  widgets::BindWidgets(state);
  events::BindEvents(state);
  net::BindNet(state);
  input::BindInput(state);
  services::BindServices(state);
  core::BindLua(state);
  BindPendingRoutine(state);
  BindLuaHelper(state);
}

namespace {

// Every state the script host creates gets these bindings.
[[maybe_unused]] const bool g_bound = (Lua::SetBindings(BindHost), true);

}  // namespace

}  // namespace script_api
