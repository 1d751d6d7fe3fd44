#include "engine/lua/class_binding.h"
#include "widgets/input_field_ex.h"
#include "widgets/widgets_lua.h"

namespace widgets {

void BindInputFieldEx(engine::lua::LuaState& state) {
  /// @lua class Framework.InputFieldEx : Engine.InputField
  /// The game's input field (the engine input field's members).
  engine::lua::ClassBinding<Framework::InputFieldEx>(state, "Framework.InputFieldEx")
      .Base<engine::InputField>()
      .Register();
}

}  // namespace widgets
