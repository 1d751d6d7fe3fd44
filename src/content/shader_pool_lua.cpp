#include "content/content_lua.h"
#include "content/shader_pool.h"
#include "core/component_singleton_lua.h"
#include "engine/lua/class_binding.h"

namespace content {

using engine::lua::ClassBinding;
using Framework::Pool::ShaderPool;

void BindShaderPool(engine::lua::LuaState& state) {
  /// @lua class Framework.Pool.ShaderPool
  /// Shaders by name (ShaderPool.instance), filled from loaded content.
  auto binding = ClassBinding<ShaderPool>(state, "Framework.Pool.ShaderPool");
  core::BindSingletonStatics(binding);
  binding
      /// @lua Framework.Pool.ShaderPool:Init(shaders: Object[])
      /// Empties the registry and registers the shaders by name, in order,
      /// up to the first entry that is not a shader or repeats a name.
      .Method("Init", &ShaderPool::Init)
      /// @lua Framework.Pool.ShaderPool:GetShader(name: string) -> Shader|nil
      /// The registered shader, else the engine's shader of that name.
      .Method("GetShader", &ShaderPool::GetShader)
      .Register();
}

}  // namespace content
