#include <string>

#include "engine/bindings/engine_lua.h"
#include "engine/graphics/texture2d.h"
#include "engine/lua/callable_class.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/property_kind_binding.h"
#include "engine/lua/value_types.h"
#include "engine/render/material_property_block.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// A block as scripts hold it: a shared record around the value, which
// renderers copy in and out.
class ScriptPropertyBlock final : public RefCounted {
 public:
  MaterialPropertyBlock block;
};

using Binding = lua::ClassBinding<ScriptPropertyBlock>;

// The block's properties live in the value it wraps.
template <class V, class Get, class Set>
void BindPropertyKind(Binding& binding, const std::string& kind, Get get, Set set) {
  lua::BindPropertyKind<V>(
      binding, kind, [](auto& b) -> auto& { return b.block; }, get, set);
}

}  // namespace

void BindMaterialPropertyBlock(lua::LuaState& state) {
  /// @lua class Engine.MaterialPropertyBlock
  /// Property values a renderer lays over its materials' when drawing, so
  /// that renderers sharing a material can still differ. Every Get/Set pair
  /// takes a property name ("_Color") or its id from
  /// Engine.Shader.PropertyToID; reading a property the block does not set
  /// gives 0, all zeros (a transparent black) or nil. Integers are kept as
  /// numbers, colours and vectors share one store.
  Binding binding(state, "Engine.MaterialPropertyBlock");
  binding
      /// @lua Engine.MaterialPropertyBlock.New() -> Engine.MaterialPropertyBlock
      /// Also called as Engine.MaterialPropertyBlock(): an empty block.
      .StaticMethod("New", [] { return MakeRef<ScriptPropertyBlock>(); })
      /// @lua Engine.MaterialPropertyBlock.isEmpty: boolean (R)
      .Property("isEmpty", [](const ScriptPropertyBlock& b) { return b.block.IsEmpty(); })
      /// @lua Engine.MaterialPropertyBlock:Clear()
      .Method("Clear", [](ScriptPropertyBlock& b) { b.block.Clear(); })
      /// @lua Engine.MaterialPropertyBlock:HasProperty(nameOrId: string|integer) -> boolean
      /// Whether the block sets the property, of any kind.
      .Method("HasProperty",
              [](const ScriptPropertyBlock& b, const std::string& name) { return b.block.HasProperty(name); })
      .Method("HasProperty", [](const ScriptPropertyBlock& b, int id) { return b.block.HasProperty(id); });
  /// @lua Engine.MaterialPropertyBlock:GetFloat(nameOrId: string|integer) -> number
  /// @lua Engine.MaterialPropertyBlock:SetFloat(nameOrId: string|integer, value: number)
  BindPropertyKind<float>(
      binding, "Float", [](const MaterialPropertyBlock& b, auto key) { return b.GetFloat(key); },
      [](MaterialPropertyBlock& b, auto key, float v) { b.SetFloat(key, v); });
  /// @lua Engine.MaterialPropertyBlock:GetInt(nameOrId: string|integer) -> integer
  /// @lua Engine.MaterialPropertyBlock:SetInt(nameOrId: string|integer, value: integer)
  BindPropertyKind<int>(
      binding, "Int", [](const MaterialPropertyBlock& b, auto key) { return b.GetInt(key); },
      [](MaterialPropertyBlock& b, auto key, int v) { b.SetInt(key, v); });
  /// @lua Engine.MaterialPropertyBlock:GetColor(nameOrId: string|integer) -> Engine.Color
  /// @lua Engine.MaterialPropertyBlock:SetColor(nameOrId: string|integer, value: Engine.Color)
  BindPropertyKind<Color>(
      binding, "Color", [](const MaterialPropertyBlock& b, auto key) { return b.GetColor(key); },
      [](MaterialPropertyBlock& b, auto key, Color v) { b.SetColor(key, v); });
  /// @lua Engine.MaterialPropertyBlock:GetVector(nameOrId: string|integer) -> Engine.Vector4
  /// @lua Engine.MaterialPropertyBlock:SetVector(nameOrId: string|integer, value: Engine.Vector4)
  BindPropertyKind<Vector4>(
      binding, "Vector", [](const MaterialPropertyBlock& b, auto key) { return b.GetVector(key); },
      [](MaterialPropertyBlock& b, auto key, Vector4 v) { b.SetVector(key, v); });
  /// @lua Engine.MaterialPropertyBlock:GetTexture(nameOrId: string|integer) -> Engine.Texture2D|nil
  /// @lua Engine.MaterialPropertyBlock:SetTexture(nameOrId: string|integer, texture: Engine.Texture2D?)
  BindPropertyKind<Ref<Texture2D>>(
      binding, "Texture", [](const MaterialPropertyBlock& b, auto key) { return b.GetTexture(key); },
      [](MaterialPropertyBlock& b, auto key, Ref<Texture2D> v) { b.SetTexture(key, v); });
  binding.Register();
  lua::MakeClassCallable(state, "Engine.MaterialPropertyBlock");
}

void BindRendererPropertyBlock(lua::ClassBinding<Renderer>& renderer) {
  renderer
      .Method(
          "SetPropertyBlock",
          [](Renderer& r, const ScriptPropertyBlock* b) { r.SetPropertyBlock(b ? b->block : MaterialPropertyBlock()); })
      .Method("GetPropertyBlock", [](const Renderer& r, ScriptPropertyBlock& out) { r.GetPropertyBlock(out.block); });
}

}  // namespace engine
