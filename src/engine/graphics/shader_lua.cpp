#include <string>

#include "engine/bindings/engine_lua.h"
#include "engine/graphics/shader.h"
#include "engine/lua/class_binding.h"

namespace engine {

void BindShader(lua::LuaState& state) {
  /// @lua class Engine.Shader : Engine.Object
  /// A shader by name: the built-in "UI/Default" and "UI/UIEffect" and those
  /// loaded from content.
  lua::ClassBinding<Shader>(state, "Engine.Shader")
      .Base<Object>()
      /// @lua Engine.Shader.Find(name: string) -> Engine.Shader|nil
      /// Nil when no live shader has the name.
      .StaticMethod("Find", &Shader::Find)
      /// @lua Engine.Shader.PropertyToID(name: string) -> integer
      /// The same id for the same name within a run; material calls take it in
      /// place of the name.
      .StaticMethod("PropertyToID", &Shader::PropertyToID)
      /// @lua Engine.Shader.renderQueue: integer (R)
      .Property("renderQueue", &Shader::renderQueue)
      /// @lua Engine.Shader:HasProperty(name: string) -> boolean
      .Method("HasProperty", &Shader::HasProperty)
      .Register();
}

}  // namespace engine
