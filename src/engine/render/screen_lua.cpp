#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/render/screen.h"

namespace engine {

void BindScreen(lua::LuaState& state) {
  /// @lua class Engine.Screen
  /// The engine's screen (the device size the host runs at).
  lua::ClassBinding<Screen>(state, "Engine.Screen")
      /// @lua static Engine.Screen.width: integer (R)
      .StaticProperty("width", &Screen::Width)
      /// @lua static Engine.Screen.height: integer (R)
      .StaticProperty("height", &Screen::Height)
      /// @lua static Engine.Screen.dpi: number (R)
      /// A fixed 160.
      .StaticProperty("dpi", &Screen::Dpi)
      .Register();
}

}  // namespace engine
