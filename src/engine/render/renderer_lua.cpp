#include <vector>

#include "engine/bindings/engine_lua.h"
#include "engine/graphics/material.h"
#include "engine/lua/class_binding.h"
#include "engine/render/renderer.h"

namespace engine {

void BindRenderer(lua::LuaState& state) {
  /// @lua class Engine.Renderer : Engine.Behaviour
  /// Draws its object with materials, in the order of its sorting layer and
  /// sorting order.
  lua::ClassBinding<Renderer> binding(state, "Engine.Renderer");
  binding
      .Base<Behaviour>()
      /// @lua Engine.Renderer.sharedMaterial: Engine.Material|nil (RW)
      .Property("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial)
      /// @lua Engine.Renderer.sharedMaterials: Engine.Material[] (RW)
      .Property("sharedMaterials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials)
      /// @lua Engine.Renderer.material: Engine.Material|nil (RW)
      /// The renderer's own copy of the shared material, made on first read.
      .Property("material", &Renderer::GetMaterial, &Renderer::SetMaterial)
      /// @lua Engine.Renderer.materials: Engine.Material[] (R)
      /// Own copies of every shared material.
      .Property("materials", &Renderer::Materials)
      /// @lua Engine.Renderer.sortingOrder: integer (RW)
      .Property("sortingOrder", &Renderer::SortingOrder, &Renderer::SetSortingOrder)
      /// @lua Engine.Renderer.sortingLayerID: integer (RW)
      .Property("sortingLayerID", &Renderer::SortingLayerID, &Renderer::SetSortingLayerID);
  /// @lua Engine.Renderer:SetPropertyBlock(block: Engine.MaterialPropertyBlock?)
  /// Lays a copy of the block's values over the materials' when drawing; nil
  /// or an empty block removes it.
  /// @lua Engine.Renderer:GetPropertyBlock(dest: Engine.MaterialPropertyBlock)
  /// Copies the renderer's block into dest (empty when it has none).
  BindRendererPropertyBlock(binding);
  binding.Register();
}

}  // namespace engine
