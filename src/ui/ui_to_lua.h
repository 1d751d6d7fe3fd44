// UIToLua: binds a scene object to the Lua table of its script. The base of
// every window (UIBase); a plain UIToLua inside a window gets its script table
// when the enclosing reference table is built and has no lifecycle of its own.
//
// The module path comes from m_path and the object's name (a leading "@" of
// the name is dropped):
//   m_path "ui/bag/"      object "@Bag"  -> module ui.bag.Bag
//   m_path "ui/bag/View"  any object     -> module ui.bag.View
//   m_path "ui\\bag\\"    object "Bag"   -> module path "ui\\bag\\Bag" (a
//                                           backslash is not turned into a dot)
// GetScriptTable asks the script host for that module's table (Lua::GetScript),
// builds the object's reference table and stores it into the script table as
// "ui", and the component itself as "uiBase". Each call does all of it again.
#pragma once

#include <string>

#include "engine/lua/lua_table.h"
#include "ui/ui_reference.h"

namespace Framework::UI {

class UIToLua : public UIReference {
  OMBRIX_COMPONENT(UIToLua, UIReference)

  UIToLua() = default;

  const std::string& path() const noexcept { return m_path; }
  void SetPath(std::string path) { m_path = std::move(path); }

  // The module path this object binds (see above).
  std::string ModulePath() const;

  // The bound script table. Throws std::runtime_error naming the object and
  // the module path when the script host gives no table for it (after the
  // reference table was built), or std::logic_error without a script host.
  engine::lua::LuaTable GetScriptTable();

 private:
  std::string m_path;
};

}  // namespace Framework::UI
