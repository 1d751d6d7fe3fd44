#include "content/content_lua.h"
#include "content/material_pool.h"
#include "core/component_singleton_lua.h"
#include "engine/lua/class_binding.h"

namespace content {

using engine::lua::ClassBinding;
using Framework::Pool::MaterialPool;

void BindMaterialPool(engine::lua::LuaState& state) {
  /// @lua class Framework.Pool.MaterialPool
  /// Materials by name (MaterialPool.instance), filled from loaded content.
  auto binding = ClassBinding<MaterialPool>(state, "Framework.Pool.MaterialPool");
  core::BindSingletonStatics(binding);
  binding
      /// @lua Framework.Pool.MaterialPool:Init(materials: Object[])
      /// Empties the registry and registers the materials by name, in order,
      /// up to the first entry that is not a material or repeats a name.
      .Method("Init", &MaterialPool::Init)
      /// @lua Framework.Pool.MaterialPool:GetMaterial(name: string) -> Material|nil
      /// A new copy of the registered material each call.
      .Method("GetMaterial", &MaterialPool::GetMaterial)
      .Register();
}

}  // namespace content
