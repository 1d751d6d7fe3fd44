/*
 * Works out the module of a component, fetches its script table from the host and ties the two
 * together through the fields ui and uiBase.
 */
#include "ui/ui_to_lua.h"

#include <stdexcept>

#include "core/lua_host.h"
#include "engine/lua/lua_value.h"
#include "engine/scene/scene_object.h"

namespace Framework::UI {

OMBRIX_DEFINE_TYPE(UIToLua, "Framework.UI.UIToLua") { t.Field("m_path", &UIToLua::m_path); }

// A path ending in a slash is a folder: "ui/" on an object named "@Shop" gives "ui/Shop", with one
// leading @ dropped. Any other path is returned unchanged, and an empty one stays empty.
std::string UIToLua::ModulePath() const {
  std::string name = Owner() ? Owner()->Name() : std::string();
  if (!name.empty() && name.front() == '@') name.erase(0, 1);
  if (!m_path.empty() && (m_path.back() == '/' || m_path.back() == '\\')) return m_path + name;
  return m_path;
}

engine::lua::LuaTable UIToLua::GetScriptTable() {
  const std::string module = ModulePath();
  if (!Lua::hasInstance())
    throw std::logic_error("UIToLua '" + (Owner() ? Owner()->Name() : std::string()) + "': no script host to bind '" +
                           module + "'");
  engine::lua::LuaTable table = Lua::instance()->GetScript(module);
  // Built before the module's table is checked, so an error in the references surfaces first.
  engine::lua::LuaTable reference = GetReferenceTable();
  if (!table.IsValid())
    throw std::runtime_error("UIToLua '" + (Owner() ? Owner()->Name() : std::string()) +
                             "': the scripts give no table for the module '" + module + "'");
  table.Set("ui", engine::lua::LuaValue(reference));
  table.Set("uiBase", engine::lua::LuaValue(engine::Ref<UIToLua>(this)));
  return table;
}

}  // namespace Framework::UI
