#include "engine/lua/class_binding.h"
#include "ui/ui_lua.h"
#include "ui/ui_to_lua.h"

namespace ui {

using Framework::UI::UIReference;
using Framework::UI::UIToLua;

void BindUIToLua(engine::lua::LuaState& state) {
  /// @lua class Framework.UI.UIToLua : Framework.UI.UIReference
  /// Binds a scene object to its script's table: the module is m_path, or
  /// m_path followed by the object's name (without a leading "@") when m_path
  /// ends in "/" or "\".
  engine::lua::ClassBinding<UIToLua>(state, "Framework.UI.UIToLua")
      .Base<UIReference>()
      /// @lua Framework.UI.UIToLua:GetScriptTable() -> table
      /// The script host's table for the module (Lua.GetScript), with the
      /// reference table stored as "ui" and the component as "uiBase". An
      /// error when the scripts give no table.
      .Method("GetScriptTable", [](UIToLua& self) { return self.GetScriptTable(); })
      /// @lua Framework.UI.UIToLua.path: string (RW)
      .Property(
          "path", [](const UIToLua& self) { return self.path(); }, &UIToLua::SetPath)
      .Register();
}

}  // namespace ui
